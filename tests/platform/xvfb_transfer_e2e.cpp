// Transfer (F9) end to end under a real window manager: its own Xvfb with openbox, the main
// window in this process on the real X11 platform, and a small receiving program
// (transfer_receiver, a plain rich-text window) as the other application.
//
//  1. The receiver is activated, then the main window: the receiver is the destination (red
//     lamp, caption names it). Thai typed with the th layout, F9: the receiver holds exactly
//     the text, in the transfer font; the input area is cleared.
//  2. The destination is closed before F9: the notice, a white lamp, the caption "Quillora",
//     the text on the clipboard.
//  3. Windows of type desktop and dock never become the destination.
//
// Exit code 77 (skipped) when Xvfb or openbox is not installed. With QUILLORA_E2E_SHOTS=<folder>
// it also saves the screen before F9 and after the paste (ImageMagick's import).
//
// Usage: xvfb_transfer_e2e <path of transfer_receiver>
#include "app/AppStart.h"
#include "app/ScriptedDialogs.h"
#include "app/THelpFrm.h"
#include "app/TMainFrm.h"
#include "app/TOptionFrm.h"
#include "app/TVerInfoFrm.h"
#include "app/core/folders.h"
#include "app/core/install.h"
#include "platform/platform.h"
#include "thai_input/TTransfer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>
#include <memory>

#include "xvfb_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace xvfb_e2e;
using namespace quillora::app;

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what.c_str());
    // Flushing keeps these lines in order with the output of child processes, which share this
    // stdout.
    std::fflush(stdout);
    if (!ok) ++failures;
}

// Runs the event loop until `done` or the time is up.
bool waitFor(const std::function<bool()>& done, double seconds) {
    // The main window lives in this process, so focus changes, key handling and timers only happen
    // while Qt events are processed. Each round handles events for up to 20 ms, then sleeps 5 ms.
    // done() is tested once more after the deadline.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

void pause(double seconds) {
    // Waits while running the event loop instead of sleeping, so the main window keeps reacting.
    waitFor([] { return false; }, seconds);
}

void pressKey(Display* dpy, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
    // Lets this process handle each key before the next one is injected.
    pause(0.05);
}

Atom atom(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

Window activeWindow(Display* dpy) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    // Returns 0 when the root window has no _NET_ACTIVE_WINDOW.
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), atom(dpy, "_NET_ACTIVE_WINDOW"), 0, 1, False,
                           XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data) {
        if (n == 1) w = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    return w;
}

// Asks the window manager to activate `w`, as a click on it would.
void activate(Display* dpy, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(dpy, "_NET_ACTIVE_WINDOW");
    ev.xclient.format = 32;
    // In EWMH, source indication 2 marks a request from a pager, that is, direct user action.
    // Sending the message to the root window with the substructure masks routes it to the window
    // manager.
    ev.xclient.data.l[0] = 2;
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XSync(dpy, False);
}

Window makeWindow(Display* dpy, const char* title, const char* type) {
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 40, 500, 300, 120, 0, 0, 0xE0E0FF);
    XChangeProperty(dpy, w, atom(dpy, "_NET_WM_NAME"), atom(dpy, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    // The type is set before mapping, so the window manager sees it when it manages the window.
    // makeWindow does not wait for the map.
    if (type) {
        const Atom t = atom(dpy, type);
        XChangeProperty(dpy, w, atom(dpy, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&t), 1);
    }
    XMapWindow(dpy, w);
    XSync(dpy, False);
    return w;
}

bool wmRunning(Display* dpy) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), atom(dpy, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                           XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data) {
        found = n == 1;
        XFree(data);
    }
    return found;
}

QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Returns an empty list when the file is missing, so callers can poll before the receiver
    // writes. A trailing newline yields a final empty element.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// The whole screen, or one window with its frame, into QUILLORA_E2E_SHOTS/<name>.
void screenshot(const std::string& display, const std::string& name, Window w = 0) {
    const char* dir = std::getenv("QUILLORA_E2E_SHOTS");
    const std::string import = findInPath("import");
    // Does nothing unless QUILLORA_E2E_SHOTS is set and import is found. Waiting alternates a 20
    // ms waitExit with a 50 ms pause, so windows of this process can repaint while import captures
    // them.
    if (!dir || !*dir || import.empty()) return;
    std::vector<std::string> args{import, "-display", display};
    if (w) args.insert(args.end(), {"-frame", "-window", std::to_string(w)});
    else args.insert(args.end(), {"-window", "root"});
    args.push_back(std::string(dir) + "/" + name);
    const pid_t p = spawn(args, environ);
    while (p > 0 && waitExit(p, 0.02) == -1) pause(0.05);
}

