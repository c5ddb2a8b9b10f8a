#include "pronunciation/engine/reference_files.h"

#include "common/text_file.h"

#include <algorithm>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#endif
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#ifdef __linux__
#include <cerrno>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>
#endif

namespace quillora::yomi {

namespace fs = std::filesystem;

YomiVars InitYomiThaiVars(const fs::path& tableFolder) {
    YomiVars v;
    v.options = YomiOptions{};
    v.options.PatNum = -10;
    auto at = [&](const char* name) { return tableFolder / name; };
    YomiPaths& p = v.paths;
    p.precutFile = at("precut.txt");
    p.preCut2File = at("preCut2.txt");
    p.tokuSpecialFile = at("tokuSpecial.txt");
    p.mokuonFile = at("mokuon.txt");
    p.overTwoFile = at("overTwo.txt");
    p.longToShortFile = at("longToShort.txt");
    p.shortToLongFile = at("shortToLong.txt");
    p.doubleReadFile = at("doubleRead.txt");
    p.abbreviationFile = at("abbreviation.txt");
    p.midCutFile = at("midCut.txt");
    p.foreignFile = at("foreign.txt");
    p.extractFile = at("extract.txt");
    p.lastWordFile = at("lastWord.txt");
    p.thaiNumberFile = at("thaiNumber.txt");
    p.refPatternFile = at("refPattern.txt");
    p.kanaRomeFile = at("kana_rome.txt");
    p.romeIpaFile = at("rome_ipa.txt");
    p.ipaThaiFile = at("ipa_thai.txt");
    p.nSpecialFile = at("n_special.txt");
    v.AO_flg = true;
    return v;
}

// ---- reading ------------------------------------------------------------------------------

std::vector<std::u16string> DecodeTableBytes(std::string_view b) {
    return text::DecodeLines(b, text::Unmarked::Utf16IfNulElseUtf8, text::BadUtf8::DropLine);
}

std::optional<std::vector<std::u16string>> ReadTableLines(const fs::path& path) {
    // A read error (a failing disk, a file turned into a folder) is an unreadable file, never
    // an exception out of a conversion.
    const text::FileBytes file = text::ReadFileBytes(path);
    if (!file) return std::nullopt;
    return DecodeTableBytes(file.bytes);
}

std::vector<std::u16string> SplitCommaList(std::u16string_view s) {
    return text::SplitCommaRecord(s, text::CommaNul::Blank);
}

// ---- trie ---------------------------------------------------------------------------------

int WordTrie::SparseChild(const Node& n, char16_t c) {
    const auto& kids = n.kids;
    if (kids.size() <= 8) {
        for (const auto& k : kids)
            if (k.first == c) return k.second;
        return -1;
    }
    auto it = std::lower_bound(kids.begin(), kids.end(), c,
                               [](const std::pair<char16_t, int>& k, char16_t v) { return k.first < v; });
    return (it != kids.end() && it->first == c) ? it->second : -1;
}

int WordTrie::Insert(std::u16string_view word) {
    if (word.empty()) return -1;
    int node = 0;
    for (char16_t c : word) {
        int next = Child(node, c);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
            if (node == 0) {
                nodes_[next].dense = static_cast<int>(dense_.size() / kDenseSpan);
                dense_.resize(dense_.size() + kDenseSpan, -1);
            }
            auto& kids = nodes_[node].kids;
            auto it = std::lower_bound(kids.begin(), kids.end(), c,
                                       [](const std::pair<char16_t, int>& k, char16_t v) { return k.first < v; });
            kids.insert(it, {c, next});
            const unsigned u = static_cast<unsigned>(c) - kDenseBase;
            if (nodes_[node].dense >= 0 && u < kDenseSpan)
                dense_[static_cast<std::size_t>(nodes_[node].dense) * kDenseSpan + u] = next;
        }
        node = next;
    }
    if (nodes_[node].word < 0) {
        nodes_[node].word = wordCount_++;
        maxLen_ = std::max(maxLen_, static_cast<int>(word.size()));
    }
    return nodes_[node].word;
}

void WordTrie::CollectOccurring(std::u16string_view text, std::vector<int>& ids) const {
    if (wordCount_ == 0) return;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        ForEachPrefix(text, pos, [&](std::size_t, int id) { ids.push_back(id); });
}

void WordTrie::MarkOccurring(std::u16string_view text, std::vector<char>& present) const {
    if (wordCount_ == 0) return;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        ForEachPrefix(text, pos, [&](std::size_t, int id) { present[id] = 1; });
}

