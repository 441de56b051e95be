// limbfall: the game's entry point.
#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto status = parseCommandLine(argc, argv, options)) return *status;
    return Application(std::move(options)).run();
}
