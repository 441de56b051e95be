/*
 * Computes single notes and drum hits as mono sample vectors, with a table from names to voice
 * functions. Most instruments pass a per-sample lambda to shaped, which calls it in time order and
 * applies the envelope; the plucked ones go through plucked instead. Drums are built by mixing
 * decaying noise, pitch sweeps and a few hand-written loops. The caller's Noise is shared by
 * reference, so the order of notes and hits affects the random samples each one receives.
 */
#include "Instruments.h"

#include <algorithm>
#include <functional>
#include <map>

namespace sound {

namespace {

using NoteFn = std::function<std::vector<float>(double freq, double seconds, double vel, Noise& noise)>;

// Negative lengths count as zero, because converting a negative double to an unsigned size is
// undefined.
std::size_t frames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// A note from a per-sample function of (time, phase step) with an envelope.
std::vector<float> shaped(double seconds, const Envelope& env,
                          const std::function<double(double t, std::size_t i)>& voice) {
    // The extra 1.5 releases leave room for the tail: a release of 0.2 s adds 0.3 s. The envelope
    // still gets the held length, so it knows where the note is let go.
    std::vector<float> out(frames(seconds + env.release * 1.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Called exactly once per frame, in rising order. The voices depend on that, since their
        // lambdas advance phases and filters on each call.
        out[i] = static_cast<float>(voice(t, i) * env.at(t, seconds));
    }
    return out;
}

// Returns a factor around 1 for multiplying a frequency. It stays at 1 until `delay`, then deepens
// over 0.3 s: with depth 0.006 a 440 Hz note ends up swinging by about 2.6 Hz each way.
double vibrato(double t, double rate, double depth, double delay) {
    double fade = std::clamp((t - delay) / 0.3, 0.0, 1.0);
    return 1.0 + depth * fade * std::sin(2 * kPi * rate * t);
}

std::vector<float> flute(double f, double s, double vel, Noise& noise) {
    Envelope env{0.07, 0.3, 0.85, 0.18};
    double phase = 0;
    Biquad breath;
    breath.set(Biquad::Kind::BandPass, f * 2.0, 1.5);
    return shaped(s, env, [&](double t, std::size_t) {
        phase += f * vibrato(t, 5.2, 0.006, 0.18) / kRate;
        double p = 2 * kPi * phase;
        double tone = std::sin(p) + 0.22 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
        // The breath noise starts at a weight of 1.55, drops to about 0.79 after 50 ms and settles
        // at 0.35, so the onset is breathy and the held tone clearer. Its band follows the note at
        // twice the frequency.
        double chiff = std::exp(-t / 0.05);
        return vel * (0.75 * tone + breath.process(noise.white()) * (0.35 + 1.2 * chiff));
    });
}

// The string rings past the held time. For s = 0.5 it is generated for 1.7 s, the envelope treats
// it as held until 1.1 s, and the result is cut at 1.5 s.
std::vector<float> plucked(double f, double s, double vel, Noise& noise, double damping, double brightness,
                           double bodyFreq) {
    std::vector<float> ks = pluck(f, s + 1.2, damping, brightness, noise);
    Biquad body;
    body.set(Biquad::Kind::BandPass, bodyFreq, 0.8);
    Envelope env{0.001, 10.0, 1.0, 0.25};
    for (std::size_t i = 0; i < ks.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A band of the string's own sound is added back at 0.4 to suggest a resonating body. Its
        // frequency is fixed per instrument and does not follow the note.
        ks[i] = static_cast<float>(vel * (ks[i] + 0.4 * body.process(ks[i])) * env.at(t, s + 0.6));
    }
    // The min means resizing can only shorten, never pad.
    ks.resize(std::min(ks.size(), frames(s + 0.6 + 0.4)));
    return ks;
}

std::vector<float> fmBass(double f, double s, double vel, Noise&) {
    Envelope env{0.004, 0.25, 0.7, 0.07};
    double pc = 0, pm = 0;
    return shaped(s, env, [&](double t, std::size_t) {
        pm += f / kRate;
        // At full velocity the index falls from 3.2 towards 0.6, so the attack is bright and the
        // sustain is rounder; softer notes start duller.
        double index = 0.6 + 2.6 * std::exp(-t / 0.09) * vel;
        pc += f / kRate;
        double v = std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pm));
        // The second term sounds an octave below at half the carrier phase. That is why `pc` is
        // not wrapped to 0 to 1: each wrap would flip the sign of this term.
        return vel * (0.8 * v + 0.35 * std::sin(2 * kPi * pc * 0.5 + 0.0 * t));
    });
}

std::vector<float> subBass(double f, double s, double vel, Noise&) {
    Envelope env{0.008, 0.4, 0.8, 0.1};
    double p = 0;
    return shaped(s, env, [&](double, std::size_t) {
        p += f / kRate;
        // The tanh flattens the sine and adds odd harmonics. The peak is about 0.74 of the
        // velocity, since tanh(1.6) is about 0.92.
        return vel * std::tanh(1.6 * std::sin(2 * kPi * p)) * 0.8;
    });
}

std::vector<float> pickBass(double f, double s, double vel, Noise& noise) {
    return plucked(f, s, vel * 1.3, noise, 0.997, 0.35, 180.0);
}

std::vector<float> strings(double f, double s, double vel, Noise&) {
    Envelope env{0.45, 1.0, 0.9, 0.7};
    // The three saws start a third of a cycle apart, so they do not all jump together at the
    // onset. The slight detuning makes them beat: at 220 Hz the second drifts against the first at
    // about 0.9 Hz.
    double p[3] = {0, 0.33, 0.66};
    const double detune[3] = {1.0, 1.0041, 0.9962};
    SweepLowPass lp;
    return shaped(s, env, [&](double t, std::size_t) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            double step = f * detune[k] * vibrato(t, 4.5, 0.002, 0.3) / kRate;
            p[k] += step;
            // saw works on a phase within one cycle and also takes the step, so the phase is
            // wrapped after each advance.
            p[k] -= std::floor(p[k]);
            sum += saw(p[k], step);
        }
        return vel * 0.35 * lp.process(static_cast<float>(sum), 1400 + 900 * vel);
    });
}

