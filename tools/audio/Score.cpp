/*
 * Turns the text of a score into a Score, and a Score into stereo samples. parseScore reads line
 * by line, filling settings, voices and sections, and after the last line checks that chords,
 * lines and drum patterns fit their sections. renderScore relies on those checks: it looks
 * sections up by name, indexes chords by bar and repeats lines without testing them again. It
 * walks the song in order, adds the sounds of the voices and drums to one shared Mix, and runs the
 * reverb and the high-pass over the finished sum.
 */
#include "Score.h"

#include "Dsp.h"
#include "Instruments.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sound {

namespace {

// Carries only the reason. The helpers below throw it without knowing the file or the line;
// parseScore catches this type and puts both in front.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A comment starts with '#' at the start of a word (inside a word it is a sharp: f#5).
std::string withoutComment(const std::string& line) {
    // The cast matters: isspace is undefined for negative values, which bytes outside ASCII (in a
    // title, say) can have where char is signed.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

// Splits at runs of white space, so no word is empty, and a blank or comment-only line gives an
// empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Reads one letter of either case and its run of sharps and flats, and leaves `at` on the first
// character after them. Callers depend on that: parseChord finds the quality there, parseToken the
// octave number.
int pitchClass(const std::string& s, std::size_t& at) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s.at(at))));
    if (c < 'a' || c > 'g') throw ParseError("\"" + s + "\": a note starts with a letter from a to g");
    int pc = base[c - 'a'];
    ++at;
    while (at < s.size() && (s[at] == '#' || s[at] == 'b')) pc += s[at++] == '#' ? 1 : -1;
    // Adding 12 first keeps a flattened c from going negative: cb is 0 - 1 + 12 = 11. The modulo
    // folds the other end: b# is 11 + 1 + 12 = 24, which gives 0.
    return (pc + 12) % 12;
}

// Takes the slash bass off first, then the root, and looks up what remains as the quality. Am7/G
// gives root 9, intervals 0 3 7 10 and bass 7. In Dm7b5 the m ends the root's accidentals, so the
// b stays in the quality.
Chord parseChord(const std::string& symbol) {
    Chord chord;
    std::string s = symbol;
    if (auto slash = s.find('/'); slash != std::string::npos) {
        std::size_t at = 0;
        std::string bass = s.substr(slash + 1);
        chord.bass = pitchClass(bass, at);
        // Only a note name may follow the slash; C/G7 leaves the 7 unread and is refused.
        if (at != bass.size()) throw ParseError("\"" + symbol + "\": unreadable bass note");
        s = s.substr(0, slash);
    }
    std::size_t at = 0;
    chord.root = pitchClass(s, at);
    const std::string quality = s.substr(at);
    // The quality must match a key exactly, case included. A ninth is stored as 14, above the
    // octave; renderScore folds it down when it plays the whole chord.
    static const std::map<std::string, std::vector<int>> qualities{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},       {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},
        {"5", {0, 7}},           {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},    {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}}, {"aug", {0, 4, 8}},     {"m7b5", {0, 3, 6, 10}},
    };
    auto q = qualities.find(quality);
    if (q == qualities.end()) throw ParseError("\"" + symbol + "\": unknown chord quality \"" + quality + "\"");
    chord.intervals = q->second;
    return chord;
}

// The semitones above the chord's root of a degree of it.
int degreeInterval(const Chord& chord, int degree) {
    auto has = [&](int i) { return std::find(chord.intervals.begin(), chord.intervals.end(), i) != chord.intervals.end(); };
    // The chord's own third wins. A sus chord has none, so its 2 or 5 stands in, and a bare fifth
    // chord falls back to a major third.
    const int third = has(3) ? 3 : has(4) ? 4 : has(2) ? 2 : has(5) ? 5 : 4;
    const int fifth = has(7) ? 7 : has(6) ? 6 : has(8) ? 8 : 7;
    // A chord without a seventh gets one that suits its third: 10 over a minor third, 11
    // otherwise.
    const int seventh = has(10) ? 10 : has(11) ? 11 : third == 3 ? 10 : 11;
    // Degrees count from 1, and every seven of them add an octave. Degree 9 gives 8 / 7 = 1 octave
    // and 8 % 7 + 1 = 2, so 2 + 12 = 14 semitones.
    const int octaves = (degree - 1) / 7;
    switch ((degree - 1) % 7 + 1) {
    case 1: return 12 * octaves;
    case 2: return 2 + 12 * octaves;
    case 3: return third + 12 * octaves;
    case 4: return 5 + 12 * octaves;
    case 5: return fifth + 12 * octaves;
    case 6: return 9 + 12 * octaves;
    default: return seventh + 12 * octaves;
    }
}

