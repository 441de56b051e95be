/*
 * Runs a short shuffle of three digits on the video panel. StartAnim resets the run and shows the
 * blocking image; from then on the frame update counts unscaled time and calls shuffle whenever
 * durationFrame has passed. The shuffle that ends the run stores the digits in s and hides the
 * image, so s stays empty until then.
 */
#include "progression/PanelWatchVideo.h"

#include "core/CoreState.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

engine::InstanceSlot<PanelWatchVideo> PanelWatchVideo::Instance;

namespace {
// Its row in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetInstance{"PanelWatchVideo::Instance", PanelWatchVideo::Instance};

const engine::ComponentType<PanelWatchVideo> registration("PanelWatchVideo", [](auto& t) {
    t.field("txtNumber", &PanelWatchVideo::txtNumber)
        .field("number", &PanelWatchVideo::number)
        .field("durationFrame", &PanelWatchVideo::durationFrame)
        .field("imgBlockOnRandomCoin", &PanelWatchVideo::imgBlockOnRandomCoin)
        .op("StartAnim", &PanelWatchVideo::StartAnim);
});

void block(const engine::Handle<engine::Image>& image, bool on) {
    if (image) image->object().setActive(on);
}
}  // namespace

void PanelWatchVideo::onCreate() {
    Instance.claimLast(this);
    // The scene can give this list another length; shuffle writes indices 0 to 2, so it is cut or
    // padded with zeros to three.
    number.resize(3, 0);
}

void PanelWatchVideo::onDestroy() { Instance.release(this); }

void PanelWatchVideo::onEnable() { block(imgBlockOnRandomCoin, false); }

void PanelWatchVideo::StartAnim() {
    count_ = 0;
    play_ = true;
    s.clear();
    timer_ = 0.0f;
    block(imgBlockOnRandomCoin, true);
}

void PanelWatchVideo::onUpdate() {
    if (!play_) return;
    timer_ += engine::timing().unscaledDeltaTime();
    if (timer_ < durationFrame) return;
    // The remainder is dropped: with 0.05 s and frames of 0.02 s, a shuffle comes every third
    // frame, at 0.06 s.
    timer_ = 0.0f;
    shuffle();
}

void PanelWatchVideo::shuffle() {
    engine::Random& random = engine::Random::shared();
    ++count_;
    const int r = random.intInclusive(1, 9);
    // Eight times out of nine the first digit is 0 to 2, otherwise 6 to 9; 3 to 5 do not come up.
    number[0] = r < 9 ? random.intInclusive(0, 2) : random.intInclusive(6, 9);
    number[1] = random.intInclusive(1, 9);
    number[2] = random.intInclusive(1, 9);
    for (std::size_t i = 0; i < txtNumber.size() && i < 3; ++i)
        if (txtNumber[i]) txtNumber[i]->setText(std::to_string(number[i]));
    if (count_ > 20) {
        play_ = false;
        s = std::to_string(number[0]) + std::to_string(number[1]) + std::to_string(number[2]);
        block(imgBlockOnRandomCoin, false);
    }
}