std::vector<float> brass(double f, double s, double vel, Noise&) {
    Envelope env{0.04, 0.2, 0.8, 0.15};
    double p1 = 0, p2 = 0.5;
    SweepLowPass lp;
    return shaped(s, env, [&](double t, std::size_t) {
        double st1 = f / kRate, st2 = f * 1.003 / kRate;
        p1 += st1, p1 -= std::floor(p1);
        p2 += st2, p2 -= std::floor(p2);
        // The filter opens with the attack and then relaxes: at full velocity it goes from 500 Hz
        // to about 2900 Hz at 60 ms, then settles near 2060 Hz. Velocity scales only the part
        // above 500, so soft notes are duller as well as quieter.
        double cutoff = 500 + (2600 * vel) * std::min(1.0, t / 0.06) * (0.6 + 0.4 * std::exp(-t / 0.3));
        return vel * 0.5 * lp.process(static_cast<float>(saw(p1, st1) + saw(p2, st2)), cutoff, 0.3);
    });
}

std::vector<float> lead(double f, double s, double vel, Noise&) {
    Envelope env{0.01, 0.15, 0.75, 0.1};
    double p = 0;
    SweepLowPass lp;
    return shaped(s, env, [&](double t, std::size_t) {
        double step = f * vibrato(t, 5.5, 0.005, 0.25) / kRate;
        p += step, p -= std::floor(p);
        // The pulse width drifts between 0.22 and 0.42, which keeps a held note moving.
        double width = 0.32 + 0.1 * std::sin(2 * kPi * 0.7 * t);
        return vel * 0.42 * lp.process(static_cast<float>(square(p, step, width)), 3200 + 1500 * vel, 0.1);
    });
}

