#pragma once
// The real main menu, headless, on the match fixture's engine (virtual clock, in-memory store),
// with the device clock fixed to a known local date and scripted steps run in place.

#include "MatchFixture.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/platform/Device.h"
#include "progression/EffectFadeCamera.h"
#include "progression/StartManager.h"

#include <sstream>

class MenuTest : public MatchTest {
protected:
    std::int64_t clock = *engine::Device::parseLocalDateTime("2025-03-10 12:00:00");

    MenuTest() {
        engine::Device::setClock([this] { return clock; });
    }
    ~MenuTest() override { engine::Device::setClock({}); }

    /// Loads the menu and runs until its opening fade (1 s, which swallows taps) is over; the daily
    /// window, when it opens, is closed unless asked to stay.
    void openMenu(bool keepDaily = false) {
        ASSERT_TRUE(engine.scenes().loadNow("Start"));
        runReal(1.1);
        if (!keepDaily && shown("Canvas/winDaily")) {
            EXPECT_EQ(steps("tap-op DailyManager.clickBackDaily\n"), "");
        }
    }

    /// Forgets everything, as a new installation (between the cases of a table).
    void freshInstall() {
        CoreState::reset();
        LifeControl::resetStatics();
        prefs().deleteAll();
    }

    /// Runs script steps on the live game; the failure text, or "" when all passed. Each tap is
    /// followed by 0.3 s, as a finger waits for the screen's quarter-second fade.
    std::string steps(const std::string& text) {
        std::string paced, error;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            paced += line + (line.rfind("tap", 0) == 0 ? "\nwait 0.3\n" : "\n");
        auto script = engine::Script::parse(paced, "steps", error);
        if (!script) return error;
        std::ostringstream out, errors;
        script->run(engine, out, errors);
        return errors.str();
    }

    /// The camera position the menu last asked for (0 or 1), or -1.
    int cameraIndex() const {
        EffectFadeCamera* cam = EffectFadeCamera::Instance.get();
        if (!cam) return -1;
        for (std::size_t i = 0; i < cam->To.size(); ++i)
            if (cam->target == cam->To[i]) return static_cast<int>(i);
        return -1;
    }
};
