#pragma once
// Start-up and the main loop: sets up the engine from the command line, opens the first scene and
// runs frames until the player quits or a --seconds/--frames limit is reached.

#include "app/CommandLine.h"

#include <cstdint>
#include <memory>

class AdServices;

class Application {
public:
    explicit Application(AppOptions options) : options_(std::move(options)) {}
    /// Returns the process exit status.
    int run();

private:
    /// The advert networks of the run: simulated, as the settings and --ads say.
    std::unique_ptr<AdServices> makeAdServices() const;
    static constexpr std::uint32_t kDefaultAdvertSeed = 5489u;  // the random numbers' own default

    AppOptions options_;
};