// Pictures of the options pages, the help and the version window for the documentation.
void documentationShots(const std::string& display, TMainFrm& frm) {
    const char* dir = std::getenv("QUILLORA_E2E_SHOTS");
    if (!dir || !*dir) return;
    // Builds a fresh dialog for each of the four pages. It pauses 0.8 s so the page is painted
    // before capture.
    for (int i = 0; i < 4; ++i) {
        TOptionFrm dlg(MakeFeatureContext(frm));
        dlg.show();
        dlg.PageControl()->setCurrentIndex(i);
        pause(0.8);
        screenshot(display, "options-" + std::to_string(i + 1) + ".png", static_cast<Window>(dlg.winId()));
        dlg.close();
    }
    // Help opens through the main window's command. The loop then finds the THelpFrm among the
    // top-level widgets.
    frm.action(TMainFrm::CmdHelp)->trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* h = qobject_cast<THelpFrm*>(w)) {
            pause(0.8);
            screenshot(display, "help.png", static_cast<Window>(h->winId()));
            h->PageControl()->setCurrentIndex(1);
            pause(0.5);
            screenshot(display, "help-transfer.png", static_cast<Window>(h->winId()));
            h->close();
        }
    }
    TVerInfoFrm v(MakeFeatureContext(frm));
    v.show();
    pause(0.8);
    screenshot(display, "version.png", static_cast<Window>(v.winId()));
    v.close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <transfer_receiver>\n", argv[0]);
        return 2;
    }
    const std::string receiver = argv[1];
    // openbox is looked up first but reported only after start. That way a missing Xvfb gives its
    // own skip message.
    const std::string openbox = findInPath("openbox");
    Session x;
    if (const int rc = x.start(); rc != 0) return rc;
    if (openbox.empty()) {
        std::printf("SKIP: openbox is not installed\n");
        return kSkip;
    }
    Display* dpy = x.dpy;
    // The private home and display are set in this process, because the main window runs here, and
    // they are inherited by openbox and the receiver.
    for (const auto& [k, v] : x.privateEnv()) setenv(k.c_str(), v.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");

    // graceful makes an early exit stop openbox with SIGTERM first, and SIGKILL after 5 s.
    Child wm{spawn({openbox, "--sm-disable"}, environ), true};
    for (int i = 0; i < 400 && !wmRunning(dpy); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (!wmRunning(dpy)) return fail("openbox did not start");

    // QApplication is created only after the environment is set, so it connects to this Xvfb.
    QApplication app(argc, argv);
    Folders folders = SetFolderVars(
        ReadFolderInputs(ProcessEnvironment(), QStringLiteral(QUILLORA_SOURCE_DIR "/data").toStdU16String()));
    // A non-empty result from CreateMissingFolders is treated as failure.
    if (!CreateMissingFolders(folders).empty()) return fail("cannot make the folders");
    std::unique_ptr<quillora::platform::Platform> platform = quillora::platform::createSystemPlatform();
    const auto caps = platform->capabilities();
    check(caps.foregroundWindow && caps.injectKeys, "the X11 platform can raise windows and inject keys");
    ScriptedDialogs dialogs;
    auto frm = std::make_unique<TMainFrm>(*platform, dialogs, folders);
    WireMainWindow(*frm);
    frm->show();
    const Window mainWin = static_cast<Window>(frm->winId());
    auto appActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    // If the window manager has not activated the main window within 20 s, it is asked explicitly,
    // and gets 10 more seconds.
    if (!waitFor(appActive, 20)) {
        activate(dpy, mainWin);
        if (!waitFor(appActive, 10)) return fail("the main window did not become active");
    }
    // Group 1 is th in the Session's configuration.
    check(x.waitGroup(1, 10), "entering the input area locked the th group");

    // --- 1. transfer into the receiver -----------------------------------------------------------
    const QString out = QString::fromStdString(x.tmp + "/received.txt");
    // The receiver gets its output file and title. It writes its window id to out + ".id", polled
    // here up to 30 s.
    Child recv{spawn({receiver, out.toStdString(), "受信テスト"}, environ), true};
    Window recvWin = 0;
    waitFor(
        [&] {
            const QStringList l = readLines(out + QStringLiteral(".id"));
            recvWin = l.isEmpty() ? 0 : l.first().toULong();
            return recvWin != 0;
        },
        30);
    if (recvWin == 0) return fail("the receiver did not start");
    activate(dpy, recvWin);
    // A window is the destination only when FindDestFlg is set and DestWH equals it.
    auto destIs = [&](Window w) { return frm->vars().FindDestFlg && frm->vars().DestWH == w; };
    check(waitFor([&] { return destIs(recvWin); }, 10),
          "the receiver, active while we are not, is the destination");
    check(frm->windowTitle() == QStringLiteral("Quillora  転送先: [ 受信テスト ]"), "the caption names it");
    check(frm->Shape4()->color() == QColor(Qt::red), "the lamp is red");

    activate(dpy, mainWin);
    check(waitFor(appActive, 10), "the main window is active again");
    pause(0.3);
    // Kedmanee: l ; y l f u = สวัสดี, Return, d k = กา
    for (KeySym k : {XK_l, XK_semicolon, XK_y, XK_l, XK_f, XK_u, XK_Return, XK_d, XK_k}) pressKey(dpy, k);
    const QString typed = QStringLiteral("สวัสดี\nกา");
    check(waitFor([&] { return frm->Memo1()->toPlainText() == typed; }, 10),
          "Thai typed with the th layout: " + frm->Memo1()->toPlainText().toStdString());
    check(destIs(recvWin), "the destination is still the receiver");
    screenshot(x.display, "transfer-before.png");

    pressKey(dpy, XK_F9);
    QString wantLine = typed;
    // The receiver writes newlines as the two characters \n on its first line, so the expected
    // line is "สวัสดี\nกา" with the escape.
    wantLine.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    QStringList got;
    const bool pasted = waitFor(
        [&] {
            got = readLines(out);
            return !got.isEmpty() && got.first() == wantLine;
        },
        15);
    check(pasted, "the receiver holds exactly the text: " +
                      (got.isEmpty() ? std::string("(nothing)") : got.first().toStdString()));
    const QFont tf = frm->RichBuffer()->font();
    check(got.size() > 2 && got.at(1) == tf.family(), "in the transfer font family " +
                                                          tf.family().toStdString() + ": " +
                                                          (got.size() > 1 ? got.at(1).toStdString() : ""));
    check(got.size() > 2 && got.at(2).toDouble() == tf.pointSize(),
          "at the transfer size " + std::to_string(tf.pointSize()));
    check(waitFor([&] { return frm->Memo1()->toPlainText().isEmpty(); }, 5), "the input area was cleared");
    check(dialogs.informations.isEmpty(), "no notice");
    screenshot(x.display, "transfer-after.png");

    // --- 2. the destination closed before F9 --------------------------------------------------------
    activate(dpy, mainWin);
    check(waitFor(appActive, 10), "back in the main window");
    pause(0.3);
    pressKey(dpy, XK_d);
    check(waitFor([&] { return frm->Memo1()->toPlainText() == QStringLiteral("ก"); }, 10), "typed ก");
    // Stops the receiver. Setting pid to -1 stops the Child destructor from ending it again.
    stop(recv.pid);
    recv.pid = -1;
    pause(0.5);
    // Closing the receiver may move activation away, so the main window is reactivated. Memo1 gets
    // focus so F9 reaches the input area.
    if (!appActive()) activate(dpy, mainWin);
    check(waitFor(appActive, 10), "the main window is active");
    frm->Memo1()->setFocus();
    pressKey(dpy, XK_F9);
    // ScriptedDialogs records the notice in informations instead of showing it.
    check(waitFor([&] { return !dialogs.informations.isEmpty(); }, 10), "a notice");
    check(!dialogs.informations.isEmpty() &&
              dialogs.informations.last() == quillora::thai::TTransfer::NoDestMessage,
          "it says the text is on the clipboard");
    check(frm->Shape4()->color() == QColor(Qt::white), "the lamp is white");
    check(frm->windowTitle() == QStringLiteral("Quillora"), "the caption is Quillora");
    check(!frm->vars().FindDestFlg, "the destination is forgotten");
    check(QGuiApplication::clipboard()->text() == QStringLiteral("ก"), "the text is on the clipboard");

    // --- 3. desktop and dock windows are never the destination -------------------------------
    const Window plain = makeWindow(dpy, "普通の窓", nullptr);
    pause(0.3);
    activate(dpy, plain);
    check(waitFor([&] { return destIs(plain); }, 10), "an ordinary window becomes the destination");
    for (const char* type : {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK"}) {
        const Window w = makeWindow(dpy, "Program", type);
        pause(0.3);
        activate(dpy, w);
        // Waits up to 2 s for openbox to activate the window before setting the property by hand.
        waitFor([&] { return activeWindow(dpy) == w; }, 2);
        if (activeWindow(dpy) != w) {
            // The window manager would not activate it: say it is active as a desktop might.
            XChangeProperty(dpy, DefaultRootWindow(dpy), atom(dpy, "_NET_ACTIVE_WINDOW"), XA_WINDOW, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&w), 1);
            XSync(dpy, False);
        }
        pause(0.6);
        // The main window must be inactive and the plain window still the destination.
        check(!appActive() && destIs(plain), std::string("a window of type ") + type + " is not taken");
        // Reactivating the plain window gives each window type the same starting state.
        activate(dpy, plain);
        pause(0.3);
    }

    activate(dpy, mainWin);
    waitFor(appActive, 5);
    // Runs only when QUILLORA_E2E_SHOTS is set.
    documentationShots(x.display, *frm);

    frm->close();
    frm.reset();
    platform.reset();
    // The exit code is 1 when any check failed, and 0 otherwise.
    std::printf(failures ? "FAILED (%d)\n" : "PASS\n", failures);
    return failures ? 1 : 0;
}
