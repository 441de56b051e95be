/*
 * Turns line-based text into effect specs, and a spec into samples. parseEffects splits each line
 * into words: an effect line opens a spec, and later drive, echo and layer lines fill in the one
 * opened last. renderEffect takes one spec and a variant number, picks values inside the ranges,
 * adds the layers one after another into a shared mono buffer, then runs echo, drive and a
 * high-pass over the mix in that order. Syntax errors travel as exceptions between the helpers and
 * come out of parseEffects as a message and a false result.
 */
#include "Effects.h"

#include "Dsp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sound {

namespace {

// Carries only the reason; parseEffects catches it and puts the file and line in front, so helpers
// need not know where they are.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A comment starts with '#' at the start of a word (inside a word it is a sharp: f#5).
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

// The whole word must be consumed, so "0.5s" fails (3 of 4 characters used), as does the empty
// half of "100~". The finite check is needed because std::stod accepts "inf" and "nan".
double parseNumber(const std::string& s) {
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != s.size() || !std::isfinite(v)) throw ParseError("\"" + s + "\" is not a number");
    return v;
}

// A plain number becomes a range of zero width. Only the first '~' splits: "1~2~3" leaves "2~3"
// for parseNumber, which rejects it.
Range parseRange(const std::string& s) {
    auto tilde = s.find('~');
    if (tilde == std::string::npos) {
        double v = parseNumber(s);
        return {v, v};
    }
    return {parseNumber(s.substr(0, tilde)), parseNumber(s.substr(tilde + 1))};
}

// "400~500>100" gives start 400 to 500, end 100 to 100, and sweeps set. Without an arrow, substr
// takes the whole word and the end copies the start.
Param parseParam(const std::string& s) {
    Param p;
    auto arrow = s.find('>');
    p.start = parseRange(s.substr(0, arrow));
    p.end = p.start;
    if (arrow != std::string::npos) {
        p.end = parseRange(s.substr(arrow + 1));
        p.sweeps = true;
    }
    return p;
}

// Doubles as the check on the layer kind. A kind added here also needs its own branch in
// renderEffect, where the last branch handles whatever is not pluck, tone or fm as noise. The
// returned reference stays valid because the table is static.
const std::vector<std::string>& layerKeys(const std::string& kind) {
    static const std::map<std::string, std::vector<std::string>> keys{
        {"tone", {"freq", "time", "attack", "decay", "gain", "delay"}},
        {"noise", {"cutoff", "q", "time", "attack", "decay", "gain", "delay"}},
        {"fm", {"freq", "ratio", "index", "time", "attack", "decay", "gain", "delay"}},
        {"pluck", {"freq", "damping", "brightness", "time", "gain", "delay"}},
    };
    auto it = keys.find(kind);
    if (it == keys.end()) throw ParseError("unknown layer \"" + kind + "\" (tone, noise, fm, pluck)");
    return it->second;
}

}  // namespace

// New effects are appended to `out`, and the name check covers those already there. On failure the
// effects read so far stay in `out`.
bool parseEffects(const std::string& text, const std::string& file, std::vector<EffectSpec>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            // Counted before blank and comment lines are skipped, so the number in a message
            // matches the line in the text.
            ++number;
            line = withoutComment(line);
            std::istringstream ws(line);
            std::vector<std::string> w;
            for (std::string s; ws >> s;)
                w.push_back(s);
            if (w.empty()) continue;
            if (w[0] == "effect") {
                if (w.size() < 2) throw ParseError("effect NAME [variants=N]");
                // The name has to be unique because it forms the output file name and seeds the
                // random draws.
                for (const EffectSpec& e : out)
                    if (e.name == w[1]) throw ParseError("a second effect named \"" + w[1] + "\"");
                EffectSpec e;
                e.name = w[1];
                for (std::size_t i = 2; i < w.size(); ++i) {
                    // rfind with position 0 is a prefix test; the 9 below is the length of
                    // "variants=".
                    if (w[i].rfind("variants=", 0) != 0) throw ParseError("\"" + w[i] + "\": expected variants=N");
                    e.variants = static_cast<int>(parseNumber(w[i].substr(9)));
                    if (e.variants < 1 || e.variants > 12) throw ParseError("from 1 to 12 variants");
                }
                out.push_back(e);
                continue;
            }
            if (out.empty()) throw ParseError("\"" + w[0] + "\" before the first effect");
            // This reference points into `out` and holds only until the next push_back, so it is
            // taken afresh for each line.
            EffectSpec& e = out.back();
            if (w[0] == "drive") {
                if (w.size() != 2) throw ParseError("drive AMOUNT");
                e.drive = parseNumber(w[1]);
                continue;
            }
            if (w[0] == "echo") {
                if (w.size() != 3) throw ParseError("echo SECONDS FEEDBACK");
                e.echoDelay = parseNumber(w[1]);
                // Feedback below 1 makes each repeat weaker than the one before, so the echo dies
                // away.
                e.echoFeedback = std::clamp(parseNumber(w[2]), 0.0, 0.8);
                continue;
            }
            Layer layer;
            layer.kind = w[0];
            const auto& keys = layerKeys(layer.kind);
            for (std::size_t i = 1; i < w.size(); ++i) {
                auto eq = w[i].find('=');
                if (eq == std::string::npos) throw ParseError("\"" + w[i] + "\": expected key=value");
                std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
                // These take words rather than numbers, so they are stored before the key check
                // and never reach parseNumber.
                if (key == "wave" || key == "filter" || key == "color") {
                    layer.words[key] = value;
                    continue;
                }
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    throw ParseError("a " + layer.kind + " layer has no \"" + key + "\"");
                // A key given twice on one line keeps its last value.
                layer.params[key] = parseParam(value);
            }
            if (!layer.params.count("time")) throw ParseError("every layer needs time=SECONDS");
            e.layers.push_back(layer);
        }
        // Can only be checked once the text is read, since layers follow their effect line.
        for (const EffectSpec& e : out)
            if (e.layers.empty()) throw ParseError("the effect \"" + e.name + "\" has no layer");
    } catch (const ParseError& e) {
        error = file + ":" + std::to_string(number) + ": " + e.what();
        return false;
    }
    return true;
}

