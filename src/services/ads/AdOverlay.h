#pragma once
// The full-screen advert of a simulated network, drawn above everything: the network's code, the
// advert itself, a countdown and a close button that appears after a few seconds. Taps never reach
// the game underneath (a blocker covers the screen) and the game's master volume is 0 while it
// shows. A rewarded video runs for its duration: run to its end it is "completed" and closes
// itself; closed before that it was closed early. Its time is real time, so it runs while the game
// is frozen (and a scripted `wait` covers it in headless runs).
//
// Made from the template "ads/AdOverlay" (assets/templates/ads/), whose close button calls the
// operation `close`.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdSimulation.h"

#include <functional>
#include <string>

class AdOverlay : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ads/AdOverlay";

    enum class Kind { Interstitial, RewardedVideo };
    /// How it ended.
    enum class Ending {
        Closed,     // the player closed it (a rewarded video: before its end)
        Completed,  // a rewarded video ran to its end
        Failed,     // the video failed after it opened
    };

    struct Request {
        std::string network;  // "AM"
        Kind kind = Kind::Interstitial;
        float duration = 15.0f;                   // a rewarded video's length, seconds
        float closeAfter = 3.0f;                  // seconds before the close button appears
        AdOutcome outcome = AdOutcome::Finished;  // what the simulated player does with a video
        std::function<void(Ending)> onEnd;        // called once, when it goes
    };

    // Scene fields (the template).
    engine::Handle<engine::Text> networkLabel;  // "AD · AM"
    engine::Handle<engine::Text> headline;
    engine::Handle<engine::Text> tagline;
    engine::Handle<engine::Image> creative;             // the advert's picture area, tinted per network
    engine::Handle<engine::Text> countdown;             // "Close in 3", "Reward in 12 s"
    engine::Handle<engine::SceneObject> countdownPill;  // behind the countdown, shown while it says something
    engine::Handle<engine::SceneObject> closeButton;
    engine::Handle<engine::SceneObject> progressTrack;  // shown for videos
    engine::Handle<engine::Image> progressFill;

    /// Makes an overlay from the template and starts it; nullptr (logged) when it cannot be made.
    static AdOverlay* open(Request request);

    void onUpdate() override;

    /// The close button: ends the advert once the button is shown.
    void close();

    bool closeShown() const { return closeShown_; }
    /// True once it has ended (it goes at the end of that frame).
    bool ended() const { return ended_; }
    float elapsed() const { return elapsed_; }
    const Request& request() const { return request_; }

private:
    void begin(Request request);
    void end(Ending ending);
    void showCountdown();

    Request request_;
    float elapsed_ = 0.0f;
    float volumeBefore_ = 1.0f;
    int shownSeconds_ = -1;  // the countdown's number on show, so its text is made only when it changes
    bool closeShown_ = false;
    bool failedShown_ = false;
    bool ended_ = false;
};