std::vector<float> bell(double f, double s, double vel, Noise&) {
    Envelope env{0.002, 1.1, 0.0, 0.8};
    double pc = 0, pm = 0;
    // Held for at least one second, so a short score note still rings out.
    return shaped(std::max(s, 1.0), env, [&](double t, std::size_t) {
        pc += f / kRate;
        // A ratio of 3.5 puts sidebands at 2.5 and 4.5 times the carrier, off the harmonic series,
        // which gives the metallic sound. As the index fades, a plain sine is left.
        pm += f * 3.5 / kRate;
        double index = 2.0 * std::exp(-t / 0.4);
        return vel * 0.55 * std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pm));
    });
}

std::vector<float> ePiano(double f, double s, double vel, Noise&) {
    Envelope env{0.002, 1.2, 0.25, 0.35};
    double pc = 0, pm = 0, pt = 0;
    return shaped(s, env, [&](double t, std::size_t) {
        pc += f / kRate;
        pm += f / kRate;
        pt += f * 13.0 / kRate;
        // Velocity sets the brightness too: the index starts at 1.8 for velocity 1 and at 1.1 for
        // 0.5. The short sine at 13 times the pitch adds the struck sound at the onset.
        double index = (0.4 + 1.4 * vel) * std::exp(-t / 0.35);
        double tine = 0.12 * std::exp(-t / 0.05) * std::sin(2 * kPi * pt);
        return vel * 0.6 * (std::sin(2 * kPi * pc + index * std::sin(2 * kPi * pm)) + tine);
    });
}

std::vector<float> organ(double f, double s, double vel, Noise&) {
    Envelope env{0.01, 0.2, 1.0, 0.08};
    double p = 0;
    return shaped(s, env, [&](double t, std::size_t) {
        p += f / kRate;
        double x = 2 * kPi * p;
        double tremolo = 1.0 + 0.12 * std::sin(2 * kPi * 6.0 * t);
        // The weights sum to 2.2, so with the tremolo at its highest the output stays below 0.74
        // of the velocity.
        return vel * 0.3 * tremolo * (std::sin(x) + 0.6 * std::sin(2 * x) + 0.4 * std::sin(3 * x) + 0.2 * std::sin(4 * x));
    });
}

std::vector<float> choir(double f, double s, double vel, Noise&) {
    Envelope env{0.35, 1.0, 0.9, 0.6};
    double p[2] = {0, 0.5};
    // The bands stay put whatever the note, as the resonances of a voice do; tying them to `f`
    // would lose the vowel. Each filter keeps its own state and gets the same input once per
    // sample.
    Biquad formants[3];
    formants[0].set(Biquad::Kind::BandPass, 750, 6);
    formants[1].set(Biquad::Kind::BandPass, 1150, 7);
    formants[2].set(Biquad::Kind::BandPass, 2800, 8);
    return shaped(s, env, [&](double t, std::size_t) {
        double sum = 0;
        for (int k = 0; k < 2; ++k) {
            double step = f * (k ? 1.005 : 0.997) * vibrato(t, 5.0 + k * 0.4, 0.007, 0.2) / kRate;
            p[k] += step, p[k] -= std::floor(p[k]);
            sum += saw(p[k], step);
        }
        float x = static_cast<float>(sum);
        return vel * (1.2 * formants[0].process(x) + 0.9 * formants[1].process(x) + 0.35 * formants[2].process(x));
    });
}

std::vector<float> koto(double f, double s, double vel, Noise& noise) {
    std::vector<float> v = plucked(f, s, vel, noise, 0.994, 0.8, 900.0);
    // The extra gain runs from 1.6 down to 1 over the first 300 samples, and the min guards notes
    // shorter than that.
    for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 300); ++i)
        v[i] *= static_cast<float>(1.0 + 0.6 * (1.0 - i / 300.0));  // a sharper pick
    return v;
}

std::vector<float> guitar(double f, double s, double vel, Noise& noise) {
    std::vector<float> v = plucked(f, s, vel, noise, 0.996, 0.55, 350.0);
    // Applied after velocity, so harder notes distort more as well as being louder.
    for (float& x : v)
        x = static_cast<float>(std::tanh(1.5 * x) / 1.2);
    return v;
}

