/*
 * Turns the text table of sound cues into a SoundBank and picks a variant, loudness and pitch for
 * each play. Parsing gathers the words of a cue over its lines, and readCue builds the cue once
 * they are complete. The helpers report bad input by throwing CueError, which parse catches and
 * turns into a message with file and line, so one bad cue refuses the whole table. The shared bank
 * falls back to an empty one instead.
 */
#include "engine/audio/SoundCue.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

SoundCue::Pick SoundCue::pick(float strength, Random& random) const {
    Pick p;
    if (variants.empty()) return p;
    int n = static_cast<int>(variants.size());
    int index = random.intExclusive(0, n);
    // On a repeat, moves on by 1 to n - 1 places, which cannot come back to the same variant: with
    // three variants and index 1 drawn twice, the result is 2 or 0. A single variant has to
    // repeat.
    if (n > 1 && index == last_) index = (index + 1 + random.intExclusive(0, n - 1)) % n;
    last_ = index;
    // Points into the cue's own list, so the pick is good only while the cue lives and its
    // variants stay unchanged.
    p.clip = &variants[static_cast<std::size_t>(index)];
    const float s = std::clamp(std::isfinite(strength) ? strength : 1.0f, 0.0f, 1.0f);
    // With softest 0.45 and strength 0.5 the level is 0.45 + 0.55 * 0.5 = 0.725; a volume of 0.9
    // then gives about 0.65 before the spread.
    const float level = softest + (1.0f - softest) * s;
    const float spread = 1.0f + random.floatInclusive(-volumeSpread, volumeSpread);
    p.volume = std::clamp(volume * level * spread, 0.0f, 1.0f);
    p.pitch = 1.0f + random.floatInclusive(-pitchSpread, pitchSpread);
    return p;
}

namespace {

// Carries the reason alone; parse knows the file and line and puts them in front.
struct CueError {
    std::string why;
};

float fraction(const std::string& key, const std::string& value, float max) {
    char* end = nullptr;
    float f = std::strtof(value.c_str(), &end);
    // The end check refuses trailing characters, as in "0.5x". The range is tested in the negative
    // so that NaN, which fails both comparisons, is refused as well.
    if (value.empty() || end != value.c_str() + value.size() || !(f >= 0.0f && f <= max))
        throw CueError{key + " is " + value + ": expected a number from 0 to " + fmt::format("{:g}", max)};
    return f;
}

// One cue from its name and its key=value words.
SoundCuePtr readCue(const std::string& name, const std::vector<std::string>& words) {
    auto cue = std::make_shared<SoundCue>();
    cue->name = name;
    for (const std::string& word : words) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) throw CueError{"\"" + word + "\": expected key=value"};
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "variants") {
            std::size_t start = 0;
            // The bound includes value.size() so that an empty value or a trailing comma still
            // yields one empty path, which is refused below instead of being passed over.
            while (start <= value.size()) {
                std::size_t comma = value.find(',', start);
                if (comma == std::string::npos) comma = value.size();
                const std::string path = value.substr(start, comma - start);
                AudioClipPtr clip = path.empty() ? nullptr : AudioClip::load(path);
                if (!clip) throw CueError{"the sound \"" + path + "\" cannot be used"};
                cue->variants.push_back(std::move(clip));
                start = comma + 1;
            }
        } else if (key == "volume") {
            cue->volume = fraction(key, value, 1.0f);
        } else if (key == "softest") {
            cue->softest = fraction(key, value, 1.0f);
        } else if (key == "volumeSpread") {
            cue->volumeSpread = fraction(key, value, 0.5f);
        } else if (key == "pitchSpread") {
            cue->pitchSpread = fraction(key, value, 0.5f);
        } else if (key == "voices") {
            const float v = fraction(key, value, static_cast<float>(SoundBank::kMaxVoicesPerCue));
            // fraction has already limited the value to 0..16; this refuses what is left over,
            // such as 0 or 2.5, before the cast would cut it down.
            if (v < 1.0f || v != std::floor(v))
                throw CueError{"voices is " + value + ": expected a whole number from 1 to " +
                               std::to_string(SoundBank::kMaxVoicesPerCue)};
            cue->voices = static_cast<int>(v);
        } else {
            throw CueError{"unknown key \"" + key + "\""};
        }
    }
    if (cue->variants.empty()) throw CueError{"the cue \"" + name + "\" names no variants"};
    return cue;
}

// The casts to unsigned char matter: std::isspace is undefined for negative values, which bytes
// beyond ASCII can have as plain char. A carriage return counts as space, so Windows line ends do
// no harm.
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

std::shared_ptr<SoundBank> SoundBank::parse(std::string_view text, const std::string& file, std::string& error) {
    auto bank = std::make_shared<SoundBank>();
    std::string name;
    std::vector<std::string> words;
    int line = 0, cueLine = 0;
    // Builds the cue gathered so far. It can run only when the next cue begins or the text ends,
    // as any indented line may still add words. Clearing the name makes a further call do nothing.
    auto finish = [&] {
        if (name.empty()) return;
        if (bank->find(name)) throw CueError{"a second cue named \"" + name + "\""};
        bank->cues_.push_back(readCue(name, words));
        name.clear();
        words.clear();
    };
    try {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(at, end - at);
            at = end + 1;
            ++line;
            if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
            std::vector<std::string> lineWords = wordsOf(raw);
            if (lineWords.empty()) continue;
            // The line has at least one word here, so raw is not empty and front() is valid.
            const bool goesOn = std::isspace(static_cast<unsigned char>(raw.front())) != 0;
            if (goesOn) {
                if (name.empty()) throw CueError{"an indented line before the first cue"};
                words.insert(words.end(), lineWords.begin(), lineWords.end());
                continue;
            }
            // The previous cue is finished before cueLine moves on, so its errors carry its own
            // line number.
            finish();
            cueLine = line;
            name = lineWords.front();
            words.assign(lineWords.begin() + 1, lineWords.end());
        }
        cueLine = cueLine ? cueLine : line;
        finish();
    } catch (const CueError& e) {
        // An error in a cue names the line the cue starts on, even when the bad word is on an
        // indented line below. Before the first cue cueLine is 0, and the current line is used.
        error = file + ":" + std::to_string(cueLine ? cueLine : line) + ": " + e.why;
        return nullptr;
    }
    return bank;
}

std::shared_ptr<SoundBank> SoundBank::load(const std::string& file, std::string& error) {
    std::string text;
    if (!Assets::readText(file, text)) {
        error = file + ": cannot be read";
        return nullptr;
    }
    return parse(text, file, error);
}

const SoundBank& SoundBank::shared() {
    static std::shared_ptr<SoundBank> bank;
    static std::string loadedFrom;
    const std::string file = Assets::path(kFile);
    // loadedFrom is set even when loading fails, and the empty bank takes the place of the table,
    // so a bad file is not read and logged again on each call. A change of path replaces the bank
    // and ends references returned earlier; cues held by SoundCuePtr live on.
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
