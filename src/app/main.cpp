// The desktop program zev: the application object, the seven windows, the event loop.

#include <memory>

#include "toolkit/application.h"
#include "ui/program.h"

int main(int argc, char** argv) {
    zev::tk::Application app(argc, argv);
    auto program = std::make_unique<zev::TProgram>();
    return program->Run();
}