// ---- parsed forms -------------------------------------------------------------------------

namespace {

std::u16string WithoutSpaces(std::u16string_view s) {
    std::u16string r;
    for (char16_t c : s)
        if (c != u' ') r.push_back(c);
    return r;
}

void AddCut(CutList& list, const std::u16string& word, std::u16string rep) {
    CutEntry e;
    e.word = word;
    e.spaceOnly = WithoutSpaces(rep) == WithoutSpaces(word);
    e.rep = std::move(rep);
    e.wordId = list.trie.Insert(word);
    if (e.wordId >= static_cast<int>(list.alwaysTry.size())) list.alwaysTry.resize(e.wordId + 1, 0);
    if (e.wordId >= static_cast<int>(list.entriesOfWord.size())) list.entriesOfWord.resize(e.wordId + 1);
    const int index = static_cast<int>(list.entries.size());
    list.entriesOfWord[e.wordId].push_back(index);
    if (word.find(u' ') != std::u16string::npos) list.alwaysTry[e.wordId] = 1;
    if (list.alwaysTry[e.wordId]) list.alwaysEntries.push_back(index);
    list.entries.push_back(std::move(e));
}

std::u16string Spaced(const std::u16string& w) { return u" " + w + u" "; }

}  // namespace

CutList ParsePrecut(const std::vector<std::u16string>& lines) {
    CutList list;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() < 2 || f[0] != u"1" || f[1].empty()) continue;
        AddCut(list, f[1], Spaced(f[1]));
    }
    return list;
}

CutList ParsePreCut2(const std::vector<std::u16string>& lines) {
    // Lines with flag "1" (cut on both sides) all come before lines with flag "2" (cut before).
    CutList list;
    std::vector<std::u16string> before;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() < 2 || f[1].empty()) continue;
        if (f[0] == u"1") AddCut(list, f[1], Spaced(f[1]));
        else if (f[0] == u"2") before.push_back(f[1]);
    }
    for (const auto& w : before) AddCut(list, w, u" " + w);
    return list;
}

CutList ParseMidCut(const std::vector<std::u16string>& lines) {
    CutList list;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() < 3 || f[0] != u"1" || f[1].empty()) continue;
        AddCut(list, f[1], Spaced(f[2]));
    }
    return list;
}

WordList ParseWordList(const std::vector<std::u16string>& lines) {
    WordList wl;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() < 4 || f[1].empty()) continue;
        int id = wl.scanTrie.Insert(f[1]);
        if (id >= static_cast<int>(wl.firstScanEntry.size())) {
            wl.firstScanEntry.resize(id + 1, -1);
            wl.firstScanEntry[id] = static_cast<int>(wl.scan.size());
        }
        if (f[0] == u"1") AddCut(wl.external, f[1], Spaced(f[1]));
        wl.scan.push_back({f[1], f[2], f[3]});
    }
    return wl;
}

AbbreviationList ParseAbbreviation(const std::vector<std::u16string>& lines) {
    AbbreviationList list;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() < 3 || f[0] != u"1" || f[1].empty()) continue;
        AbbreviationEntry e{f[1], f[2], list.trie.Insert(f[1])};
        list.entries.push_back(std::move(e));
    }
    return list;
}

ThaiNumberList ParseThaiNumber(const std::vector<std::u16string>& lines) {
    ThaiNumberList list;
    for (const auto& line : lines) {
        auto f = SplitCommaList(line);
        if (f.size() != 6 || f[0] != u"1" || f[1].size() != 1) continue;
        char16_t c = f[1][0];
        if (c < 0x0E50 || c > 0x0E59) continue;  // only digits are ever looked up
        list.byDigit[c - 0x0E50].push_back({f[2], f[3], f[4]});
    }
    return list;
}

// ---- cache ----------------------------------------------------------------------------------

