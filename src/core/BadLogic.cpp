#include "core/BadLogic.h"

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

void BadLogic::reset() {
    ranger = 0.8f;
    rangerMoveScript = 6.0f;
    powerOfStick = 2000.0f;
    speedVelocity = 0.0f;
    isVibration = false;
    boosterStengh = useHealth = false;
    win = lose = pause = ready = isTimerPopup = false;
}
