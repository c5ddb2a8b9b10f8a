/*
 * Handles the console side of a tool: binary standard streams, arguments as UTF-8, reading a pipe
 * as data arrives, opening files by wide name and finding the executable's folder. On Windows the
 * arguments come from the wide command line converted to UTF-8; elsewhere argv is used as given.
 * ToolArgs walks those arguments: each Next sets the current option and sets aside the files met
 * on the way, Value may use up the following argument, and the first usage error is printed and
 * sets the failed flag.
 */
#include "platform/core/console.h"

#include <climits>
#include <system_error>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#else
#include <unistd.h>
#include <cerrno>
#endif

namespace quillora::platform {

void SetBinaryStdio() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::vector<std::wstring> WideCommandLine() {
    std::vector<std::wstring> args;
#ifdef _WIN32
    // The call fills n; the returned array is freed with LocalFree, and a null return leaves args
    // empty.
    if (int n = 0; LPWSTR* w = CommandLineToArgvW(GetCommandLineW(), &n)) {
        for (int k = 0; k < n; ++k) args.emplace_back(w[k]);
        LocalFree(w);
    }
#endif
    return args;
}

std::ptrdiff_t ReadAvailable(std::FILE* f, char* buf, std::size_t size) {
#ifdef _WIN32
    // _read takes an unsigned count but returns an int, so the request is capped at INT_MAX so
    // that the count fits the result.
    const unsigned n = size > INT_MAX ? static_cast<unsigned>(INT_MAX) : static_cast<unsigned>(size);
    return _read(_fileno(f), buf, n);
#else
    for (;;) {
        const ssize_t got = ::read(fileno(f), buf, size);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
#endif
}

std::vector<std::string> ToolArguments(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef _WIN32
    const std::vector<std::wstring> wide = WideCommandLine();
    if (!wide.empty()) {
        for (std::size_t k = 1; k < wide.size(); ++k) {
            const std::wstring& w = wide[k];
            std::string u;
            if (!w.empty()) {
                const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr,
                                                  0, nullptr, nullptr);
                // A failed size query keeps the argument as an empty string rather than dropping
                // it, so later arguments keep their positions.
                u.resize(static_cast<std::size_t>(n > 0 ? n : 0));
                if (n > 0)
                    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), u.data(), n,
                                        nullptr, nullptr);
            }
            args.push_back(std::move(u));
        }
        return args;
    }
#endif
    // Reached when the wide command line could not be split, and always off Windows; index 0, the
    // program name, is skipped here as well.
    for (int k = 1; k < argc; ++k) args.emplace_back(argv[k]);
    return args;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
    std::wstring w;
    if (!utf8.empty()) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        w.resize(static_cast<std::size_t>(n > 0 ? n : 0));
        if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    }
    return std::filesystem::path(w);
#else
    return std::filesystem::path(std::string(utf8));
#endif
}

std::FILE* OpenForReading(const std::filesystem::path& p) {
#ifdef _WIN32
    return _wfopen(p.c_str(), L"rb");
#else
    return std::fopen(p.c_str(), "rb");
#endif
}

ToolArgs::ToolArgs(std::string tool, std::vector<std::string> args)
    : tool_(std::move(tool)), args_(std::move(args)) {}

bool ToolArgs::Next() {
    while (next_ < args_.size()) {
        std::string& a = args_[next_++];
        // After "--", and for "-", an empty argument or one without a leading dash, the argument
        // is a file; the loop goes on, so every file before an option is collected before that
        // option is returned.
        if (endOfOptions_ || a == "-" || a.empty() || a[0] != '-') {
            files_.push_back(a);
            continue;
        }
        if (a == "--") {
            endOfOptions_ = true;
            continue;
        }
        current_ = a;
        return true;
    }
    // Cleared so that Is and Value match nothing once the arguments run out.
    current_.clear();
    return false;
}

bool ToolArgs::Value(std::string_view name, std::string& value) {
    const std::string_view a = current_;
    // With name "--table-folder", "--table-folder=x" gives "x" and "--table-folder=" gives an
    // empty value.
    if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
        value = a.substr(name.size() + 1);
        return true;
    }
    if (a != name) return false;
    if (next_ >= args_.size()) {
        std::fprintf(stderr, "%s: %.*s には値が必要です (missing value)\n", tool_.c_str(),
                     static_cast<int>(name.size()), name.data());
        failed_ = true;
        return false;
    }
    // The next argument becomes the value whatever it looks like, even when it starts with a dash.
    value = args_[next_++];
    return true;
}

void ToolArgs::Unknown() {
    if (failed_) return;  // (a missing value was told already)
    std::fprintf(stderr, "%s: 不明なオプションです: %s (unknown option; see --help)\n", tool_.c_str(),
                 current_.c_str());
    failed_ = true;
}

std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
    wchar_t buf[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buf, 32768);
    return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Read from the /proc link; where it cannot be read, the error gives an empty path.
    return ec ? std::filesystem::path() : p.parent_path();
#endif
}

}  // namespace quillora::platform
