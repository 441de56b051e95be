// Mappings for unusual gamepads: lines in SDL's format from gamecontrollerdb.txt in the data folder
// and from SDL_GAMECONTROLLERCONFIG, which wins over the file; lines for other platforms and lines
// that cannot be read are skipped.
#include "engine/input/GamepadMappings.h"

#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Made-up pads no built-in mapping knows.
constexpr const char* kPadA = "03000000fade0000c0de000000000001";
// Differs from kPadA in the last digit, so SDL treats the two as different pads.
constexpr const char* kPadB = "03000000fade0000c0de000000000002";

// Builds one mapping line. The platform defaults to the one the test runs on, so the line applies
// unless the caller names another.
std::string mapping(const char* guid, const char* name, const char* platform = SDL_GetPlatform()) {
    return std::string(guid) + "," + name +
           ",a:b0,b:b1,x:b2,y:b3,start:b7,leftx:a0,lefty:a1,platform:" + platform + ",";
}

// Returns the name SDL holds for a pad, or an empty string when it has no mapping. The name lies
// between the first two commas: "guid,Odd Pad,a:b0" gives "Odd Pad". SDL allocates the text, so it
// is copied and then freed.
std::string nameOf(const char* guid) {
    char* text = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    if (!text) return "";
    std::string all = text;
    SDL_free(text);
    const std::size_t first = all.find(',');
    return all.substr(first + 1, all.find(',', first + 1) - first - 1);
}

class GamepadMappingsTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before SDL starts, because SDL reads this variable itself at start-up and a value
        // from the machine would get in.
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        DataFolder::setOverride(folder_.path());
    }
    void TearDown() override {
        DataFolder::setOverride("");
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ScratchFolder folder_;
};

TEST_F(GamepadMappingsTest, LinesForThisPlatformAreAddedAndTheRestSkipped) {
    const std::string text = "# a comment\n\n" + mapping(kPadA, "Odd Pad") + "\r\n" +
                             mapping(kPadB, "Other Platform Pad", "Windows") + "\n" +
                             "this is not a mapping\n";
    const GamepadMappings::Added added = GamepadMappings::addFromText(text);
    // One line added and one refused: the comment, the blank line and the line for the other
    // platform count as neither.
    EXPECT_EQ(added.mappings, 1);
    EXPECT_EQ(added.refused, 1);
    EXPECT_EQ(nameOf(kPadA), "Odd Pad");
    EXPECT_EQ(nameOf(kPadB), "");
}

TEST_F(GamepadMappingsTest, TheVariableWinsOverTheDataFoldersFile) {
    ASSERT_TRUE(DataFolder::writeFile(GamepadMappings::kFileName, mapping(kPadA, "Pad From File") + "\n" +
                                                                      mapping(kPadB, "Second From File")));
    const std::string variable = mapping(kPadA, "Pad From Variable");
    ASSERT_EQ(setenv("SDL_GAMECONTROLLERCONFIG", variable.c_str(), 1), 0);
    LogCapture log;
    // Two lines from the file and one from the variable. kPadA is counted twice because the later
    // line replaces the earlier one.
    EXPECT_EQ(GamepadMappings::loadUserMappings(), 3);
    EXPECT_EQ(nameOf(kPadA), "Pad From Variable");
    EXPECT_EQ(nameOf(kPadB), "Second From File");
    EXPECT_TRUE(
        log.contains(LogLevel::Info, "Gamepad mappings: 2 from " + folder_.file("gamecontrollerdb.txt")));
    EXPECT_TRUE(log.contains(LogLevel::Info, "Gamepad mappings: 1 from SDL_GAMECONTROLLERCONFIG"));
}

TEST_F(GamepadMappingsTest, WithoutAFileOrWithoutPadsNothingIsAdded) {
    EXPECT_EQ(GamepadMappings::loadUserMappings(), 0);
    ASSERT_TRUE(DataFolder::writeFile(GamepadMappings::kFileName, mapping(kPadA, "Odd Pad")));
    // With the controller subsystem off, loadUserMappings adds nothing although the file is there.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    EXPECT_EQ(GamepadMappings::loadUserMappings(), 0) << "a run that opens no pads reads no mappings";
    // Started again so that the quit in TearDown has a start to match.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
}

}  // namespace
}  // namespace engine
