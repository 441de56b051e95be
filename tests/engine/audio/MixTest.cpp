// The mixer as a player hears it: a burst of blows stays under full scale (voice caps and the
// limiter), and every scene's music is a long, seamless loop.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundCue.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

using engine::AudioSource;

TEST(MixTest, FiftyBlowsInOneFrameStayUnderFullScaleAndWithinTheirCap) {
    engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
    engine::Engine engine;
    auto& audio = static_cast<engine::Audio&>(engine.addModule(engine::Audio::makeSilent()));
    engine::SilentAudioBackend& silent = *audio.silentBackend();
    silent.startMixing();
    engine::SoundCuePtr fist = engine::SoundBank::shared().find("blow_fist");
    ASSERT_TRUE(fist);
    // Fifty sources, so only the cue's cap (not a source's own slots) limits the voices.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 50; ++i)
        sources.push_back(engine.world().createObject("Speaker")->addComponent<AudioSource>());
    for (AudioSource* s : sources)
        s->playCue(*fist, 1.0f);
    EXPECT_EQ(static_cast<int>(silent.playingVoices().size()), fist->voices);
    engine.runFrames(30);
    EXPECT_GT(silent.mixPeak(), 0.1f);
    EXPECT_LE(silent.mixPeak(), engine::PeakLimiter::kDefaultCeiling + 1e-4f);

    // Without the cap, many loud voices at once still meet the limiter's ceiling.
    for (int round = 0; round < 8; ++round)
        for (AudioSource* s : sources)
            s->playOneShot(fist->variants[0], 1.0f);
    engine.runFrames(30);
    EXPECT_LE(silent.mixPeak(), engine::PeakLimiter::kDefaultCeiling + 1e-4f);
}

TEST(MixTest, EveryScenesMusicIsALongLoopWithoutASeam) {
    engine::Assets::setRoot(LIMBFALL_TEST_ASSET_DIR);
    std::set<std::string> tracks;
    const std::regex music("\"(music/[a-z_]+\\.ogg)\"");
    // The scenes, the fight scene they stand on and the story tables (each level's music).
    std::vector<std::filesystem::directory_entry> files;
    for (const char* folder : {"/scenes", "/templates/scenes", "/stories"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(LIMBFALL_TEST_ASSET_DIR) + folder))
            files.push_back(entry);
    for (const auto& entry : files) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const bool story = entry.path().parent_path().filename() == "stories";
        if (!story && s.find("\"MusicManager\"") == std::string::npos) continue;
        if (!story) {
            EXPECT_NE(s.find("\"GamePlay\": \"music/"), std::string::npos)
                << entry.path() << " names no story music";
        }
        for (auto it = std::sregex_iterator(s.begin(), s.end(), music); it != std::sregex_iterator(); ++it)
            tracks.insert((*it)[1]);
    }
    ASSERT_GE(tracks.size(), 6u);
    int loops = 0;
    for (const std::string& track : tracks) {
        auto clip = engine::AudioClip::load(track);
        ASSERT_TRUE(clip) << track;
        if (track.find("stinger_") != std::string::npos) continue;
        ++loops;
        EXPECT_GE(clip->length(), 60.0) << track;
        // The last frames run into the first as smoothly as neighbouring frames do.
        engine::ClipReader reader;
        ASSERT_TRUE(reader.open(*clip));
        std::vector<float> all, chunk(2 * 4096);
        for (int n; (n = reader.read(chunk.data(), 4096)) > 0;)
            all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * n);
        ASSERT_GT(all.size(), 4u);
        double typical = 0;
        for (std::size_t i = 2; i < all.size(); ++i)
            typical += std::fabs(all[i] - all[i - 2]);
        typical /= static_cast<double>(all.size() - 2);
        const double seam = std::max(std::fabs(all[0] - all[all.size() - 2]), std::fabs(all[1] - all.back()));
        EXPECT_LT(seam, 12.0 * typical + 0.02) << track;
    }
    EXPECT_GE(loops, 6);
}

}  // namespace
