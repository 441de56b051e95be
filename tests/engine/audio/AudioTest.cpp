// Audio sources on the silent backend: what plays, for how long, muted or paused; sound files read
// for their length, bad ones refused.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// A mono 16-bit WAV of `seconds` at 8000 Hz.
std::string wavBytes(double seconds) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    auto dataSize = static_cast<std::uint32_t>(seconds * 8000) * 2;
    std::string s = "RIFF";
    u32(s, 36 + dataSize);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, 1);
    u16(s, 1);
    u32(s, 8000);
    u32(s, 16000);
    u16(s, 2);
    u16(s, 16);
    s += "data";
    u32(s, dataSize);
    s.append(dataSize, '\0');
    return s;
}

class AudioTest : public ::testing::Test {
protected:
    engine::Engine engine;  // 60 frames per virtual second
    engine::Audio& audio = static_cast<engine::Audio&>(engine.addModule(engine::Audio::makeSilent()));
    engine::SilentAudioBackend& silent = *audio.silentBackend();
    AudioSource* source = engine.world().createObject("Speaker")->addComponent<AudioSource>();
    std::shared_ptr<AudioClip> hit = AudioClip::silent("hit", 0.5);
    std::shared_ptr<AudioClip> music = AudioClip::silent("music", 2.0);

    void TearDown() override { engine::Audio::setMasterVolume(1.0f); }
};

TEST_F(AudioTest, ClipPlaysForItsLengthInRealTimeAndLoopsWhenAsked) {
    source->clip = hit;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    engine.time().setTimeScale(0.0f);  // a frozen game does not stop sounds
    engine.runFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrames(1);
    EXPECT_FALSE(source->isPlaying());

    source->clip = music;
    source->loop = true;
    source->play();
    engine.runFrames(300);
    ASSERT_EQ(silent.playingVoices().size(), 1u);
    EXPECT_EQ(silent.playingVoices()[0].clip, "music");
    EXPECT_TRUE(silent.playingVoices()[0].loop);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent.playingVoices().empty());
}

TEST_F(AudioTest, PauseHoldsTheClipAndPlayResumesIt) {
    source->clip = hit;
    source->play();
    engine.runFrames(15);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(silent.playingVoices().at(0).paused);
    engine.runFrames(120);  // paused time does not count
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent.playCount("hit"), 1);  // resumed, not restarted
    engine.runFrames(14);
    EXPECT_TRUE(source->isPlaying());
    engine.runFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndCountAsPlaying) {
    source->clip = music;
    source->playOneShot(hit);
    source->playOneShot(hit);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent.playingVoices().size(), 2u);
    EXPECT_EQ(silent.playCount("hit"), 2);
    EXPECT_EQ(silent.playCount("music"), 0);  // the main clip is untouched
    source->playOneShot(nullptr);
    engine.runFrames(30);
    EXPECT_FALSE(source->isPlaying());

    // A restart of the main clip leaves running one-shots alone; stop ends everything.
    source->playOneShot(hit);
    source->play();
    source->play();
    EXPECT_EQ(silent.playingVoices().size(), 2u);
    source->stop();
    EXPECT_TRUE(silent.playingVoices().empty());
}

TEST_F(AudioTest, MuteVolumeAndMasterVolumeApplyToPlayingVoices) {
    source->clip = music;
    source->volume = 0.5f;
    source->play();
    EXPECT_FLOAT_EQ(silent.playingVoices().at(0).volume, 0.5f);
    source->mute = true;
    engine.runFrame();
    EXPECT_TRUE(source->isPlaying());  // muted sources go on playing
    EXPECT_FLOAT_EQ(silent.playingVoices().at(0).volume, 0.0f);
    source->mute = false;
    engine::Audio::setMasterVolume(0.0f);  // takes effect at once
    EXPECT_FLOAT_EQ(silent.playingVoices().at(0).volume, 0.0f);
    engine::Audio::setMasterVolume(1.0f);
    EXPECT_FLOAT_EQ(silent.playingVoices().at(0).volume, 0.5f);
    engine::Audio::setMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 1.0f);
}

TEST_F(AudioTest, HidingTheObjectStopsItsSourceAndPlayOnEnableStartsIt) {
    source->clip = music;
    source->loop = true;
    source->playOnEnable = true;
    source->play();
    source->object().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();  // a hidden source plays nothing
    EXPECT_TRUE(silent.playingVoices().empty());
    source->object().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(silent.playCount("music"), 2);
}

