/*
 * Mixes sound in blocks of fixed size: mix hands out the current block piece by piece, and
 * mixBlock makes the next one by summing the voices that are sounding and not paused, then running
 * the limiter. A voice's slot can be taken again once it stops sounding, while its clip and reader
 * stay held until releaseEnded or a new start replaces them. Ids, not slots, are what callers
 * hold, so a stale id finds nothing.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The floor of 8000 keeps the division by rate_ in start well away from zero. The limiter reads
// rate_, so rate_ must stay declared before it.
Mixer::Mixer(int sampleRate) : rate_(std::max(sampleRate, 8000)), limiter_(rate_) {}

Mixer::Voice* Mixer::find(int id) {
    return const_cast<Voice*>(static_cast<const Mixer*>(this)->find(id));
}

const Mixer::Voice* Mixer::find(int id) const {
    if (id < 0) return nullptr;
    // The remainder gives back the slot that start put into the id: slot 3 with serial 2 is 3 + 64
    // * 2 = 131, and 131 % 64 is 3. The full id must match too, or an old id would reach the
    // slot's newer voice.
    const Voice& v = voices_[static_cast<std::size_t>(id % kVoices)];
    return v.id == id ? &v : nullptr;
}

int Mixer::start(const AudioClipPtr& clip, bool loop, float volume, float pitch) {
    if (!clip || !clip->prepare()) return -1;
    if (clip->bytes().empty()) return -1;  // a silent placeholder: nothing to mix
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
    if (free == voices_.end()) {
        log::warning("The sound \"{}\" was dropped: every voice is busy", clip->name());
        return -1;
    }
    Voice& v = *free;
    if (!v.reader.open(*clip)) {
        log::error("The sound \"{}\" cannot be played: its stream cannot be opened", clip->name());
        return -1;
    }
    const int slot = static_cast<int>(free - voices_.begin());
    v.id = slot + kVoices * nextSerial_++;
    v.clip = clip;
    v.loop = loop;
    v.paused = false;
    v.fading = false;
    v.ended = false;
    v.sourceDone = false;
    v.gain = v.target = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    const float speed = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
    // A 22050 Hz clip on a 44100 Hz mixer at pitch 2 gives 0.5 * 2 = 1 source frame per output
    // frame.
    v.step = static_cast<double>(v.reader.sampleRate()) / rate_ * speed;
    v.position = 0.0;
    v.buffered = v.reader.read(v.buffer.data(), kReadFrames + 1);
    v.sounding = v.buffered > 0;
    if (!v.sounding) {
        v.id = -1;
        v.reader.close();
        v.clip.reset();
        return -1;
    }
    return v.id;
}

void Mixer::stop(int voice) {
    Voice* v = find(voice);
    if (!v) return;
    // Dropping the id first makes isPlaying false at once and keeps later calls from pausing or
    // reviving the voice while it fades.
    v->id = -1;
    // mixBlock skips paused voices, so a fade would never advance and the slot would stay taken.
    if (v->paused) {
        v->sounding = false;
        v->ended = true;
        return;
    }
    v->fading = true;
    // From gain 1 the step is 64 / 220, about 0.29, so silence comes in the fourth block.
    v->fadeStep = std::max(v->gain, 1e-3f) * PeakLimiter::kBlockFrames / kFadeFrames;
}

void Mixer::pause(int voice) {
    if (Voice* v = find(voice)) v->paused = true;
}

void Mixer::resume(int voice) {
    if (Voice* v = find(voice)) v->paused = false;
}

void Mixer::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->target = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

bool Mixer::isPlaying(int voice) const {
    const Voice* v = find(voice);
    return v && v->sounding;
}

int Mixer::liveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sounding; }));
}

void Mixer::releaseEnded() {
    for (Voice& v : voices_)
        if (v.ended) {
            v.reader.close();
            v.clip.reset();
            v.ended = false;
        }
}

// Moves the last buffered frame to the front and reads the next frames behind it; a looping voice
// goes on from its first frame without a gap.
bool Mixer::refill(Voice& v) {
    const int last = v.buffered - 1;
    v.buffer[0] = v.buffer[2 * last];
    v.buffer[1] = v.buffer[2 * last + 1];
    // Positions count from the buffer's start, so they shift with the kept frame: with 257 frames
    // buffered, 256.4 becomes 0.4. The kept frame lets interpolation cross the join.
    v.position -= last;
    int n = v.reader.read(v.buffer.data() + 2, kReadFrames);
    if (n < kReadFrames && v.loop && v.reader.rewind()) n += v.reader.read(v.buffer.data() + 2 + 2 * n, kReadFrames - n);
    v.buffered = 1 + n;
    return n > 0;
}

void Mixer::mixVoice(Voice& v, float* block, int frames) {
    if (v.fading) v.target = std::max(0.0f, v.gain - v.fadeStep);
    const float start = v.gain;
    const float end = v.target;
    for (int f = 0; f < frames; ++f) {
        auto i = static_cast<int>(v.position);
        // A loop, because a fast voice may step beyond a short refill and need another.
        while (i + 1 >= v.buffered && !v.sourceDone) {
            if (!refill(v)) v.sourceDone = true;
            i = static_cast<int>(v.position);
        }
        if (i + 1 >= v.buffered) {  // past the last frame: the sound is over
            v.sounding = false;
            v.ended = true;
            v.id = -1;
            break;
        }
        const float t = static_cast<float>(v.position - i);
        // Using f + 1 makes the last frame land exactly on the target, where the next block's ramp
        // begins.
        const float g = start + (end - start) * static_cast<float>(f + 1) / frames;
        const float* a = v.buffer.data() + 2 * i;
        block[2 * f] += g * (a[0] + (a[2] - a[0]) * t);
        block[2 * f + 1] += g * (a[1] + (a[3] - a[1]) * t);
        v.position += v.step;
    }
    v.gain = end;
    if (v.fading && v.gain <= 0.0f) {
        v.sounding = false;
        v.ended = true;
    }
}

void Mixer::mixBlock() {
    block_.fill(0.0f);
    for (Voice& v : voices_)
        if (v.sounding && !v.paused) mixVoice(v, block_.data(), PeakLimiter::kBlockFrames);
    // Runs even when no voice sounds, since the limiter still holds the previous block and must
    // let it out.
    limiter_.process(block_.data());
    blockUsed_ = 0;
}

void Mixer::mix(float* stereo, int frames) {
    while (frames > 0) {
        if (blockUsed_ >= PeakLimiter::kBlockFrames) mixBlock();
        const int n = std::min(frames, PeakLimiter::kBlockFrames - blockUsed_);
        std::copy_n(block_.data() + 2 * blockUsed_, 2 * n, stereo);
        stereo += 2 * n;
        frames -= n;
        blockUsed_ += n;
    }
}

}  // namespace engine
