/*
 * Advances both clocks by one frame; a negative frame time counts as 0, so neither clock runs
 * backwards.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::beginFrame(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    ++frameCount_;
    realTime_ += realSeconds;
    unscaledDelta_ = static_cast<float>(realSeconds);
    delta_ = static_cast<float>(realSeconds * timeScale_);
    gameTime_ += static_cast<double>(delta_);
}

}  // namespace engine