namespace {

// Existence, modification time and size, in one system call where the system allows; `linked`
// tells a file that may change without an event in its own folder (a symbolic link, or a hard
// link written through another name).
bool StatFile(const fs::path& p, std::int64_t& mtime, std::uintmax_t& size, std::uint64_t& id,
              bool& linked) {
#ifdef _WIN32
    // One handle gives type, time, size, links and identity (file index and volume serial), so a
    // file replaced by renaming another over it is a new file even with equal time and size.
    const DWORD attrs = GetFileAttributesW(p.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return false;
    HANDLE h = CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool got = GetFileInformationByHandle(h, &info) != FALSE;
    CloseHandle(h);
    if (!got || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // A link (a reparse point, or a second name of the file) may change without a folder event.
    linked = (attrs & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || info.nNumberOfLinks > 1;
    mtime = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                      info.ftLastWriteTime.dwLowDateTime);
    size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    id = ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
         (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40);
    return true;
#else
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return false;
    linked = S_ISLNK(st.st_mode) || st.st_nlink > 1;
    if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) return false;
    mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = static_cast<std::uintmax_t>(st.st_size);
    // A file replaced by renaming another over it is a new file even with equal time and size.
    id = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
    return true;
#endif
}

}  // namespace

#ifdef _WIN32
// File index and volume serial of a folder; 0 when it cannot be asked.
static std::uint64_t DirIdentity(const fs::path& dir) {
    HANDLE h = CreateFileW(dir.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info;
    const bool got = GetFileInformationByHandle(h, &info) != FALSE;
    CloseHandle(h);
    if (!got) return 0;
    return (((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
            (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40)) | 1;
}
#endif

struct TableCache::Folder {
    fs::path path;
    bool relative = false;   // its meaning follows the working folder: never watched
    int wd = -1;             // inotify watch (Windows: 1 while `change` watches), -1: not watched
#ifdef _WIN32
    HANDLE change = INVALID_HANDLE_VALUE;        // folder change notification
    HANDLE parentChange = INVALID_HANDLE_VALUE;  // folder names in its parent (a rename of it)
    std::uint64_t dirId = 0;                     // identity of the watched folder
#endif
    bool absent = false;     // the folder did not exist at the last poll
    std::uint64_t gen = 1;   // counts the changes seen; a slot checked at this count is current
};

TableCache::TableCache() = default;

TableCache::~TableCache() {
#ifdef _WIN32
    for (auto& [key, f] : folders_) {
        if (f->change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(f->change);
        if (f->parentChange != INVALID_HANDLE_VALUE) FindCloseChangeNotification(f->parentChange);
    }
#endif
#ifdef __linux__
    if (notifyFd_ >= 0) ::close(notifyFd_);
#endif
}

TableCache::Folder* TableCache::FolderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    auto& f = folders_[dir.native()];
    if (!f) {
        f = std::make_unique<Folder>();
#ifdef _WIN32
        // "\work\Tbl" names a folder of the current drive, which this program never changes:
        // watched as the full path it is now.
        if (!dir.is_absolute() && dir.has_root_directory()) {
            std::error_code ec;
            fs::path full = fs::absolute(dir, ec);
            if (!ec) dir = std::move(full);
        }
#endif
        f->relative = !dir.is_absolute();
        f->path = std::move(dir);
    }
    return f.get();
}

std::uint64_t TableCache::Poll() {
    std::lock_guard<std::mutex> lock(mu_);
    PollLocked();
    return epoch_;
}

std::uint64_t TableCache::Epoch() {
    std::lock_guard<std::mutex> lock(mu_);
    return epoch_;
}

void TableCache::Changed(Folder& f) {
    ++f.gen;
    ++epoch_;
}

void TableCache::PollLocked() {
#ifdef _WIN32
    // A folder change notification per table folder: while it has not fired, the files in the
    // folder need no check at all, as with inotify on Linux.
    for (auto& [key, f] : folders_) {
        if (f->relative) continue;
        if (f->change != INVALID_HANDLE_VALUE) {
            // The watch follows the folder it was made on: a folder renamed away and another put
            // in its place shows as a folder-name change in the parent and a new identity. One
            // wait covers both notifications, so a quiet poll costs one call.
            const HANDLE hs[2] = {f->change, f->parentChange};
            const DWORD n = f->parentChange != INVALID_HANDLE_VALUE ? 2 : 1;
            const DWORD w = WaitForMultipleObjects(n, hs, FALSE, 0);
            bool same = true;
            if (n == 1 || w == WAIT_OBJECT_0 + 1) same = DirIdentity(f->path) == f->dirId;
            if (w == WAIT_TIMEOUT && same) continue;
            if (w != WAIT_OBJECT_0 + 1 || !same) Changed(*f);
            if (same && w >= WAIT_OBJECT_0 && w < WAIT_OBJECT_0 + n && FindNextChangeNotification(hs[w - WAIT_OBJECT_0]))
                continue;
            // The folder went away or was replaced: watch anew below.
            FindCloseChangeNotification(f->change);
            if (f->parentChange != INVALID_HANDLE_VALUE) FindCloseChangeNotification(f->parentChange);
            f->change = f->parentChange = INVALID_HANDLE_VALUE;
            f->wd = -1;
        }
        const DWORD attrs = GetFileAttributesW(f->path.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
            // Nothing can be in a missing folder; its appearance is looked for at each poll.
            if (!f->absent) Changed(*f);
            f->absent = true;
            continue;
        }
        if (f->absent) Changed(*f);
        f->absent = false;
        // A linked folder can be re-pointed without an event; a network folder changes remotely.
        if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        if (f->path.native().rfind(L"\\\\", 0) == 0) continue;
        const HANDLE h = FindFirstChangeNotificationW(
            f->path.c_str(), FALSE,
            FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_ATTRIBUTES);
        if (h == INVALID_HANDLE_VALUE) continue;
        f->change = h;
        f->dirId = DirIdentity(f->path);
        if (f->path.has_parent_path() && f->path.parent_path() != f->path)
            f->parentChange = FindFirstChangeNotificationW(f->path.parent_path().c_str(), FALSE,
                                                           FILE_NOTIFY_CHANGE_DIR_NAME);
        f->wd = 1;
        Changed(*f);  // what changed while it was not watched is unknown
    }
#endif
#ifdef __linux__
    if (folders_.empty()) return;
    // Made on first need, so that a one-off cache (read once, thrown away) costs no descriptor.
    if (notifyFd_ == -1) notifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notifyFd_ < 0) {
        notifyFd_ = -2;  // no watches on this system: files are checked one by one
        return;
    }
    // Any event in a folder may concern any of its files: the whole folder is checked again.
    alignas(struct inotify_event) char buf[4096];
    // Asking whether anything is queued is cheaper than a read that finds nothing.
    int queued = 1;
    if (::ioctl(notifyFd_, FIONREAD, &queued) != 0) queued = 1;
    while (queued > 0) {
        const ssize_t got = ::read(notifyFd_, buf, sizeof buf);
        if (got <= 0) break;  // EAGAIN: nothing (more) happened
        for (ssize_t off = 0; off < got;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + off);
            off += static_cast<ssize_t>(sizeof(struct inotify_event) + ev->len);
            for (auto& [key, f] : folders_) {
                // A lost queue (overflow) may hide any change.
                if (ev->mask & IN_Q_OVERFLOW) Changed(*f);
                if (f->wd != ev->wd || f->wd < 0) continue;
                Changed(*f);
                // The folder itself went away or moved: its watch is over.
                if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    if (!(ev->mask & IN_IGNORED)) ::inotify_rm_watch(notifyFd_, f->wd);
                    f->wd = -1;
                }
            }
        }
    }
    // Folders not (or no longer) watched: watch them if they can be trusted, note them absent.
    for (auto& [key, f] : folders_) {
        if (f->wd >= 0 || f->relative) continue;
        struct stat st;
        if (::lstat(f->path.c_str(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) {
                // Nothing can be in a missing folder; its appearance is looked for at each poll.
                if (!f->absent) Changed(*f);
                f->absent = true;
            } else {
                f->absent = false;
            }
            continue;
        }
        if (f->absent) Changed(*f);
        f->absent = false;
        // A linked folder can be re-pointed without an event; a network folder changes remotely.
        if (!S_ISDIR(st.st_mode)) continue;
        struct statfs fsInfo;
        if (::statfs(f->path.c_str(), &fsInfo) != 0) continue;
        switch (static_cast<unsigned long>(fsInfo.f_type)) {
            case 0x6969UL:      // NFS
            case 0x517BUL:      // SMB
            case 0xFF534D42UL:  // CIFS
            case 0xFE534D42UL:  // SMB2
            case 0x65735546UL:  // FUSE
            case 0x01021997UL:  // 9P
            case 0x73757245UL:  // Coda
            case 0x564C0000UL:  // NCP
                continue;
            default: break;
        }
        const int wd = ::inotify_add_watch(
            notifyFd_, f->path.c_str(),
            IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_MODIFY |
                IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW);
        if (wd < 0) continue;
        // Another folder name may lead to the same directory and so share the watch.
        for (auto& [k2, other] : folders_)
            if (other->wd == wd) Changed(*other);
        f->wd = wd;
        Changed(*f);  // what changed while it was not watched is unknown
    }
#endif
}

template <class T>
std::shared_ptr<const T> TableCache::Get(const fs::path& p, int kind,
                                         T (*parse)(const std::vector<std::u16string>&), bool polled) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = slots_.find(SlotLess::View(p.native(), kind));
    if (it == slots_.end()) it = slots_.emplace(SlotKey(p.native(), kind), Slot{}).first;
    Slot& slot = it->second;
    if (!slot.folder) slot.folder = FolderOf(p);
    if (!polled) PollLocked();
    const Folder& folder = *slot.folder;
    const bool vouched = (folder.wd >= 0 || folder.absent) && !slot.linked;
    if (slot.valid && vouched && slot.checkedGen == folder.gen)
        return std::static_pointer_cast<const T>(slot.data);

    std::int64_t mtime = 0;
    std::uintmax_t size = 0;
    std::uint64_t id = 0;
    bool linked = false;
    const bool exists = StatFile(p, mtime, size, id, linked);
    // A rewrite in place can keep time (in clock ticks), size and identity: a change the folder
    // watch reported since the last check is read again whatever they say.
    const bool reported = folder.wd >= 0 && slot.valid && slot.checkedGen != folder.gen;
    slot.checkedGen = folder.gen;
    slot.linked = linked;
    // A file checked each time may change without any event: lists looked up earlier may be stale.
    if (!((folder.wd >= 0 || folder.absent) && !linked)) ++epoch_;
    if (!exists) {
        slot.valid = true;
        slot.missing = true;
        slot.data = nullptr;
        return nullptr;
    }
    if (slot.valid && !slot.missing && !reported && slot.mtime == mtime && slot.size == size &&
        slot.id == id)
        return std::static_pointer_cast<const T>(slot.data);
    slot.valid = true;
    slot.missing = false;
    slot.mtime = mtime;
    slot.size = size;
    slot.id = id;
    auto lines = ReadTableLines(p);
    if (!lines) {
        slot.data = nullptr;
    } else {
        slot.data = std::make_shared<const T>(parse(*lines));
    }
    return std::static_pointer_cast<const T>(slot.data);
}

std::shared_ptr<const CutList> TableCache::Precut(const fs::path& p, bool polled) {
    return Get<CutList>(p, 0, &ParsePrecut, polled);
}
std::shared_ptr<const CutList> TableCache::PreCut2(const fs::path& p, bool polled) {
    return Get<CutList>(p, 1, &ParsePreCut2, polled);
}
std::shared_ptr<const CutList> TableCache::MidCut(const fs::path& p, bool polled) {
    return Get<CutList>(p, 2, &ParseMidCut, polled);
}
std::shared_ptr<const WordList> TableCache::Words(const fs::path& p, bool polled) {
    return Get<WordList>(p, 3, &ParseWordList, polled);
}
std::shared_ptr<const AbbreviationList> TableCache::Abbreviation(const fs::path& p, bool polled) {
    return Get<AbbreviationList>(p, 4, &ParseAbbreviation, polled);
}
std::shared_ptr<const ThaiNumberList> TableCache::ThaiNumber(const fs::path& p, bool polled) {
    return Get<ThaiNumberList>(p, 5, &ParseThaiNumber, polled);
}

std::shared_ptr<const MergedScan> TableCache::Merged(
    const std::array<std::shared_ptr<const WordList>, 9>& lists) {
    std::lock_guard<std::mutex> lock(mu_);
    if (merged_ && merged_->lists == lists) return merged_;
    auto m = std::make_shared<MergedScan>();
    m->lists = lists;
    for (int k = 0; k < 9; ++k) {
        if (!lists[k]) continue;
        const auto& scan = lists[k]->scan;
        for (int e = 0; e < static_cast<int>(scan.size()); ++e) {
            const int id = m->trie.Insert(scan[e].word);
            if (id >= static_cast<int>(m->hits.size())) m->hits.resize(id + 1);
            auto& h = m->hits[id];
            if (!h.empty() && h.back().first == k) continue;  // first entry only
            h.emplace_back(k, e);
            if (id >= static_cast<int>(m->externalIds.size())) m->externalIds.resize(id + 1);
            const int ext = lists[k]->external.trie.Find(scan[e].word);
            if (ext >= 0) m->externalIds[id].emplace_back(k, ext);
        }
    }
    merged_ = std::move(m);
    return merged_;
}

void TableCache::Clear() {
    std::lock_guard<std::mutex> lock(mu_);
    slots_.clear();
    merged_.reset();
    ++epoch_;
}

}  // namespace quillora::yomi
