#pragma once
// The kinds of mission a level's third mission (C) can be; A is always the kill-all mission and B
// always the no-booster mission.

enum class MISSION { KILL_ALL = 0, DO_NOT_USE_BOOSTER = 1, HEALTH_LEFT = 2, COMPLETE_IN = 3 };
