/*
 * Defines the shared combat factors and match flags, and registers the start value of each so that
 * the reset table can put it back. The order matters: statics of one source file initialise from
 * top to bottom, and a registration copies the value it finds, so the values must stay above their
 * registrations.
 */
#include "core/BadLogic.h"

#include "core/CoreState.h"

float BadLogic::ranger = 0.8f;
float BadLogic::rangerMoveScript = 6.0f;
float BadLogic::powerOfStick = 2000.0f;
float BadLogic::speedVelocity = 0.0f;
bool BadLogic::isVibration = false;
bool BadLogic::boosterStengh = false;
bool BadLogic::useHealth = false;
bool BadLogic::win = false;
bool BadLogic::lose = false;
bool BadLogic::pause = false;
bool BadLogic::ready = false;
bool BadLogic::isTimerPopup = false;

namespace {
// Their rows in the table of process-wide state (core/CoreState.h).
CoreState::StartValue resetRanger{"BadLogic::ranger", BadLogic::ranger};
CoreState::StartValue resetRangerMoveScript{"BadLogic::rangerMoveScript", BadLogic::rangerMoveScript};
CoreState::StartValue resetPowerOfStick{"BadLogic::powerOfStick", BadLogic::powerOfStick};
CoreState::StartValue resetSpeedVelocity{"BadLogic::speedVelocity", BadLogic::speedVelocity};
CoreState::StartValue resetIsVibration{"BadLogic::isVibration", BadLogic::isVibration};
// From here on the rows are Match rows, so resetAt(StateReset::Match) turns these flags back to
// false. The five above are Run rows and keep their values from one fight to the next.
CoreState::StartValue resetBoosterStengh{"BadLogic::boosterStengh", BadLogic::boosterStengh};
CoreState::StartValue resetUseHealth{"BadLogic::useHealth", BadLogic::useHealth};
CoreState::StartValue resetWin{"BadLogic::win", BadLogic::win};
CoreState::StartValue resetLose{"BadLogic::lose", BadLogic::lose};
CoreState::StartValue resetPause{"BadLogic::pause", BadLogic::pause};
CoreState::StartValue resetReady{"BadLogic::ready", BadLogic::ready};
CoreState::StartValue resetIsTimerPopup{"BadLogic::isTimerPopup", BadLogic::isTimerPopup};
}  // namespace

// Covers Run and Match rows alike, since rows are picked by the class name alone: a ranger changed
// to 1.5 goes back to 0.8 here.
void BadLogic::reset() { CoreState::resetOwner("BadLogic"); }
