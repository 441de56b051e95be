#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Audio* currentAudio = nullptr;
float master = 1.0f;

double realNow() { return Engine::exists() ? Engine::current().time().realTime() : 0.0; }

// ---- SDL2_mixer ----------------------------------------------------------------------------------

class MixerBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    static std::unique_ptr<MixerBackend> open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::warning("No sound: the audio system cannot start: {}", SDL_GetError());
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log::warning("No sound: the sound device cannot be opened: {}", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kChannels);
        return std::unique_ptr<MixerBackend>(new MixerBackend());
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int play(const AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk) return -1;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            if (channel >= 0) Mix_HaltChannel(channel);
            log::warning("The sound \"{}\" was dropped: every channel is busy", clip.name());
            return -1;
        }
        Mix_Volume(channel, toMixerVolume(volume));
        ++serial_[channel];
        return channel + kChannels * serial_[channel];
    }
    void stop(int voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
    }
    void pause(int voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Pause(c);
    }
    void resume(int voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_Resume(c);
    }
    bool isPlaying(int voice) const override {
        int c = channelOf(voice);
        return c >= 0 && Mix_Playing(c) != 0;
    }
    void setVolume(int voice, float volume) override {
        if (int c = channelOf(voice); c >= 0) Mix_Volume(c, toMixerVolume(volume));
    }
    const char* name() const override { return "mixer"; }

private:
    MixerBackend() = default;

    static int toMixerVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

    // The channel of a voice that still owns it (a later voice may have taken the channel over).
    int channelOf(int voice) const {
        if (voice < 0) return -1;
        int c = voice % kChannels;
        return voice / kChannels == serial_[c] ? c : -1;
    }

    Mix_Chunk* chunkOf(const AudioClip& clip) {
        if (auto* chunk = static_cast<Mix_Chunk*>(clip.backendData())) return chunk;
        if (clip.bytes().empty()) return nullptr;  // a silent placeholder
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            log::error("The sound \"{}\" cannot be decoded: {}", clip.name(), Mix_GetError());
            return nullptr;
        }
        clip.setBackendData(
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); }));
        return chunk;
    }

    int serial_[kChannels] = {};
};

}  // namespace

// ---- Silent backend --------------------------------------------------------------------------------

const SilentAudioBackend::Voice* SilentAudioBackend::find(int id) const {
    if (id < 0) return nullptr;
    const Voice& v = voices_[id % kVoices];
    return v.id == id ? &v : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::find(int id) {
    return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->find(id));
}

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

int SilentAudioBackend::play(const AudioClip& clip, bool loop, float volume) {
    // The slot of the next id, unless it still sounds: then the first free one.
    int slot = -1;
    for (int tries = 0; tries < kVoices; ++tries) {
        int candidate = (nextId_ + tries) % kVoices;
        if (ended(voices_[candidate])) {
            slot = candidate;
            nextId_ += tries;
            break;
        }
    }
    if (slot < 0) {
        log::warning("The sound \"{}\" was dropped: every channel is busy", clip.name());
        return -1;
    }
    // Field by field, so the name's memory is reused (sounds start often in play).
    Voice& v = voices_[slot];
    v.id = nextId_++;
    v.clip.assign(clip.name());
    v.length = clip.length();
    v.start = realNow();
    v.pausedAt = -1.0;
    v.pausedFor = 0.0;
    v.loop = loop;
    v.volume = volume;
    auto it =
        std::find_if(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == clip.name(); });
    if (it == counts_.end())
        counts_.emplace_back(clip.name(), 1);
    else
        ++it->second;
    return v.id;
}

void SilentAudioBackend::stop(int voice) {
    if (Voice* v = find(voice)) v->id = -1;
}

void SilentAudioBackend::pause(int voice) {
    if (Voice* v = find(voice); v && !ended(*v) && v->pausedAt < 0.0) v->pausedAt = realNow();
}

void SilentAudioBackend::resume(int voice) {
    if (Voice* v = find(voice); v && v->pausedAt >= 0.0) {
        v->pausedFor += realNow() - v->pausedAt;
        v->pausedAt = -1.0;
    }
}

bool SilentAudioBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && !ended(*v);
}

void SilentAudioBackend::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

std::vector<SilentAudioBackend::VoiceInfo> SilentAudioBackend::playingVoices() const {
    std::vector<const Voice*> live;
    for (const Voice& v : voices_)
        if (!ended(v)) live.push_back(&v);
    std::sort(live.begin(), live.end(), [](const Voice* a, const Voice* b) { return a->id < b->id; });
    std::vector<VoiceInfo> out;
    for (const Voice* v : live)
        out.push_back({v->clip, v->loop, v->pausedAt >= 0.0, v->volume});
    return out;
}

int SilentAudioBackend::playCount(const std::string& clip) const {
    for (const auto& [name, count] : counts_)
        if (name == clip) return count;
    return 0;
}

// ---- Module ----------------------------------------------------------------------------------------

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    currentAudio = this;
}

Audio::~Audio() {
    // Sources that outlive the module must not reach its backend.
    for (AudioSource* s : AudioSource::active().items())
        s->stop();
    if (currentAudio == this) currentAudio = nullptr;
}

std::unique_ptr<Audio> Audio::makeMixer() {
    std::unique_ptr<AudioBackend> backend = MixerBackend::open();
    if (!backend) log::warning("The game runs without sound");
    return std::make_unique<Audio>(std::move(backend));
}

std::unique_ptr<Audio> Audio::makeSilent() {
    return std::make_unique<Audio>(std::make_unique<SilentAudioBackend>());
}

Audio* Audio::current() { return currentAudio; }

AudioBackend& Audio::backend() {
    if (currentAudio) return *currentAudio->backend_;
    static SilentAudioBackend fallback;
    return fallback;
}

float Audio::masterVolume() { return master; }

void Audio::setMasterVolume(float volume) {
    master = std::isfinite(volume) ? clamp01(volume) : 1.0f;
    if (currentAudio) currentAudio->onFrameEnd();  // at once, not at the end of the frame
}

void Audio::onFrameEnd() {
    for (AudioSource* s : AudioSource::active().items())
        for (const AudioSource::Voice& v : s->voices())
            if (v.id >= 0) backend_->setVolume(v.id, s->effectiveVolume(v.volumeScale));
}

}  // namespace engine
