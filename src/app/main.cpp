// Varnock: wires the real platform to the machine.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/Machine.h"
#include "core/Shell.h"
#include "headless/Headless.h"
#include "machine/Install.h"
#include "platform/Desktop.h"
#include "platform/QtPlatform.h"


int main(int argc, char** argv) {
    // Options first: they answer without a display, a sound device or any asset.
    const vn::ProgramOptions opts = vn::ReadProgramOptions(vn::WithoutToolkitOptions(argc, argv));
    switch (opts.action) {
        case vn::ProgramOptions::Help: {
            // Ask the machine itself what it offers, so the help never promises more.
            vn::HeadlessPlatform probe;
            auto machine = vn::NewMachine(probe);
            vn::InstallMachine();
            std::fputs(vn::HelpText(bool(vn::M().shellHooks.menuLoad)).c_str(), stdout);
            return 0;
        }
        case vn::ProgramOptions::Version:
            std::printf("%s\n", vn::WindowCaption().c_str());
            return 0;
        case vn::ProgramOptions::Bad:
            std::fprintf(stderr, "varnock: %s\nTry 'varnock --help' for the options.\n", opts.message.c_str());
            return 2;
        case vn::ProgramOptions::Run: break;
    }
    std::string why;
    if (!vn::DisplayNamed(argc, argv, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::optional<vn::DisplayGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    QApplication::setApplicationName("Varnock");
    vn::QtPlatform platform;
    auto machine = vn::NewMachine(platform);
    vn::InstallMachine();
    return vn::RunProgram(platform, opts.args);
}
