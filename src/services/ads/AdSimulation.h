#pragma once
// How the simulated advert networks behave: per network the chance that a load fills, how long a
// load takes, the chance that a show fails, how long a rewarded video runs, when an interstitial's
// close button appears, and what the simulated player does with a rewarded video. Read from the
// settings ("adsAM", "adsUA", "adsCB", "adsAL", each "KEY=VALUE,...") and changed for a run with
// the command line's `--ads NET.KEY=VALUE,...` (or `--ads offline`: a device without a network).
//
//   AdSimulation sim = AdSimulation::fromSettings();
//   std::string why;
//   if (!sim.apply("AM.fill=0.5,UA.fill=0,AL.outcome=skipped", why)) fail(why);

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// What the player does with a rewarded video.
enum class AdOutcome {
    Finished,  // watches it to its end
    Skipped,   // closes it halfway
    Failed,    // the network reports a failure after it opens
};

class AdSimulation {
public:
    /// The networks, in the order of `networks`.
    static constexpr std::array<std::string_view, 4> kNetworkCodes = {"AM", "UA", "CB", "AL"};

    struct Network {
        float fill = 0.9f;        // 0..1: the chance that a load fills
        float delay = 1.5f;       // seconds a load takes
        float showfail = 0.02f;   // 0..1: the chance that a show fails
        float duration = 15.0f;   // seconds a rewarded video runs
        float closeafter = 3.0f;  // seconds before the close button appears
        AdOutcome outcome = AdOutcome::Finished;
    };

    bool offline = false;  // no network: every load fails
    std::array<Network, kNetworkCodes.size()> networks{};

    /// The index of a network code ("AM" -> 0), or nothing.
    static std::optional<std::size_t> networkIndex(std::string_view code);
    Network& network(std::string_view code);
    const Network& network(std::string_view code) const;

    /// Applies a command-line value: "offline", or a comma-separated list of NET.KEY=VALUE (and
    /// "offline" among them). All or nothing: on an error nothing changes and `error` says why.
    bool apply(std::string_view spec, std::string& error);
    /// Applies one network's settings text, "KEY=VALUE,..." (all or nothing, like apply).
    bool applyNetwork(std::string_view code, std::string_view items, std::string& error);

    /// The defaults with the settings "adsAM" ... "adsAL" applied; a bad one is logged and left out.
    static AdSimulation fromSettings();

    /// The name of an outcome as the settings write it ("finished").
    static std::string_view outcomeName(AdOutcome outcome);

private:
    static bool setValue(Network& network, std::string_view key, std::string_view value, std::string& error);
};
