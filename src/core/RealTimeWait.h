#pragma once
// The real-time wait every Part uses for waits that must run while the game is frozen or slowed:
// it records the real clock, is checked once per frame and ends at the first check at which the
// time has passed; 0 seconds or less ends at once without waiting for a frame.

#include "engine/core/Task.h"

inline engine::TimeWait WaitForRealSeconds(float seconds) { return engine::waitRealSeconds(seconds); }