// The single list of instruments: isInstrument, instrumentNames and renderNote read it, so a new
// voice needs only an entry here.
const std::map<std::string, NoteFn>& instruments() {
    static const std::map<std::string, NoteFn> table{
        {"flute", flute},   {"koto", koto},       {"guitar", guitar}, {"fmbass", fmBass}, {"subbass", subBass},
        {"pickbass", pickBass}, {"strings", strings}, {"brass", brass},   {"lead", lead},     {"bell", bell},
        {"epiano", ePiano}, {"organ", organ},     {"choir", choir},
    };
    return table;
}

// ---- Drums ---------------------------------------------------------------------------------------

std::vector<float> noiseHit(double seconds, double decay, Biquad::Kind kind, double freq, double q, Noise& noise) {
    std::vector<float> out(frames(seconds));
    Biquad filter;
    // The filter is fixed for the whole hit and only the level decays. `seconds` should span
    // several `decay` times or the end is cut audibly: the hat, 0.08 s with a decay of 0.018,
    // stops at about 1 %.
    filter.set(kind, freq, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(filter.process(noise.white()) * std::exp(-t / decay));
    }
    return out;
}

std::vector<float> toneSweep(double seconds, double from, double to, double sweep, double decay) {
    std::vector<float> out(frames(seconds));
    double p = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Glides from `from` to `to` with time constant `sweep`: the kick passes about 88 Hz after
        // 30 ms on its way from 160 to 46. The phase is summed because the frequency keeps
        // changing.
        double f = to + (from - to) * std::exp(-t / sweep);
        p += f / kRate;
        out[i] = static_cast<float>(std::sin(2 * kPi * p) * std::exp(-t / decay));
    }
    return out;
}

// Both sounds start at sample 0. `a` grows if `b` is longer, so the shorter one simply ends first.
void add(std::vector<float>& a, const std::vector<float>& b, double gain) {
    if (b.size() > a.size()) a.resize(b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] += static_cast<float>(b[i] * gain);
}

