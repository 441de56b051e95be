#include "engine/audio/SoundCue.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoundCue::Pick SoundCue::pick(float strength, Random& random) const {
    Pick p;
    if (variants.empty()) return p;
    int n = static_cast<int>(variants.size());
    int index = random.intExclusive(0, n);
    if (n > 1 && index == last_) index = (index + 1 + random.intExclusive(0, n - 1)) % n;
    last_ = index;
    p.clip = &variants[static_cast<std::size_t>(index)];
    const float s = std::clamp(std::isfinite(strength) ? strength : 1.0f, 0.0f, 1.0f);
    const float level = softest + (1.0f - softest) * s;
    const float spread = 1.0f + random.floatInclusive(-volumeSpread, volumeSpread);
    p.volume = std::clamp(volume * level * spread, 0.0f, 1.0f);
    p.pitch = 1.0f + random.floatInclusive(-pitchSpread, pitchSpread);
    return p;
}

namespace {

float fraction(const json::Value& cue, const char* key, float fallback, float max) {
    if (!cue.has(key)) return fallback;
    json::Value v = cue.member(key);
    float f = v.asFloat();
    if (!(f >= 0.0f && f <= max)) v.fail("expected a number from 0 to " + std::to_string(max));
    return f;
}

SoundCuePtr readCue(const std::string& name, const json::Value& value) {
    value.expectObject();
    for (const auto& [key, member] : value.members())
        if (key != "variants" && key != "volume" && key != "softest" && key != "volumeSpread" &&
            key != "pitchSpread" && key != "voices")
            member.fail("unknown key \"" + key + "\"");
    auto cue = std::make_shared<SoundCue>();
    cue->name = name;
    json::Value variants = value.member("variants");
    if (!variants.isArray() || variants.size() == 0) variants.fail("expected a list of sound files");
    for (const json::Value& v : variants.elements()) {
        std::string path = v.asString();
        AudioClipPtr clip = AudioClip::load(path);
        if (!clip) v.fail("the sound \"" + path + "\" cannot be used");
        cue->variants.push_back(std::move(clip));
    }
    cue->volume = fraction(value, "volume", 1.0f, 1.0f);
    cue->softest = fraction(value, "softest", 1.0f, 1.0f);
    cue->volumeSpread = fraction(value, "volumeSpread", 0.0f, 0.5f);
    cue->pitchSpread = fraction(value, "pitchSpread", 0.0f, 0.5f);
    if (value.has("voices")) {
        json::Value v = value.member("voices");
        cue->voices = v.asInt();
        if (cue->voices < 1 || cue->voices > SoundBank::kMaxVoicesPerCue)
            v.fail("expected a voice count from 1 to " + std::to_string(SoundBank::kMaxVoicesPerCue));
    }
    return cue;
}

}  // namespace

std::shared_ptr<SoundBank> SoundBank::load(const std::string& file, std::string& error) {
    try {
        json::Document doc = json::parseFile(file, file);
        json::Value root = doc.root();
        root.expectObject();
        auto bank = std::make_shared<SoundBank>();
        for (const auto& [name, value] : root.members())
            if (name.empty() || name.front() != '_') bank->cues_.push_back(readCue(name, value));
        return bank;
    } catch (const json::Error& e) {
        error = e.what();
        return nullptr;
    }
}

const SoundBank& SoundBank::shared() {
    static std::shared_ptr<SoundBank> bank;
    static std::string loadedFrom;
    const std::string file = Assets::path(kFile);
    if (!bank || loadedFrom != file) {
        loadedFrom = file;
        std::string error;
        bank = load(file, error);
        if (!bank) {
            log::error("The sound cues cannot be used: {}", error);
            bank = std::make_shared<SoundBank>();
        }
    }
    return *bank;
}

SoundCuePtr SoundBank::find(std::string_view name) const {
    for (const SoundCuePtr& cue : cues_)
        if (cue->name == name) return cue;
    return nullptr;
}

}  // namespace engine
