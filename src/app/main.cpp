// Varnock: wires the real platform to the machine.
#include <QApplication>
#include <string>

#include "core/Machine.h"
#include "core/Shell.h"
#include "machine/Install.h"
#include "platform/QtPlatform.h"


int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnock");
    std::string args;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) args += ' ';
        args += argv[i];
    }
    vn::QtPlatform platform;
    auto machine = vn::NewMachine(platform);
    vn::InstallMachine();
    return vn::RunProgram(platform, args);
}