// Variant 0 of three becomes NAME_1.wav: the index counts from 0, the file name from 1.
std::string effectFileName(const EffectSpec& effect, int variant) {
    return effect.variants == 1 ? effect.name + ".wav" : effect.name + "_" + std::to_string(variant + 1) + ".wav";
}

Sound renderEffect(const EffectSpec& effect, int variant) {
    // Each variant draws its values from its own seed, so adding a variant changes no other.
    std::uint32_t seed = 2166136261u;
    // Mixes the name into the seed byte by byte, so the same name gives the same sound on every
    // run. Unsigned arithmetic wraps, which is intended here.
    for (char c : effect.name)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // `pick` chooses parameter values and `noise` feeds the samples. Keeping them apart means a
    // longer layer, which uses more noise, does not shift the values picked for the layers after
    // it.
    Noise pick(seed + 7919u * static_cast<std::uint32_t>(variant + 1));
    Noise noise(seed ^ 0x9e3779b9u ^ static_cast<std::uint32_t>(variant));

    Sound out;
    out.channels = 1;
    for (const Layer& layer : effect.layers) {
        struct Value {
            double a, b;
            bool sweeps;
        };
        // A key that is present draws twice, even when it does not sweep; a missing key draws
        // nothing. For a plain "a~b" the second draw differs from the first, so `b` must be
        // ignored unless `sweeps` is set.
        auto value = [&](const char* key, double fallback) {
            auto it = layer.params.find(key);
            if (it == layer.params.end()) return Value{fallback, fallback, false};
            const Param& p = it->second;
            return Value{pick.range(p.start.lo, p.start.hi), pick.range(p.end.lo, p.end.hi), p.sweeps};
        };
        auto word = [&](const char* key, const char* fallback) {
            auto it = layer.words.find(key);
            return it == layer.words.end() ? std::string(fallback) : it->second;
        };
        // The order of these calls is the order of the random draws, so rearranging them changes
        // how existing effects sound. Only `a` is used from these five, so a sweep written on them
        // has no effect.
        const Value time = value("time", 0.1), delay = value("delay", 0), attack = value("attack", 0.002),
                    decay = value("decay", 0), gain = value("gain", 1);
        const double seconds = std::max(time.a, 0.001);
        const auto n = static_cast<std::size_t>(seconds * kRate);
        const auto start = static_cast<std::size_t>(std::max(delay.a, 0.0) * kRate);
        // The buffer grows to the latest layer end, so layers may overlap or start late in any
        // order.
        if (out.samples.size() < start + n) out.samples.resize(start + n, 0.0f);
        // Exponential sweeps for frequencies, straight ones for the rest.
        auto along = [&](const Value& v, double t, bool exponential) {
            if (!v.sweeps) return v.a;
            // Halfway through 200>800 the exponential path gives 400, an equal musical step each
            // way, where the straight one gives 500. A ratio needs two positive ends, otherwise
            // the straight path is used.
            double u = std::clamp(t / seconds, 0.0, 1.0);
            if (exponential && v.a > 0 && v.b > 0) return v.a * std::pow(v.b / v.a, u);
            return v.a + (v.b - v.a) * u;
        };
        auto envelope = [&](double t) {
            // The lower bound keeps the attack division away from zero. After the attack the level
            // falls to about 37 % per `decay` seconds, or holds at 1 when decay is 0. The last 4
            // ms fade to silence so the cut does not click: 2 ms before the end the factor is 0.5.
            double a = std::max(attack.a, 1e-4);
            double level = t < a ? t / a : (decay.a > 0 ? std::exp(-(t - a) / decay.a) : 1.0);
            double fade = std::clamp((seconds - t) / 0.004, 0.0, 1.0);
            return level * fade;
        };
        std::vector<float> sound(n);
        if (layer.kind == "pluck") {
            const Value freq = value("freq", 220), damping = value("damping", 0.995), bright = value("brightness", 0.6);
            sound = pluck(freq.a, seconds, damping.a, bright.a, noise);
            for (std::size_t i = 0; i < n; ++i)
                sound[i] *= static_cast<float>(std::clamp((seconds - i / double(kRate)) / 0.004, 0.0, 1.0));
        } else if (layer.kind == "tone") {
            const Value freq = value("freq", 440);
            const std::string wave = word("wave", "sine");
            double phase = 0;
            for (std::size_t i = 0; i < n; ++i) {
                double t = static_cast<double>(i) / kRate;
                double step = along(freq, t, true) / kRate;
                // Phase is summed step by step because the frequency may change per sample;
                // computing it as frequency times time would jump during a sweep. Wrapping keeps
                // it in 0 to 1, which the triangle formula relies on: -1 at 0, 1 at 0.5, and back
                // to -1.
                phase += step;
                phase -= std::floor(phase);
                double v = wave == "square" ? square(phase, step)
                         : wave == "saw"    ? saw(phase, step)
                         : wave == "triangle" ? 1.0 - 4.0 * std::fabs(phase - 0.5)
                                              : std::sin(2 * kPi * phase);
                sound[i] = static_cast<float>(v * envelope(t));
            }
        } else if (layer.kind == "fm") {
            const Value freq = value("freq", 440), ratio = value("ratio", 1), index = value("index", 1);
            double pc = 0, pm = 0;
            for (std::size_t i = 0; i < n; ++i) {
                double t = static_cast<double>(i) / kRate;
                double f = along(freq, t, true);
                pc += f / kRate;
                // The modulator follows the swept carrier frequency, so their ratio, and with it
                // the timbre, stays fixed while the pitch moves.
                pm += f * ratio.a / kRate;
                sound[i] = static_cast<float>(std::sin(2 * kPi * pc + along(index, t, false) * std::sin(2 * kPi * pm)) * envelope(t));
            }
        } else {  // noise
            const Value cutoff = value("cutoff", 2000), q = value("q", 0.7);
            const std::string filter = word("filter", "lowpass"), color = word("color", "white");
            const Biquad::Kind kind = filter == "highpass" ? Biquad::Kind::HighPass
                                    : filter == "bandpass" ? Biquad::Kind::BandPass
                                                           : Biquad::Kind::LowPass;
            Biquad f;
            double brown = 0, pinkState = 0;
            for (std::size_t i = 0; i < n; ++i) {
                double t = static_cast<double>(i) / kRate;
                // The cutoff is refreshed only every 32 samples to save recomputing coefficients.
                // Sample 0 is included, so the filter is set before its first use.
                if (i % 32 == 0) f.set(kind, along(cutoff, t, true), q.a);
                double x = noise.white();
                // Brown is a running sum of small steps, clamped so it cannot wander off; pink is
                // a milder smoothing that keeps 0.8 of its last value. Both favour low frequencies
                // over the white input.
                if (color == "brown") x = brown = std::clamp(brown + 0.08 * x, -1.0, 1.0);
                else if (color == "pink") x = pinkState = 0.8 * pinkState + 0.45 * x;
                sound[i] = static_cast<float>(f.process(static_cast<float>(x)) * envelope(t));
            }
        }
        for (std::size_t i = 0; i < n && i < sound.size(); ++i)
            out.samples[start + i] += static_cast<float>(sound[i] * gain.a);
    }
    if (effect.echoDelay > 0) {
        const auto d = static_cast<std::size_t>(effect.echoDelay * kRate);
        // Room for four repeats after the dry sound ends.
        const std::size_t tail = static_cast<std::size_t>(d * 4);
        out.samples.resize(out.samples.size() + tail, 0.0f);
        // Runs forwards in place, so it reads samples that already hold echoes: with feedback 0.5
        // a click returns at 0.5, 0.25, 0.125 and so on. A separate source buffer would give one
        // repeat only.
        for (std::size_t i = d; i < out.samples.size(); ++i)
            out.samples[i] += static_cast<float>(out.samples[i - d] * effect.echoFeedback);
    }
    // Dividing by tanh(1 + drive) maps full scale to full scale while lifting quieter samples:
    // with drive 1, an input of 0.5 becomes about 0.79.
    if (effect.drive > 0)
        for (float& v : out.samples)
            v = static_cast<float>(std::tanh(v * (1 + effect.drive)) / std::tanh(1 + effect.drive));
    // No offset and no rumble below what a speaker plays.
    Biquad highPass;
    // Comes after the drive, because bending an uneven wave can itself shift its mean.
    highPass.set(Biquad::Kind::HighPass, 30, 0.7);
    for (float& v : out.samples)
        v = highPass.process(v);
    return out;
}

}  // namespace sound
