/*
 * Plays a simulated advert over the game, from opening to its ending. open() builds the overlay
 * from its template and begin() fills it in and silences the game; onUpdate() then advances a
 * clock in unscaled time and decides when the close button appears and when a video ends. The
 * clock and the close button both finish through end(), which restores the volume, removes the
 * overlay and reports the ending to the caller.
 */
#include "services/ads/AdOverlay.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace {
// Makes the fields and the close operation known by name, so the template can fill in the handles
// and its button can call close.
const engine::ComponentType<AdOverlay> registration("AdOverlay", [](auto& t) {
    t.field("networkLabel", &AdOverlay::networkLabel)
        .field("headline", &AdOverlay::headline)
        .field("tagline", &AdOverlay::tagline)
        .field("creative", &AdOverlay::creative)
        .field("countdown", &AdOverlay::countdown)
        .field("countdownPill", &AdOverlay::countdownPill)
        .field("closeButton", &AdOverlay::closeButton)
        .field("progressTrack", &AdOverlay::progressTrack)
        .field("progressFill", &AdOverlay::progressFill)
        .op("close", &AdOverlay::close);
});

// The test adverts each simulated network serves: made-up games, one look per network.
struct Creative {
    std::string_view network;
    const char* headline;
    const char* tagline;
    engine::Color color;
};
constexpr Creative kCreatives[] = {
    {"AM", "LANTERN LAKE", "A calm fishing game for rainy evenings.", {0.13f, 0.36f, 0.72f, 1.0f}},
    {"UA", "COPPERWING", "Race paper planes through the clouds.", {0.78f, 0.42f, 0.16f, 1.0f}},
    {"CB", "PEBBLE POST", "Deliver letters across a tiny island.", {0.18f, 0.55f, 0.40f, 1.0f}},
    {"AL", "MOSS & MARBLE", "Three hundred gentle puzzles.", {0.48f, 0.28f, 0.62f, 1.0f}},
};

// An unknown network gets the first entry's look, so there is always an advert to show.
const Creative& creativeOf(std::string_view network) {
    for (const Creative& c : kCreatives)
        if (c.network == network) return c;
    return kCreatives[0];
}

// A failing video shows its message after a moment and goes a little later.
constexpr float kFailureShownAt = 0.6f;
constexpr float kFailureEndsAt = 1.8f;

// Handles may be unset, so a template can leave parts out.
void show(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}
}  // namespace

// On failure the request is dropped without calling onEnd, so the caller has to act on nullptr.
AdOverlay* AdOverlay::open(Request request) {
    engine::SceneObject* root = engine::SceneLoader::instantiate(engine::world(), kTemplate);
    AdOverlay* overlay = root ? root->getComponentInChildren<AdOverlay>(true) : nullptr;
    if (!overlay) {
        if (root) engine::world().destroy(root);
        engine::log::error("The {} advert cannot be shown: its overlay \"{}\" cannot be made",
                           request.network, kTemplate);
        return nullptr;
    }
    // The overlay must survive a scene change, or its ending would never restore the volume.
    root->setKeepAcrossLoads(true);
    overlay->begin(std::move(request));
    return overlay;
}

void AdOverlay::begin(Request request) {
    request_ = std::move(request);
    // The game is silent under an advert; its volume comes back when the advert goes.
    volumeBefore_ = engine::Audio::masterVolume();
    engine::Audio::setMasterVolume(0.0f);

    const bool video = request_.kind == Kind::RewardedVideo;
    const Creative& look = creativeOf(request_.network);
    if (networkLabel)
        networkLabel->setText(
            fmt::format("{}  ·  {} network", video ? "REWARDED VIDEO" : "ADVERT", request_.network));
    if (headline) headline->setText(look.headline);
    if (tagline) tagline->setText(look.tagline);
    if (creative) creative->color = look.color;
    show(progressTrack, video);
    if (progressFill) progressFill->setFillAmount(0.0f);
    // With no delay the button is there from the first frame.
    closeShown_ = request_.closeAfter <= 0.0f;
    show(closeButton, closeShown_);
    showCountdown();
}

void AdOverlay::onUpdate() {
    if (ended_) return;
    elapsed_ += engine::timing().unscaledDeltaTime();

    if (request_.kind == Kind::RewardedVideo) {
        // A failing video returns before the completion and close button steps below, so its clock
        // leads only to Failed.
        if (request_.outcome == AdOutcome::Failed) {
            if (elapsed_ >= kFailureEndsAt) return end(Ending::Failed);
            if (elapsed_ >= kFailureShownAt && !failedShown_) {
                failedShown_ = true;
                if (tagline) tagline->setText("This video could not be played.");
                if (countdown) countdown->setText("");
                show(countdownPill, false);
                show(progressTrack, false);
            }
            return;
        }
        // A skipped video stands for a player who leaves halfway: with a duration of 15 it closes
        // at 7.5 seconds.
        if (request_.outcome == AdOutcome::Skipped && elapsed_ >= request_.duration * 0.5f)
            return end(Ending::Closed);
        // Checked before the division below, so a duration of 0 completes at once and is never
        // divided by.
        if (elapsed_ >= request_.duration) return end(Ending::Completed);
        if (progressFill) progressFill->setFillAmount(elapsed_ / request_.duration);
    }
    if (!closeShown_ && elapsed_ >= request_.closeAfter) {
        closeShown_ = true;
        show(closeButton, true);
    }
    showCountdown();
}

// Rounds up, so with closeAfter 3 and 0.4 seconds gone, 2.6 left shows as 3, and 0 appears only
// when the time is over. An advert's text is then empty, which hides the pill.
void AdOverlay::showCountdown() {
    if (!countdown || failedShown_) return;
    const bool video = request_.kind == Kind::RewardedVideo;
    const float left = (video ? request_.duration : request_.closeAfter) - elapsed_;
    const int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds == shownSeconds_) return;  // the text changes once a second
    shownSeconds_ = seconds;
    if (video)
        countdown->setText(fmt::format("Reward in {} s", seconds));
    else
        countdown->setText(closeShown_ || seconds == 0 ? std::string() : fmt::format("Close in {}", seconds));
    show(countdownPill, !countdown->text.empty());
}

void AdOverlay::close() {
    // The ended_ check keeps a tap in the frame of the ending from reporting a second one.
    if (ended_ || !closeShown_) return;  // the button is not there yet
    end(request_.kind == Kind::RewardedVideo && elapsed_ >= request_.duration ? Ending::Completed
                                                                              : Ending::Closed);
}

// The order matters. ended_ comes first, so a call back into close() does nothing. The volume is
// restored before onEnd runs, because the callback may open another advert, which would otherwise
// save 0 as the volume to return to.
void AdOverlay::end(Ending ending) {
    ended_ = true;
    engine::Audio::setMasterVolume(volumeBefore_);
    // The component may sit below the template's root, so the whole tree is removed.
    object().world().destroy(&object().root());
    if (auto onEnd = std::move(request_.onEnd)) onEnd(ending);
}
