#include "platform/Desktop.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vn {

namespace {
// Options QGuiApplication takes for itself; the first group is followed by a value.
const char* const kValued[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display",
                               "-qwindowgeometry", "-geometry", "-qwindowicon", "-icon", "-qwindowtitle",
                               "-title", "-style", "-stylesheet", "-session", "-qmljsdebugger"};
const char* const kFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

std::string PlatformName(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform")) return argv[i + 1];
    const char* e = std::getenv("QT_QPA_PLATFORM");
    return e ? e : "";
}

bool Set(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

QtMessageHandler previous = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    // The platform plugin's complaints lead up to the fatal message; our one line says it all.
    if (ctx.category && std::strncmp(ctx.category, "qt.qpa", 6) == 0 && type != QtFatalMsg) return;
    if (type == QtFatalMsg) {
        const char* d = std::getenv("DISPLAY");
        std::fprintf(stderr, "varnock: cannot open the display%s%s; a graphical desktop is needed to play\n",
                     d && *d ? " " : "", d && *d ? d : "");
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (previous) previous(type, ctx, msg);
    else std::fprintf(stderr, "%s\n", qPrintable(msg));
}
}  // namespace

std::vector<std::string> WithoutToolkitOptions(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {  // the rest is the game's, whatever it looks like
            for (; i < argc; ++i) out.push_back(argv[i]);
            break;
        }
        // Qt accepts its options with one dash or two.
        const std::string one = a.rfind("--", 0) == 0 ? a.substr(1) : a;
        bool taken = false;
        for (const char* v : kValued)
            if (one == v) {
                ++i;  // and its value
                taken = true;
            }
        for (const char* f : kFlags)
            if (one == f) taken = true;
        if (!taken) out.push_back(a);
    }
    return out;
}

bool DisplayNamed(int argc, char** argv, std::string& why) {
    const std::string p = PlatformName(argc, argv);
    // Platforms that draw without a desktop (offscreen, minimal, vnc, eglfs ...) need none.
    const bool desktop = p.empty() || p.find("xcb") != std::string::npos || p.find("wayland") != std::string::npos;
    if (!desktop) return true;
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    why = "varnock: no graphical display (DISPLAY and WAYLAND_DISPLAY are not set); "
          "start it from a desktop session";
    return false;
}

DisplayGuard::DisplayGuard() { previous = qInstallMessageHandler(Handler); }
DisplayGuard::~DisplayGuard() { qInstallMessageHandler(previous); }

}  // namespace vn
