#pragma once
// Restores all process-wide state of the game to its start values (between tests).

struct CoreState {
    static void reset();
};
