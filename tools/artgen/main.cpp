// artgen: writes every bitmap, sound and the attract clip of the machine.
//
//   artgen --out DIR      DIR/Bitmaps/NAME.png, DIR/Sounds/NAME.wav, DIR/Sounds/VN.avi
//   artgen --sheet DIR    contact sheets of the base window's artwork into DIR
//   artgen --icons DIR    the desktop icon, DIR/hicolor/NxN/apps/varnock.png
//
// The output depends on nothing but this program and the Liberation font files:
// no clock, no randomness that is not seeded, no metadata that changes per run.
#include "Art.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace artgen {
void MakeSheet(const Sink& sink, const QString& dir);
void MakeScreenshot(const QString& path);
bool MakeIcons(const QString& dir);
}

namespace {
// Qt's complaint about a missing XDG_RUNTIME_DIR means nothing to a tool that
// never opens a window; everything else still gets through.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.startsWith("QStandardPaths:")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}
}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QString out, sheet, shot, icons;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--sheet") && i + 1 < argc) sheet = argv[++i];
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) shot = argv[++i];
        else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) icons = argv[++i];
        else {
            std::fprintf(stderr, "usage: artgen --out DIR | --sheet DIR | --screenshot FILE.png | --icons DIR\n");
            return 2;
        }
    }
    if (out.isEmpty() && sheet.isEmpty() && shot.isEmpty() && icons.isEmpty()) {
        std::fprintf(stderr, "usage: artgen --out DIR | --sheet DIR | --screenshot FILE.png | --icons DIR\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    if (!artgen::LoadFonts()) {
        std::fprintf(stderr, "artgen: the Liberation fonts are missing\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    auto makeAll = [](artgen::Sink& s) {
        artgen::MakeCabinet(s);
        artgen::MakePanels(s);
        artgen::MakeSymbols(s);
        artgen::MakeMessages(s);
        artgen::MakeDigits(s);
        artgen::MakeSounds(s);
        artgen::MakeClip(s);
    };
    int rc = 0;
    if (!out.isEmpty()) {
        artgen::Sink sink(out, true);
        makeAll(sink);
        artgen::MakeFeature(sink);
        if (sink.Failures()) {
            std::fprintf(stderr, "artgen: %d files could not be written\n", sink.Failures());
            rc = 1;
        }
        std::printf("artgen: %zu bitmaps, %lld bytes in %lld ms\n", sink.Bitmaps().size(),
                    (long long)sink.BytesWritten(), (long long)t.elapsed());
    }
    if (!sheet.isEmpty()) {
        artgen::Sink sink(sheet, false);
        makeAll(sink);
        QDir().mkpath(sheet);
        artgen::MakeSheet(sink, sheet);
        // The feature window has sheets of its own.
        artgen::Sink feature(sheet, false);
        artgen::MakeFeature(feature);
        artgen::MakeFeatureSheet(feature, sheet);
        std::printf("artgen: contact sheets in %s\n", qPrintable(sheet));
    }
    if (!shot.isEmpty()) artgen::MakeScreenshot(shot);
    if (!icons.isEmpty() && !artgen::MakeIcons(icons)) {
        std::fprintf(stderr, "artgen: the icons could not be written to %s\n", qPrintable(icons));
        rc = 1;
    }
    return rc;
}
