// Joysticks, sound sources, keyframe animations and tweens declared in a scene file: their fields
// and bindings arrive as written, and an unusable sound refuses the load.
#include "engine/ui/Animation.h"
#include "engine/data/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Joystick.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ScratchFolder.h"
#include "engine/ui/Tween.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Loads scene text the way a scene file would be loaded and inspects the live components that
// result. SetUp writes a small sound into a scratch folder and makes that folder the asset root,
// which must happen before stage() so that clip paths resolve. The silent audio backend then
// reports what was played. The asset root is global state, so it is saved on construction and put
// back in TearDown.
class PlayComponentsFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Read while the fixture is constructed, before SetUp replaces the root.
    std::string savedRoot = Assets::root();
    Engine engine;
    // Points into the audio module held by the engine, so it must be declared after the engine
    // that its initializer uses.
    SilentAudioBackend* silent = static_cast<Audio&>(engine.addModule(Audio::makeSilent())).silentBackend();

    void SetUp() override {
        std::filesystem::create_directories(folder.file("sounds"));
        // A 0.5 s mono 8-bit WAV at 8000 Hz.
        std::string wav = "RIFF";
        // Appends the lowest byte first, as WAV requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                wav += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        // The size that follows RIFF leaves out the first eight bytes: 36 bytes of remaining
        // headers plus 4000 of samples.
        u32(36 + 4000);
        wav += "WAVEfmt ";
        u32(16);
        // Format 1 (PCM) and one channel. The explicit length is needed because the text contains
        // zero bytes, at which a plain literal would end.
        wav += std::string("\x01\x00\x01\x00", 4);
        u32(8000);
        // Bytes per second, equal to the sample rate because each sample is a single byte.
        u32(8000);
        wav += std::string("\x01\x00\x08\x00", 4);
        wav += "data";
        u32(4000);
        // 0x80 is the silent midpoint of unsigned 8-bit samples, and 4000 of them at 8000 Hz last
        // 0.5 s.
        wav.append(4000, '\x80');
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder.file("sounds/tap.wav"), std::ios::binary) << wav;
        Assets::setRoot(folder.path());
    }
    void TearDown() override { Assets::setRoot(savedRoot); }

    std::vector<SceneObject*> stage(const std::string& text, std::string& error) {
        std::vector<SceneObject*> roots;
        // Objects enter the world only if the whole text was staged without an error.
        if (SceneLoader::stageSceneText(engine.world(), text, "scenes/Test.json", roots, error))
            engine.world().commit(roots);
        return roots;
    }
};

TEST_F(PlayComponentsFileTest, FieldsAndBindingsArriveAsWritten) {
    std::string error;
    auto roots = stage(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "JoyArea", "components": [
          {"type": "RectTransform", "size": [400, 400]},
          {"type": "Joystick", "horizontalAxis": "Horizontal2", "verticalAxis": "Vertical2", "range": 80,
           "floating": true, "base": "Canvas/JoyArea/Base", "knob": "Canvas/JoyArea/Base/Knob"}],
         "children": [{"name": "Base", "children": [{"name": "Knob"}]}]}]},
      {"name": "Tap", "components": [
        {"type": "AudioSource", "clip": "sounds/tap.wav", "volume": 0.5, "loop": false},
        {"type": "KeyframeAnimation", "times": [0, 0.1], "scales": [[0, 0], [1, 1]], "eventTimes": [0.1],
         "events": [[{"target": "Tap", "component": "AudioSource", "op": "play"}]]},
        {"type": "Tween", "useGameTime": true}]}]})",
                       error);
    ASSERT_EQ(roots.size(), 2u) << error;
    auto* joy = engine.world().find("Canvas")->findChild("JoyArea")->getComponent<Joystick>();
    ASSERT_TRUE(joy);
    EXPECT_EQ(joy->horizontalAxis, "Horizontal2");
    EXPECT_EQ(joy->range, 80.0f);
    EXPECT_TRUE(joy->floating);
    // The text names the knob before the object itself appears among the children, so the path has
    // to be resolved after the objects exist.
    EXPECT_EQ(joy->knob.get(), engine.world().find("Canvas")->findChild("JoyArea/Base/Knob"));

    SceneObject* tap = engine.world().find("Tap");
    auto* source = tap->getComponent<AudioSource>();
    ASSERT_TRUE(source->clip);
    EXPECT_NEAR(source->clip->length(), 0.5, 1e-9);
    EXPECT_TRUE(tap->getComponent<Tween>()->useGameTime);
    EXPECT_EQ(tap->transform().localScale().x, 0.0f);  // the animation played on showing

    engine.runFrames(7);  // the event at 0.1 s plays the sound
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent->playCount("sounds/tap.wav"), 1);
    EXPECT_FLOAT_EQ(silent->playingVoices().at(0).volume, 0.5f);
}

TEST_F(PlayComponentsFileTest, AnUnusableSoundRefusesTheLoad) {
    std::ofstream(folder.file("sounds/bad.wav")) << "not a sound";
    // A file that is not a sound, a file that does not exist, and a path that climbs out of the
    // asset root.
    for (const char* clip : {"sounds/bad.wav", "sounds/missing.wav", "../tap.wav"}) {
        std::string error;
        auto roots = stage(
            std::string(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": ")") +
                clip + R"("}]}]})",
            error);
        EXPECT_TRUE(roots.empty()) << clip;
        EXPECT_NE(error.find("the sound \"" + std::string(clip) + "\" cannot be used"), std::string::npos)
            << error;
    }
    // The refused object must not linger in the world under its name.
    EXPECT_EQ(engine.world().find("S"), nullptr);
}

}  // namespace