// Peels the word from its end: first the loudness mark, then the length, then the name. So c4:8!
// is c4 for eight sixteenths at velocity 1, and the mark has to come last. What the word leaves
// out keeps Token's defaults.
Token parseToken(const std::string& w) {
    Token t;
    std::string body = w;
    if (!body.empty() && (body.back() == '!' || body.back() == '?')) {
        t.velocity = body.back() == '!' ? 1.0 : 0.55;
        body.pop_back();
    }
    if (auto colon = body.find(':'); colon != std::string::npos) {
        const std::string steps = body.substr(colon + 1);
        // The limit of three digits also keeps std::stoi within range.
        if (steps.empty() || !std::all_of(steps.begin(), steps.end(), ::isdigit) || steps.size() > 3)
            throw ParseError("\"" + w + "\": the length after ':' is a whole number of sixteenths");
        t.steps = std::stoi(steps);
        if (t.steps < 1) throw ParseError("\"" + w + "\": a length of at least one sixteenth");
        body = body.substr(0, colon);
    }
    if (body == "-") return t;
    // A bare c means the whole chord. It can't be confused with the note, which needs an octave
    // number, as in c4.
    if (body == "c") {
        t.kind = Token::Kind::Chord;
        return t;
    }
    if (body == "hold") {
        t.kind = Token::Kind::Hold;
        return t;
    }
    std::size_t at = 0;
    while (at < body.size() && (body[at] == 'v' || body[at] == '^')) t.shift += body[at++] == 'v' ? -1 : 1;
    // A digit here makes it a chord degree: vv5 is degree 5 with a shift of -2. Its pitch stays
    // open until renderScore knows which chord is sounding.
    if (at < body.size() && std::isdigit(static_cast<unsigned char>(body[at]))) {
        std::string digits = body.substr(at);
        if (!std::all_of(digits.begin(), digits.end(), ::isdigit) || digits.size() > 2)
            throw ParseError("\"" + w + "\": a chord degree is a number (1, 3, 5, 7, 8 ...)");
        t.kind = Token::Kind::Degree;
        t.degree = std::stoi(digits);
        if (t.degree < 1 || t.degree > 15) throw ParseError("\"" + w + "\": degrees run from 1 to 15");
        return t;
    }
    if (t.shift != 0) throw ParseError("\"" + w + "\": v and ^ go before chord degrees only");
    int pc = pitchClass(body, at);
    // The octave number follows the name; the letter's own C-based octave decides, so b3 < c4.
    std::string octave = body.substr(at);
    if (octave.empty() || !std::all_of(octave.begin(), octave.end(), ::isdigit) || octave.size() > 1)
        throw ParseError("\"" + w + "\": a note needs an octave number (c4, f#5)");
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(body[0])));
    // The letter's position in this string is its semitone above C: c 0, d 2, e 4, f 5, g 7, a 9,
    // b 11.
    int natural = std::string("c d ef g a b").find(letter);
    // pitchClass has already wrapped its result into 0..11, so the difference is brought back to
    // the nearest accidental. For cb4 it is 11 - 0 = 11, which becomes -1, and the note is 60 - 1
    // = 59, just below c4. For b#3 it is 0 - 11, which becomes 1, giving 48 + 11 + 1 = 60.
    int accidental = pc - (natural % 12);
    if (accidental > 6) accidental -= 12;
    if (accidental < -6) accidental += 12;
    t.kind = Token::Kind::Note;
    t.midi = 12 * (std::stoi(octave) + 1) + natural + accidental;
    return t;
}

// Gives one velocity per sixteenth; bar marks are skipped and take no time. The result is never
// empty, which matters because parseScore and renderScore both divide by its size.
std::vector<double> parseDrumPattern(const std::string& p) {
    std::vector<double> steps;
    for (char c : p) {
        if (c == '|') continue;
        switch (c) {
        case 'X': steps.push_back(1.0); break;
        case 'x': steps.push_back(0.72); break;
        case 'o': steps.push_back(0.42); break;
        case '.': steps.push_back(0.0); break;
        default: throw ParseError(std::string("drum steps are X x o or . (not '") + c + "')");
        }
    }
    if (steps.empty()) throw ParseError("an empty drum pattern");
    return steps;
}

