/*
 * Plays sounds through one of two interchangeable backends: one feeds a software mixer from the
 * SDL device callback, the other keeps voices by the clock alone and can also mix them for a
 * recording. The module object owns its backend and publishes itself as the current one; static
 * calls go through that pointer, or to a shared silent fallback when there is none. Master and bus
 * volumes are file-level values, so they outlast a module. At the end of a frame the sources'
 * volumes are pushed to the backend, which then does its own upkeep.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundCue.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

Audio* currentAudio = nullptr;
float master = 1.0f;
// Index 1 is the music bus, index 0 serves every other bus value.
std::array<float, 2> buses{1.0f, 1.0f};

// Without an engine the time stands at 0, so a silent voice with a positive length does not run
// out by itself.
double realNow() { return Engine::exists() ? Engine::current().time().realTime() : 0.0; }

// NaN or infinity gives full volume rather than reaching the samples.
float cleanVolume(float volume) { return std::isfinite(volume) ? clamp01(volume) : 1.0f; }

// ---- The sound device ------------------------------------------------------------------------------

// SDL2_mixer opens the device in 32-bit float samples and hands its whole output to the engine's
// mixer (the "music hook"), so sums above full scale reach the limiter instead of being clipped
// voice by voice. The callback runs on the device's thread: every call into the mixer holds `lock_`.
class DeviceBackend : public AudioBackend {
public:
    // The most frames mixed in one pass. The scratch buffer holds two floats for each, and fill()
    // splits a larger device request into several passes.
    static constexpr int kScratchFrames = 4096;

    // Returns null when a step fails, after undoing the steps that had succeeded, so the caller
    // can go on with another backend.
    static std::unique_ptr<DeviceBackend> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning("No sound: the audio system cannot start: {}", SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(Mixer::kSampleRate, AUDIO_F32SYS, 2, 1024) != 0) {
            log::warning("No sound: the sound device cannot be opened: {}", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // The rate and channel count are read back from the open device because the mixer and the
        // channel layout in fill() are built from them. Since fill() writes raw floats, another
        // sample format is refused.
        if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS || channels < 1) {
            log::warning("No sound: the sound device does not take float samples");
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        std::unique_ptr<DeviceBackend> backend(new DeviceBackend(rate, channels));
        // The hook keeps a bare pointer to this object. Handing the unique_ptr on is fine, as the
        // object itself stays at the same address.
        Mix_HookMusic(&DeviceBackend::fill, backend.get());
        return backend;
    }

    ~DeviceBackend() override {
        // The hook goes first, while the mixer and the buffers still exist, so the device thread
        // cannot call into an object that is being torn down.
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const AudioClipPtr& clip, bool loop, float volume, float pitch) override {
        std::lock_guard<std::mutex> hold(lock_);
        return mixer_.start(clip, loop, volume, pitch);
    }
    void stop(int voice) override {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.stop(voice);
    }
    void pause(int voice) override {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.pause(voice);
    }
    void resume(int voice) override {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.resume(voice);
    }
    bool isPlaying(int voice) const override {
        std::lock_guard<std::mutex> hold(lock_);
        return mixer_.isPlaying(voice);
    }
    void setVolume(int voice, float volume) override {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.setVolume(voice, volume);
    }
    const char* name() const override { return "mixer"; }
    void update() override {
        std::lock_guard<std::mutex> hold(lock_);
        mixer_.releaseEnded();
    }
    bool startRecording(double seconds) override {
        std::lock_guard<std::mutex> hold(lock_);
        // The limit counts floats, two per frame: 1.5 seconds at 48000 Hz is 72000 frames, so
        // 144000. Negative seconds give 0. Reserving it all here means the device callback never
        // has to grow the buffer.
        recordLimit_ = static_cast<std::size_t>(std::max(0.0, seconds) * mixer_.sampleRate()) * 2;
        recording_.clear();
        recording_.reserve(recordLimit_);
        return true;
    }
    bool takeRecording(std::vector<float>& stereo, int& rate) override {
        std::lock_guard<std::mutex> hold(lock_);
        // A limit of 0 means that no recording is under way; taking one sets it back to 0.
        if (recordLimit_ == 0) return false;
        stereo = std::move(recording_);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        recording_.clear();
        recordLimit_ = 0;
        rate = mixer_.sampleRate();
        return true;
    }
    double recordedSeconds() const override {
        std::lock_guard<std::mutex> hold(lock_);
        return static_cast<double>(recording_.size() / 2) / mixer_.sampleRate();
    }

private:
    DeviceBackend(int rate, int channels) : mixer_(rate), channels_(channels), scratch_(2 * kScratchFrames) {}

    // SDL gives the length in bytes: 8192 bytes are 2048 floats, or 1024 frames on a stereo
    // device.
    static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
        static_cast<DeviceBackend*>(self)->fill(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
    }

    // Mixes stereo into the scratch buffer pass by pass and spreads it over the device's channels:
    // mono gets the average of both sides, and channels past the second stay silent. The lock is
    // held for the whole request, so calls from the game thread wait until it is filled.
    void fill(float* out, int samples) {
        std::lock_guard<std::mutex> hold(lock_);
        int frames = samples / channels_;
        while (frames > 0) {
            const int n = std::min(frames, kScratchFrames);
            mixer_.mix(scratch_.data(), n);
            for (int f = 0; f < n; ++f) {
                const float left = scratch_[2 * f], right = scratch_[2 * f + 1];
                if (channels_ == 1) {
                    out[f] = 0.5f * (left + right);
                } else {
                    out[f * channels_] = left;
                    out[f * channels_ + 1] = right;
                    for (int c = 2; c < channels_; ++c)
                        out[f * channels_ + c] = 0.0f;
                }
            }
            // Takes only what still fits: with a limit of 10000 and 9000 stored, a pass of 1024
            // frames keeps 1000 of its 2048 floats. The inner min stops the unsigned subtraction
            // from wrapping. Without a recording the limit is 0 and nothing is kept.
            const std::size_t keep = std::min<std::size_t>(recordLimit_ - std::min(recordLimit_, recording_.size()),
                                                           static_cast<std::size_t>(2 * n));
            // The recording takes the mixer's stereo output, not the device layout, so it has two
            // channels on any device.
            recording_.insert(recording_.end(), scratch_.begin(), scratch_.begin() + static_cast<long>(keep));
            out += n * channels_;
            frames -= n;
        }
    }

    // Guards the mixer and the recording fields, which both threads touch. It is mutable so that
    // const queries can lock it too.
    mutable std::mutex lock_;
    Mixer mixer_;
    int channels_;
    std::vector<float> scratch_;
    std::vector<float> recording_;
    std::size_t recordLimit_ = 0;
};

// ---- Voice caps of sound cues -----------------------------------------------------------------------

struct CueVoice {
    const SoundCue* cue = nullptr;
    int voice = -1;
};
// Which cue started which voice; an entry without a cue is free. The cue pointer is only compared,
// never followed.
std::array<CueVoice, 128> cueVoices;
std::size_t nextCueVoice = 0;

}  // namespace

// ---- Silent backend --------------------------------------------------------------------------------

const SilentAudioBackend::Voice* SilentAudioBackend::find(int id) const {
    // An id lives in slot id % kVoices. The slot may since have gone to a later voice, so the
    // stored id must match too; an outdated handle then finds nothing instead of steering another
    // sound.
    if (id < 0) return nullptr;
    const Voice& v = voices_[id % kVoices];
    return v.id == id ? &v : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(int id) {
    return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->find(id));
}

// Time spent paused does not count. A 2 second voice started at 10 and paused from 11 to 16 ends
// at 17, since 17 - 10 - 5 = 2. While paused, the clock is held at the pause time. A looping voice
// ends only by stop(). The small addend absorbs rounding right at the end.
bool SilentAudioBackend::ended(const Voice& v) const {
    if (v.id < 0) return true;
    if (v.loop) return false;
    double now = v.pausedAt >= 0.0 ? v.pausedAt : realNow();
    return now - v.start - v.pausedFor + 1e-9 >= v.length;
}

SilentAudioBackend::SilentAudioBackend() {
    // Room for clip names and per-clip counts up front, so starting sounds in play never allocates.
    for (Voice& v : voices_)
        v.clip.reserve(kClipNameRoom);
    counts_.reserve(kCountedClips);
}

SilentAudioBackend::~SilentAudioBackend() = default;

int SilentAudioBackend::play(const AudioClipPtr& clip, bool loop, float volume, float pitch) {
    if (!clip) return -1;
    // The slot of the next id, unless it still sounds: then the first free one.
    int slot = -1;
    // Moving nextId_ on by the slots skipped keeps id % kVoices equal to the slot, which find()
    // relies on. With 32 slots, next id 37 and slots 5 and 6 busy, the voice gets id 39 in slot 7.
    for (int tries = 0; tries < kVoices; ++tries) {
        int candidate = (nextId_ + tries) % kVoices;
        if (ended(voices_[candidate])) {
            slot = candidate;
            nextId_ += tries;
            break;
        }
    }
    if (slot < 0) {
        log::warning("The sound \"{}\" was dropped: every channel is busy", clip->name());
        return -1;
    }
    // Field by field, so the name's memory is reused (sounds start often in play).
    Voice& v = voices_[slot];
    // A voice that ended by the clock can still hold a mixer voice; it is stopped before its
    // number is overwritten below.
    if (mixer_ && v.mixed >= 0) mixer_->stop(v.mixed);
    v.id = nextId_++;
    v.clip.assign(clip->name());
    // The lower bound keeps the division below away from zero. A 3 second clip at pitch 2 lasts
    // 1.5 seconds.
    v.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    v.length = clip->length() / v.pitch;
    v.start = realNow();
    v.pausedAt = -1.0;
    v.pausedFor = 0.0;
    v.loop = loop;
    v.volume = volume;
    v.mixed = mixer_ ? mixer_->start(clip, loop, volume, v.pitch) : -1;
    // Counts starts by clip name; calls refused above for a missing clip or full channels are not
    // counted.
    auto it =
        std::find_if(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == clip->name(); });
    if (it == counts_.end())
        counts_.emplace_back(clip->name(), 1);
    else
        ++it->second;
    return v.id;
}

// An id of -1 both frees the slot for play() and makes the caller's handle outdated.
void SilentAudioBackend::stop(int voice) {
    if (Voice* v = find(voice)) {
        if (mixer_ && v->mixed >= 0) mixer_->stop(v->mixed);
        v->mixed = -1;
        v->id = -1;
    }
}

void SilentAudioBackend::pause(int voice) {
    // A voice already paused is left alone: a second pause would move the pause start forward and
    // lose part of the paused time.
    if (Voice* v = find(voice); v && !ended(*v) && v->pausedAt < 0.0) {
        v->pausedAt = realNow();
        if (mixer_ && v->mixed >= 0) mixer_->pause(v->mixed);
    }
}

void SilentAudioBackend::resume(int voice) {
    if (Voice* v = find(voice); v && v->pausedAt >= 0.0) {
        // Added up rather than assigned, so a voice can be paused several times.
        v->pausedFor += realNow() - v->pausedAt;
        v->pausedAt = -1.0;
        if (mixer_ && v->mixed >= 0) mixer_->resume(v->mixed);
    }
}

// A voice paused before its end still counts as playing.
bool SilentAudioBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && !ended(*v);
}

void SilentAudioBackend::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = volume;
        if (mixer_ && v->mixed >= 0) mixer_->setVolume(v->mixed, volume);
    }
}

std::vector<SilentAudioBackend::VoiceInfo> SilentAudioBackend::playingVoices() const {
    std::vector<const Voice*> live;
    for (const Voice& v : voices_)
        if (!ended(v)) live.push_back(&v);
    // Slots are reused out of order, but ids only grow, so sorting by id lists the voices in the
    // order they started.
    std::sort(live.begin(), live.end(), [](const Voice* a, const Voice* b) { return a->id < b->id; });
    std::vector<VoiceInfo> out;
    for (const Voice* v : live)
        out.push_back({v->clip, v->loop, v->pausedAt >= 0.0, v->volume, v->pitch});
    return out;
}

int SilentAudioBackend::playCount(const std::string& clip) const {
    for (const auto& [name, count] : counts_)
        if (name == clip) return count;
    return 0;
}

// Calling it again changes nothing. Voices already sounding have no mixer voice and stay out of
// the mix; only those started from here on are heard in it.
void SilentAudioBackend::startMixing() {
    if (mixer_) return;
    mixer_ = std::make_unique<Mixer>();
    mixStart_ = realNow();
    mixedFrames_ = 0;
    mixPeak_ = 0.0f;
    chunk_.assign(2 * kMixChunk, 0.0f);
}

void SilentAudioBackend::mixUntilNow() {
    if (!mixer_) return;
    // The target comes from the whole time since mixing began, so rounding does not pile up from
    // call to call. After 0.5 seconds at 48000 Hz it is 24000 frames; with 23200 done, 800 remain.
    // The small addend keeps floor from dropping a frame to rounding.
    const auto target = static_cast<long long>(std::floor((realNow() - mixStart_) * mixer_->sampleRate() + 1e-6));
    while (mixedFrames_ < target) {
        const int n = static_cast<int>(std::min<long long>(kMixChunk, target - mixedFrames_));
        mixer_->mix(chunk_.data(), n);
        for (int i = 0; i < 2 * n; ++i)
            mixPeak_ = std::max(mixPeak_, std::fabs(chunk_[static_cast<std::size_t>(i)]));
        // Checked before subtracting, as the sizes are unsigned and would wrap.
        if (recording_.size() < recordLimit_) {
            const std::size_t keep = std::min(recordLimit_ - recording_.size(), static_cast<std::size_t>(2 * n));
            recording_.insert(recording_.end(), chunk_.begin(), chunk_.begin() + static_cast<long>(keep));
        }
        mixedFrames_ += n;
    }
    mixer_->releaseEnded();
}

void SilentAudioBackend::update() { mixUntilNow(); }

bool SilentAudioBackend::startRecording(double seconds) {
    startMixing();
    // Catches up before the buffer is cleared, so sound from before this call does not get into
    // the recording.
    mixUntilNow();
    recordLimit_ = static_cast<std::size_t>(std::max(0.0, seconds) * mixer_->sampleRate()) * 2;
    recording_.clear();
    recording_.reserve(recordLimit_);
    return true;
}

double SilentAudioBackend::recordedSeconds() const {
    if (!mixer_ || recordLimit_ == 0) return 0.0;
    return static_cast<double>(recording_.size() / 2) / mixer_->sampleRate();
}

bool SilentAudioBackend::takeRecording(std::vector<float>& stereo, int& rate) {
    if (!mixer_ || recordLimit_ == 0) return false;
    // Catches up first, so the recording reaches the present moment and not just the last update.
    mixUntilNow();
    stereo = std::move(recording_);
    recording_.clear();
    recordLimit_ = 0;
    rate = mixer_->sampleRate();
    return true;
}

// ---- Module ----------------------------------------------------------------------------------------

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // A null backend means silence; makeMixer() relies on this when no device opens.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    currentAudio = this;
}

Audio::~Audio() {
    // Sources that outlive the module must not reach its backend.
    for (AudioSource* s : AudioSource::active().items())
        s->stop();
    // If a newer module has taken over, its pointer must stay.
    if (currentAudio == this) currentAudio = nullptr;
}

std::unique_ptr<Audio> Audio::makeMixer() {
    std::unique_ptr<AudioBackend> backend = DeviceBackend::open();
    if (!backend) log::warning("The game runs without sound");
    return std::make_unique<Audio>(std::move(backend));
}

std::unique_ptr<Audio> Audio::makeSilent() {
    return std::make_unique<Audio>(std::make_unique<SilentAudioBackend>());
}

Audio* Audio::current() { return currentAudio; }

AudioBackend& Audio::backend() {
    if (currentAudio) return *currentAudio->backend_;
    // Made on first use and shared by all calls while no module exists, so callers always get a
    // usable backend.
    static SilentAudioBackend fallback;
    return fallback;
}

float Audio::masterVolume() { return master; }

void Audio::setMasterVolume(float volume) {
    master = cleanVolume(volume);
    if (currentAudio) currentAudio->applyVolumes();  // at once, not at the end of the frame
}

float Audio::busVolume(AudioBus bus) { return buses[bus == AudioBus::Music ? 1 : 0]; }

void Audio::setBusVolume(AudioBus bus, float volume) {
    buses[bus == AudioBus::Music ? 1 : 0] = cleanVolume(volume);
    if (currentAudio) currentAudio->applyVolumes();
}

Random& Audio::random() {
    // A fixed seed, and one generator shared by all callers.
    static Random generator(0x5eed);
    return generator;
}

// Meant to run before a new voice of the cue starts. It clears the entries of voices that have
// ended, then stops at most one voice if the cap is reached. The lowest voice number is taken as
// the oldest: with a cap of 3 and voices 7, 9 and 12 sounding, 7 is stopped.
void Audio::makeRoomFor(const SoundCue& cue) {
    AudioBackend& out = backend();
    int sounding = 0;
    CueVoice* oldest = nullptr;
    for (CueVoice& entry : cueVoices) {
        if (entry.cue != &cue) continue;
        if (!out.isPlaying(entry.voice)) {
            entry = CueVoice{};
            continue;
        }
        ++sounding;
        if (!oldest || entry.voice < oldest->voice) oldest = &entry;
    }
    if (sounding >= cue.voices && oldest) {
        out.stop(oldest->voice);
        *oldest = CueVoice{};
    }
}

void Audio::noteVoice(const SoundCue& cue, int voice) {
    // A negative number is a start that failed, so it takes no entry.
    if (voice < 0) return;
    // A free entry, else the next one round (its voice is long over by then).
    auto free = std::find_if(cueVoices.begin(), cueVoices.end(), [](const CueVoice& e) { return !e.cue; });
    // The round-robin index moves only when the table is full. The overwritten voice is not
    // stopped; it just no longer counts towards its cue's cap.
    CueVoice& entry = free != cueVoices.end() ? *free : cueVoices[nextCueVoice++ % cueVoices.size()];
    entry = CueVoice{&cue, voice};
}

// Sends each source's effective volume to its sounding voices, so a master or bus change reaches
// sounds that have already started.
void Audio::applyVolumes() {
    for (AudioSource* s : AudioSource::active().items())
        for (const AudioSource::Voice& v : s->voices())
            if (v.id >= 0) backend_->setVolume(v.id, s->effectiveVolume(v.volumeScale));
}

void Audio::onFrameEnd() {
    // Volumes go first, because the silent backend mixes the elapsed time in update() and should
    // use the new ones.
    applyVolumes();
    backend_->update();
}

// ---- Recording -------------------------------------------------------------------------------------

bool writeWavFile(const std::string& file, const std::vector<float>& stereo, int rate) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Bytes are put out lowest first by shifting, as WAV requires, whatever the byte order of the
    // machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    // Each float becomes two bytes. One second at 48000 Hz is 96000 floats, so 192000 data bytes
    // and a RIFF size of 192036; the 36 are the header bytes that follow the size field.
    const auto dataBytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // integer samples
    u16(2);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: a frame is two samples of two bytes, so 4.
    u32(static_cast<std::uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Clamped before scaling, as a louder sample would not fit in 16 bits: 1.5 is written as
    // 32767, and -1 as -32767.
    for (float s : stereo)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

}  // namespace engine
