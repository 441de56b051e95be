#pragma once
// A named sound with variety: several recorded variants, one picked at random each time (never the
// same one twice running when there are others), with a slight spread of pitch and loudness, and
// louder for a stronger blow. A cap on how many of its voices sound at once keeps a burst clear;
// the oldest gives way to the newest.
//
// The game's cues live in one table, assets/sounds/cues.txt: a cue per line (an indented line goes
// on with the cue above it; '#' starts a comment):
//
//   blow_fist  variants=sounds/fx/blow_fist_1.wav,sounds/fx/blow_fist_2.wav
//              volume=0.9 softest=0.45 volumeSpread=0.1 pitchSpread=0.05 voices=3
//
// Only "variants" is required. Scene fields name a cue by its name ("blow_fist").

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Random;

struct SoundCue {
    std::string name;
    std::vector<AudioClipPtr> variants;
    float volume = 1.0f;        // loudness at full strength, 0..1
    float softest = 1.0f;       // loudness factor of the weakest blow (strength 0), 0..1
    float volumeSpread = 0.0f;  // each play is up to this fraction louder or softer
    float pitchSpread = 0.0f;   // each play is up to this fraction higher or lower
    int voices = 4;             // at most this many of its voices at once

    struct Pick {
        const AudioClipPtr* clip = nullptr;  // nullptr: no variant
        float volume = 0.0f;
        float pitch = 1.0f;
    };
    /// A variant with its loudness and pitch for a blow of `strength` (0..1).
    Pick pick(float strength, Random& random) const;

private:
    mutable int last_ = -1;  // the variant picked last
};

using SoundCuePtr = std::shared_ptr<const SoundCue>;

class SoundBank {
public:
    static constexpr const char* kFile = "sounds/cues.txt";
    static constexpr int kMaxVoicesPerCue = 16;

    /// The cues of kFile under the assets folder, read on first use (again when the folder
    /// changes); an unusable table is logged once and gives no cues.
    static const SoundBank& shared();
    /// Reads a cue table; nullptr and the reason ("FILE:LINE: why") in `error` when it cannot be
    /// used (a missing or unusable variant, a value out of range, an unknown key, a name twice).
    static std::shared_ptr<SoundBank> load(const std::string& file, std::string& error);
    static std::shared_ptr<SoundBank> parse(std::string_view text, const std::string& file, std::string& error);

    SoundCuePtr find(std::string_view name) const;
    const std::vector<SoundCuePtr>& cues() const { return cues_; }

private:
    std::vector<SoundCuePtr> cues_;
};

/// Scene files name a cue of the shared table ("blow_fist"; "" or null: none); an unknown name
/// refuses the load.
template <>
struct FieldCodec<SoundCuePtr> {
    static void read(const FieldValue& v, SoundCuePtr& out) {
        std::string name = v.isNull() ? std::string() : v.asString();
        out = name.empty() ? nullptr : SoundBank::shared().find(name);
        if (!name.empty() && !out)
            v.fail("the sound cue \"" + name + "\" is not in " + std::string(SoundBank::kFile));
    }
};

}  // namespace engine