// Each name handled here must also stand in kDrums, which the name checks and messages use.
std::vector<float> drum(const std::string& piece, Noise& noise) {
    if (piece == "kick") {
        auto v = toneSweep(0.45, 160, 46, 0.03, 0.16);
        add(v, noiseHit(0.01, 0.002, Biquad::Kind::HighPass, 3000, 0.7, noise), 0.5);
        // Shapes tone and click together, so they are squeezed as one sound and stay within 1.
        for (float& x : v)
            x = static_cast<float>(std::tanh(1.4 * x));
        return v;
    }
    if (piece == "snare") {
        auto v = toneSweep(0.25, 240, 180, 0.02, 0.06);
        // The noise outlasts the 0.25 s tone, so add lengthens the vector to 0.3 s.
        add(v, noiseHit(0.3, 0.07, Biquad::Kind::HighPass, 1400, 0.7, noise), 0.9);
        return v;
    }
    if (piece == "hat") return noiseHit(0.08, 0.018, Biquad::Kind::HighPass, 7500, 0.7, noise);
    if (piece == "openhat") return noiseHit(0.4, 0.12, Biquad::Kind::HighPass, 6500, 0.7, noise);
    if (piece == "shaker") {
        auto v = noiseHit(0.12, 0.035, Biquad::Kind::BandPass, 6000, 1.2, noise);
        // A linear rise over the first 400 samples takes away the hard onset of the noise.
        for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 400); ++i)
            v[i] *= static_cast<float>(i / 400.0);
        return v;
    }
    if (piece == "clap") {
        std::vector<float> v(frames(0.3));
        for (int burst = 0; burst < 3; ++burst) {
            // Three bursts start 440 samples apart; the first two die at once and the last carries
            // the tail. The bound in the loop below drops whatever would run past the buffer.
            auto b = noiseHit(0.25, burst == 2 ? 0.08 : 0.008, Biquad::Kind::BandPass, 1300, 1.1, noise);
            for (std::size_t i = 0; i < b.size() && i + burst * 440 < v.size(); ++i)
                v[i + static_cast<std::size_t>(burst) * 440] += b[i];
        }
        return v;
    }
    if (piece == "taiko") {
        auto v = toneSweep(1.0, 120, 62, 0.05, 0.32);
        add(v, noiseHit(0.4, 0.06, Biquad::Kind::LowPass, 500, 0.8, noise), 0.8);
        add(v, noiseHit(0.02, 0.004, Biquad::Kind::BandPass, 2500, 1.0, noise), 0.3);
        return v;
    }
    if (piece == "tom") return toneSweep(0.5, 200, 120, 0.04, 0.16);
    if (piece == "lowtom") return toneSweep(0.6, 140, 80, 0.05, 0.2);
    if (piece == "rim") {
        auto v = toneSweep(0.05, 1700, 1600, 0.01, 0.008);
        add(v, noiseHit(0.04, 0.006, Biquad::Kind::BandPass, 3000, 2.0, noise), 0.6);
        return v;
    }
    if (piece == "crash") {
        auto v = noiseHit(1.6, 0.5, Biquad::Kind::HighPass, 4500, 0.6, noise);
        add(v, noiseHit(1.6, 0.3, Biquad::Kind::BandPass, 3200, 3.0, noise), 0.5);
        return v;
    }
    if (piece == "cowbell") {
        std::vector<float> v(frames(0.3));
        double p1 = 0, p2 = 0;
        Biquad band;
        band.set(Biquad::Kind::BandPass, 1100, 1.5);
        for (std::size_t i = 0; i < v.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            p1 += 545.0 / kRate, p2 += 815.0 / kRate;
            // The phases grow unwrapped and are reduced to one cycle here. The two pitches are not
            // in a simple ratio, which gives the clanging tone.
            double x = square(p1 - std::floor(p1), 545.0 / kRate) + square(p2 - std::floor(p2), 815.0 / kRate);
            v[i] = static_cast<float>(band.process(static_cast<float>(x)) * std::exp(-t / 0.07));
        }
        return v;
    }
    if (piece == "anvil") {
        std::vector<float> v(frames(1.0));
        const double partials[] = {1, 2.76, 5.4, 8.93};
        for (std::size_t i = 0; i < v.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double x = 0;
            for (double k : partials)
                x += std::sin(2 * kPi * 900 * k * t) * std::exp(-t * (2 + k)) / k;
            v[i] = static_cast<float>(0.6 * x);
        }
        return v;
    }
    // An unknown piece yields an empty vector rather than an error.
    return {};
}

const char* const kDrums[] = {"kick", "snare", "hat", "openhat", "shaker", "clap", "taiko", "tom",
                              "lowtom", "rim", "crash", "cowbell", "anvil"};

}  // namespace

bool isInstrument(const std::string& name) { return instruments().count(name) != 0; }

bool isDrum(const std::string& name) {
    return std::find(std::begin(kDrums), std::end(kDrums), name) != std::end(kDrums);
}

std::string instrumentNames() {
    std::string out;
    // The map is sorted, so the names come out alphabetically; drumNames keeps the order of
    // kDrums.
    for (const auto& [name, fn] : instruments())
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::string drumNames() {
    std::string out;
    for (const char* d : kDrums)
        out += (out.empty() ? "" : ", ") + std::string(d);
    return out;
}

// The name must have passed isInstrument: at() throws std::out_of_range for an unknown one.
std::vector<float> renderNote(const std::string& instrument, double freq, double seconds, double velocity,
                              Noise& noise) {
    return instruments().at(instrument)(freq, seconds, velocity, noise);
}

// Velocity only scales the finished hit, so unlike many of the instruments a drum keeps the same
// timbre at any strength.
std::vector<float> renderDrum(const std::string& piece, double velocity, Noise& noise) {
    std::vector<float> v = drum(piece, noise);
    for (float& x : v)
        x = static_cast<float>(x * velocity);
    return v;
}

}  // namespace sound
