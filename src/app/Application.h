#pragma once
// Start-up and the main loop: sets up the engine from the command line, opens the first scene and
// runs frames until the player quits or a --seconds/--frames limit is reached.

#include "app/CommandLine.h"

class Application {
public:
    explicit Application(AppOptions options) : options_(std::move(options)) {}
    /// Returns the process exit status.
    int run();

private:
    AppOptions options_;
};