// Reads a number from lo to hi, both included. The exceptions of std::stod are turned into
// ParseError here, since that is the type parseScore catches.
double number(const std::string& w, double lo, double hi) {
    try {
        std::size_t used = 0;
        double v = std::stod(w, &used);
        // The whole word must be used up, so 1.5x fails. The range test is written as a negation
        // so that NaN, which std::stod accepts, fails as well. The empty message is never shown:
        // the catch below replaces it.
        if (used != w.size() || !(v >= lo && v <= hi)) throw ParseError("");
        return v;
    } catch (const std::exception&) {
        throw ParseError("\"" + w + "\": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
}

// w[0] is the key itself, so settings start at the fourth word. Those left out keep the defaults
// of VoiceSpec. Duplicate names are left to parseScore, which holds the list of voices.
VoiceSpec parseVoice(const std::vector<std::string>& w) {
    if (w.size() < 3) throw ParseError("voice NAME INSTRUMENT [gain=.. pan=.. reverb=.. octave=.. legato=..]");
    VoiceSpec v;
    v.name = w[1];
    v.instrument = w[2];
    if (!isInstrument(v.instrument))
        throw ParseError("unknown instrument \"" + v.instrument + "\" (" + instrumentNames() + ")");
    for (std::size_t i = 3; i < w.size(); ++i) {
        auto eq = w[i].find('=');
        if (eq == std::string::npos) throw ParseError("\"" + w[i] + "\": expected key=value");
        std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        if (key == "gain") v.gain = number(value, 0, 2);
        else if (key == "pan") v.pan = number(value, -1, 1);
        else if (key == "reverb") v.reverb = number(value, 0, 1);
        else if (key == "octave") v.octave = static_cast<int>(number(value, 0, 8));
        else if (key == "legato") v.legato = number(value, 0.1, 1.5);
        else throw ParseError("unknown voice setting \"" + key + "\"");
    }
    return v;
}

int lineSteps(const std::vector<Token>& tokens) {
    int n = 0;
    for (const Token& t : tokens)
        n += t.steps;
    return n;
}

}  // namespace

// Adds to `out` without clearing it, so pass a fresh Score: sections left from an earlier call
// would count as duplicates. After a failure `out` still holds what was read before the mistake.
bool parseScore(const std::string& text, const std::string& file, Score& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number_ = 0;
    // The section that chords, drums and voice lines go to, null before the first one. It points
    // into a std::map, whose elements stay where they are when more are inserted.
    Section* section = nullptr;
    try {
        while (std::getline(in, line)) {
            ++number_;
            line = withoutComment(line);
            std::vector<std::string> w = words(line);
            if (w.empty()) continue;
            const std::string& key = w[0];
            auto rest = [&](std::size_t from) {
                std::string r;
                for (std::size_t i = from; i < w.size(); ++i)
                    r += (r.empty() ? "" : " ") + w[i];
                return r;
            };
            // Has to run before w[1] is used, as in the comma expressions below: it is what
            // guarantees that the value is there.
            auto need = [&](std::size_t n) {
                if (w.size() != n) throw ParseError("\"" + key + "\" takes " + std::to_string(n - 1) + " value(s)");
            };
            // These keys work inside or outside a section. `beats` belongs before any voice line
            // with bar marks, because those bars are measured with the value known at that moment.
            // For `loop`, any value but yes means no.
            if (key == "title") out.title = rest(1);
            else if (key == "tempo") need(2), out.tempo = number(w[1], 40, 240);
            else if (key == "beats") need(2), out.beats = static_cast<int>(number(w[1], 2, 7));
            else if (key == "swing") need(2), out.swing = number(w[1], 0, 0.5);
            else if (key == "room") need(2), out.room = number(w[1], 0, 1);
            else if (key == "drums-gain") need(2), out.drumGain = number(w[1], 0, 2);
            else if (key == "drums-reverb") need(2), out.drumReverb = number(w[1], 0, 1);
            else if (key == "loop") need(2), out.loop = w[1] == "yes";
            else if (key == "tail") need(2), out.tail = number(w[1], 0, 10);
            else if (key == "voice") {
                VoiceSpec v = parseVoice(w);
                for (const VoiceSpec& other : out.voices)
                    if (other.name == v.name) throw ParseError("a second voice named \"" + v.name + "\"");
                out.voices.push_back(v);
            } else if (key == "section") {
                if (w.size() != 3) throw ParseError("section NAME BARS");
                if (out.sections.count(w[1])) throw ParseError("a second section named \"" + w[1] + "\"");
                section = &out.sections[w[1]];
                section->name = w[1];
                section->bars = static_cast<int>(number(w[2], 1, 64));
            } else if (key == "song") {
                // The names are looked up only after the last line, so the song may stand before
                // its sections. A second song line replaces the first.
                out.song.assign(w.begin() + 1, w.end());
            } else {
                if (!section) throw ParseError("\"" + key + "\" outside a section");
                if (key == "chords") {
                    std::vector<Chord> bar;
                    // Runs one index past the last word, so the end of the line closes a bar just
                    // as a | does. "C G | Am" gives two bars, and a | at the very end is refused
                    // because it leaves an empty bar.
                    for (std::size_t i = 1; i <= w.size(); ++i) {
                        if (i == w.size() || w[i] == "|") {
                            if (bar.empty()) throw ParseError("a bar without a chord");
                            section->chords.push_back(bar);
                            bar.clear();
                        } else {
                            bar.push_back(parseChord(w[i]));
                        }
                    }
                } else if (key == "drums") {
                    if (w.size() < 3) throw ParseError("drums PIECE PATTERN");
                    if (!isDrum(w[1])) throw ParseError("unknown drum \"" + w[1] + "\" (" + drumNames() + ")");
                    std::string pattern;
                    for (std::size_t i = 2; i < w.size(); ++i)
                        pattern += w[i];
                    // A * at the end marks a pattern played once; it is removed here because
                    // parseDrumPattern doesn't accept it.
                    const bool once = !pattern.empty() && pattern.back() == '*';
                    if (once) pattern.pop_back();
                    section->drums.push_back(DrumLine{w[1], parseDrumPattern(pattern), once});
                } else {
                    // The voice must already be declared, so voice lines come before the lines
                    // that use them.
                    auto voice = std::find_if(out.voices.begin(), out.voices.end(),
                                              [&](const VoiceSpec& v) { return v.name == key; });
                    if (voice == out.voices.end()) throw ParseError("\"" + key + "\" is no voice, chords or drums");
                    // Several text lines for one voice in a section join into one line, while the
                    // bar count starts afresh with each text line.
                    std::vector<Token>& tokens = section->lines[key];
                    int barSteps = 0;
                    for (std::size_t i = 1; i < w.size(); ++i) {
                        if (w[i] == "|") {
                            // Only a | triggers this check. Sixteenths after the last | count
                            // through the line's total, tested at the end, and a | before any note
                            // is refused as a bar of 0.
                            if (barSteps != out.stepsPerBar())
                                throw ParseError("a bar of " + key + " lasts " + std::to_string(barSteps) +
                                                 " sixteenths, not " + std::to_string(out.stepsPerBar()));
                            barSteps = 0;
                            continue;
                        }
                        tokens.push_back(parseToken(w[i]));
                        barSteps += tokens.back().steps;
                    }
                }
            }
        }
        // The whole score is checked here, so a mistake names its section.
        if (out.song.empty()) throw ParseError("no \"song\" line: which sections play, in order");
        for (const std::string& name : out.song)
            if (!out.sections.count(name)) throw ParseError("the song names an unknown section \"" + name + "\"");
        for (auto& [name, s] : out.sections) {
            // renderScore finds a step's chord by its bar's index, so every bar needs its own
            // entry.
            if (static_cast<int>(s.chords.size()) != s.bars)
                throw ParseError("section " + name + ": " + std::to_string(s.chords.size()) + " bars of chords for " +
                                 std::to_string(s.bars) + " bars");
            // Four bars of four beats make 64 sixteenths: a line of 32 plays twice, one of 48 is
            // refused because 16 are left over. A length of 0 is tested first, as it would be a
            // divisor here and an endless loop in renderScore.
            const int total = s.bars * out.stepsPerBar();
            for (const auto& [voice, tokens] : s.lines) {
                int n = lineSteps(tokens);
                if (n == 0 || total % n != 0)
                    throw ParseError("section " + name + ": the " + voice + " line lasts " + std::to_string(n) +
                                     " sixteenths, which does not fill its " + std::to_string(total) + " evenly");
            }
            // A pattern played once only has to fit into the section; a repeated one has to divide
            // it evenly.
            for (const DrumLine& d : s.drums)
                if (d.once ? static_cast<int>(d.steps.size()) > total : total % static_cast<int>(d.steps.size()) != 0)
                    throw ParseError("section " + name + ": the " + d.piece + " pattern does not fill the section evenly");
        }
    } catch (const ParseError& e) {
        error = file + ":" + std::to_string(number_) + ": " + e.what();
        return false;
    }
    return true;
}

namespace {

// Collects every sound of the piece. `dry` is heard directly and `send` feeds the room; both hold
// left and right in turn and must keep the same length, since one index serves both.
struct Mix {
    bool loop;
    std::vector<float> dry, send;  // stereo
    // A looping mix keeps its length because place wraps instead. Otherwise the buffers only get
    // longer, with silence added at the end.
    void grow(std::size_t frames) {
        if (!loop && frames * 2 > dry.size()) dry.resize(frames * 2, 0.0f), send.resize(frames * 2, 0.0f);
    }
    // Adds a mono sound at `start` frames, panned; a looping mix wraps what runs past its end.
    void place(const std::vector<float>& sound, std::size_t start, double gain, double pan, double reverb) {
        // Equal-power panning, scaled so that the centre leaves the level alone: pan 0 gives
        // cos(pi/4) * sqrt(2) = 1 on both sides, and pan -1 gives 1.414 on the left and 0 on the
        // right.
        const double angle = (pan + 1) * kPi / 4;
        const float left = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
        const float right = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
        grow(start + sound.size());
        const std::size_t frames = dry.size() / 2;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            std::size_t at = start + i;
            // Wrapping each index, not just the start, lets a sound longer than the loop go round
            // more than once.
            if (loop) at %= frames;
            dry[2 * at] += sound[i] * left;
            dry[2 * at + 1] += sound[i] * right;
            send[2 * at] += static_cast<float>(sound[i] * left * reverb);
            send[2 * at + 1] += static_cast<float>(sound[i] * right * reverb);
        }
    }
};

}  // namespace