TEST(AudioClipTest, LengthComesFromTheFileAndBadBytesAreRefused) {
    auto clip = AudioClip::decode(wavBytes(0.25), "quarter.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25, 1e-9);

    std::string cut = wavBytes(1.0);
    cut.resize(44 + 8000);  // half of the samples are missing: it plays what it has
    ASSERT_TRUE(AudioClip::decode(cut, "cut.wav"));
    EXPECT_NEAR(AudioClip::decode(cut, "cut.wav")->length(), 0.5, 1e-9);

    engine::LogCapture log;
    std::string noFormat = wavBytes(1.0);
    noFormat.replace(12, 4, "junk");
    const std::string bad[] = {"", "RIFF", "not a sound at all", noFormat, "OggS" + std::string(40, '\0')};
    for (const std::string& bytes : bad)
        EXPECT_FALSE(AudioClip::decode(bytes, "bad")) << bytes.size();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "The sound \"bad\" cannot be used: not a WAV or OGG Vorbis sound"));
    EXPECT_FALSE(AudioClip::load("../outside.wav"));
    EXPECT_FALSE(AudioClip::load("sounds/missing.wav"));
}

// The pages an Ogg Vorbis file starts and ends with: the identification header (channels, rate)
// on the first page, the number of samples in the granule position of the last.
std::string oggPage(std::uint8_t type, std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(type);
    for (int b = 0; b < 8; ++b)
        page += static_cast<char>((granule >> (8 * b)) & 0xffu);
    page += std::string(12, '\0');  // serial, sequence, checksum
    page += static_cast<char>(packet.empty() ? 0 : 1);
    if (!packet.empty()) page += static_cast<char>(packet.size());
    return page + packet;
}
std::string vorbisIdentification(std::uint8_t channels, std::uint32_t rate) {
    std::string p = "\x01vorbis";
    p += std::string(4, '\0');
    p += static_cast<char>(channels);
    for (int b = 0; b < 4; ++b)
        p += static_cast<char>((rate >> (8 * b)) & 0xffu);
    return p + std::string(12, '\0') + "\xb8\x01";
}

TEST(AudioClipTest, OggLengthComesFromItsLastPageAndItsRate) {
    std::string head = oggPage(2, 0, vorbisIdentification(2, 44100));
    auto clip = AudioClip::decode(head + oggPage(0, 44100, "") + oggPage(4, 66150, ""), "one-and-a-half.ogg");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 1.5, 1e-9);
    // A closing page that ends no packet does not count; the one before it does.
    clip = AudioClip::decode(head + oggPage(0, 22050, "") + oggPage(4, ~std::uint64_t{0}, ""), "half.ogg");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.5, 1e-9);

    engine::LogCapture log;
    EXPECT_FALSE(
        AudioClip::decode(oggPage(2, 0, vorbisIdentification(0, 44100)) + oggPage(4, 10, ""), "no channels"));
    EXPECT_FALSE(
        AudioClip::decode(oggPage(2, 0, vorbisIdentification(1, 0)) + oggPage(4, 10, ""), "no rate"));
    EXPECT_FALSE(AudioClip::decode(oggPage(2, 0, "\x01opus!!" + std::string(30, '\0')), "not vorbis"));
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace

namespace {

// The SDL2_mixer backend on SDL's dummy sound device (no speakers needed).
TEST(MixerBackendTest, PlaysStopsAndRefusesUndecodableSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Engine engine;
    auto& audio = static_cast<engine::Audio&>(engine.addModule(engine::Audio::makeMixer()));
    if (std::string(audio.ownBackend().name()) != "mixer") GTEST_SKIP() << "no dummy sound device";
    AudioSource* source = engine.world().createObject("Speaker")->addComponent<AudioSource>();
    source->clip = AudioClip::decode(wavBytes(2.0), "two.wav");
    source->loop = true;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->mute = true;
    engine.runFrame();
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    // A header that reads as a sound but a body the decoder refuses: nothing plays, a line is logged.
    std::string odd = wavBytes(0.5);
    odd[20] = '\x77';  // an unknown sample format
    engine::LogCapture log;
    auto clip = AudioClip::decode(odd, "odd.wav");
    ASSERT_TRUE(clip);
    source->playOneShot(clip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