Sound renderScore(const Score& score) {
    // A step is a sixteenth, a quarter of a beat: at tempo 120 it lasts 60 / 120 / 4 = 0.125
    // seconds.
    const double stepSeconds = 60.0 / score.tempo / 4.0;
    int totalSteps = 0;
    for (const std::string& name : score.song)
        totalSteps += score.sections.at(name).bars * score.stepsPerBar();
    // Rounded once for the whole song, so no error builds up from section to section.
    const auto frames = static_cast<std::size_t>(std::llround(totalSteps * stepSeconds * kRate));
    Mix mix{score.loop, std::vector<float>(frames * 2), std::vector<float>(frames * 2)};
    // The tail is a minimum: a sound that rings past it makes the mix longer still.
    if (!score.loop) mix.grow(frames + static_cast<std::size_t>(score.tail * kRate));

    // The seed is constant, and this one generator serves timing, velocities and instruments in
    // the order the loops below reach them.
    Noise noise(0x51ab5eed);
    // Turns a step counted from the start of the song into a frame. Odd sixteenths come late by
    // `swing` of a step: with swing 0.2 at tempo 120, step 3 falls at 3.2 * 0.125 = 0.4 seconds.
    // The clamp is for step 0, which the random offset could move before the start, where a
    // negative time has no frame.
    auto frameOf = [&](double step) {
        double swung = step;
        if (static_cast<long>(std::floor(step)) % 2 == 1) swung += score.swing;
        double seconds = swung * stepSeconds + noise.range(-0.002, 0.002);  // a player's small unevenness
        return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    };

    int sectionStart = 0;
    for (const std::string& name : score.song) {
        const Section& s = score.sections.at(name);
        const int total = s.bars * score.stepsPerBar();
        // Shares a bar evenly among its chords. With two chords in a bar of 16, step 24 is in bar
        // 1 at 8, and 8 * 2 / 16 = 1 picks the second.
        auto chordAt = [&](int step) -> const Chord& {
            const auto& bar = s.chords[static_cast<std::size_t>(step / score.stepsPerBar())];
            int within = step % score.stepsPerBar();
            std::size_t index = static_cast<std::size_t>(within * static_cast<int>(bar.size()) / score.stepsPerBar());
            return bar[index];
        };
        // The step at which the chord sounding at `step` gives way: with two chords in each bar of
        // 16, each lasts 8, so step 20 gives (20 / 8 + 1) * 8 = 24.
        auto chordEnd = [&](int step) {
            const auto& bar = s.chords[static_cast<std::size_t>(step / score.stepsPerBar())];
            int per = score.stepsPerBar() / static_cast<int>(bar.size());
            return (step / per + 1) * per;
        };
        for (const VoiceSpec& voice : score.voices) {
            auto line = s.lines.find(voice.name);
            if (line == s.lines.end()) continue;
            const int length = lineSteps(line->second);
            for (int base = 0; base < total; base += length) {
                int step = base;
                for (const Token& t : line->second) {
                    // The line moves on by the written length, for rests too and for a Hold that
                    // sounds longer.
                    const int at = step;
                    step += t.steps;
                    if (t.kind == Token::Kind::Rest) continue;
                    const Chord& chord = chordAt(at);
                    const int rootMidi = 12 * (voice.octave + 1) + chord.root;
                    std::vector<int> notes;
                    int steps = t.steps;
                    if (t.kind == Token::Kind::Note) {
                        notes.push_back(t.midi);
                    } else if (t.kind == Token::Kind::Degree) {
                        // Degree 1 follows a slash bass, while other degrees still count from the
                        // root. Over C/G at octave 3, degree 1 is 48 + 7 = 55 and degree 3 is 48 +
                        // 4 = 52.
                        int base12 = (t.degree == 1 && chord.bass >= 0) ? 12 * (voice.octave + 1) + chord.bass : rootMidi;
                        notes.push_back(base12 + (t.degree == 1 && chord.bass >= 0 ? 0 : degreeInterval(chord, t.degree)) + 12 * t.shift);
                    } else {
                        // Intervals of an octave or more come down by one, which keeps the chord
                        // close: Cm9 sounds 0, 3, 7, 10 and 2.
                        for (int i : chord.intervals)
                            notes.push_back(rootMidi + (i >= 12 ? i - 12 : i) + 12 * t.shift);
                        // Lasts until the chord changes, or for its written length if that is
                        // longer. At step 4 of a bar of 16 with one chord it sounds for 12 steps.
                        if (t.kind == Token::Kind::Hold) steps = std::max(t.steps, chordEnd(at) - at);
                    }
                    // Legato changes only how long the note is held, not when the next one starts.
                    const double seconds = steps * stepSeconds * voice.legato;
                    // Keeps a full chord from being much louder than a single note: each of four
                    // notes gets 1 / sqrt(4) = 0.5.
                    const double chordGain = notes.size() > 1 ? 1.0 / std::sqrt(static_cast<double>(notes.size())) : 1.0;
                    for (int midi : notes) {
                        double velocity = t.velocity * noise.range(0.94, 1.04);
                        std::vector<float> sound = renderNote(voice.instrument, noteFrequency(midi), seconds, velocity, noise);
                        mix.place(sound, frameOf(sectionStart + at), voice.gain * chordGain, voice.pan, voice.reverb);
                    }
                }
            }
        }
        for (const DrumLine& d : s.drums) {
            const int n = static_cast<int>(d.steps.size());
            // A pattern played once stops after its own steps, so the rest of the section has none
            // of it.
            for (int step = 0; step < (d.once ? n : total); ++step) {
                double v = d.steps[static_cast<std::size_t>(step % n)];
                if (v <= 0) continue;
                std::vector<float> hit = renderDrum(d.piece, v * noise.range(0.92, 1.04), noise);
                double pan = d.piece == "hat" || d.piece == "shaker" ? 0.3 : d.piece == "openhat" ? -0.25 : 0.0;
                mix.place(hit, frameOf(sectionStart + step), score.drumGain, pan, score.drumReverb);
            }
        }
        sectionStart += total;
    }

    // The room and a high-pass (no rumble, no offset). A loop runs them twice round and keeps the
    // second pass, so their state at the end carries into the start.
    Sound out;
    out.channels = 2;
    // The copy only sets the size; the last pass overwrites every sample. The loop below reads
    // from `mix`, so a second pass starts from the same input.
    out.samples = mix.dry;
    const std::size_t n = mix.dry.size() / 2;
    Room room(score.room, 0.35);
    // Each channel needs its own filter, because a filter carries state from sample to sample.
    Biquad highPass[2];
    highPass[0].set(Biquad::Kind::HighPass, 28, 0.7);
    highPass[1].set(Biquad::Kind::HighPass, 28, 0.7);
    const int passes = score.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            float wl, wr;
            room.process(mix.send[2 * i], mix.send[2 * i + 1], wl, wr);
            float l = highPass[0].process(mix.dry[2 * i] + wl);
            float r = highPass[1].process(mix.dry[2 * i + 1] + wr);
            if (pass == passes - 1) out.samples[2 * i] = l, out.samples[2 * i + 1] = r;
        }
    return out;
}

}  // namespace sound
