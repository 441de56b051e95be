#pragma once
// The game's music, written as text: a score names its voices (instruments), its sections (bars of
// chords, and for each voice a line of notes) and the order the sections play in. See
// docs/audio.md for the format; assets/music/*.score are the pieces.

#include "SoundFiles.h"

#include <map>
#include <string>
#include <vector>

namespace sound {

struct Chord {
    int root = 0;                // pitch class 0..11 (C = 0)
    std::vector<int> intervals;  // semitones above the root, the root (0) first
    int bass = -1;               // pitch class of a slash bass, or -1
};

struct Token {
    enum class Kind { Rest, Note, Degree, Chord, Hold } kind = Kind::Rest;
    int midi = 0;      // Note
    int degree = 1;    // Degree: 1, 3, 5, 7, 8, 9 ... of the chord
    int shift = 0;     // octaves added (v: one lower, ^: one higher)
    int steps = 4;     // length in sixteenths
    double velocity = 0.8;
};

struct VoiceSpec {
    std::string name, instrument;
    double gain = 0.5, pan = 0.0, reverb = 0.2, legato = 0.92;
    int octave = 4;
};

struct DrumLine {
    std::string piece;
    std::vector<double> steps;  // velocity per sixteenth, 0: none
    bool once = false;          // played once from the section's start, not repeated
};

struct Section {
    std::string name;
    int bars = 4;
    std::vector<std::vector<Chord>> chords;  // per bar
    std::map<std::string, std::vector<Token>> lines;
    std::vector<DrumLine> drums;
};

struct Score {
    std::string title;
    double tempo = 100;
    int beats = 4;
    double swing = 0.0;
    double room = 0.5;
    double drumGain = 0.6;
    double drumReverb = 0.1;
    bool loop = true;
    double tail = 2.0;  // seconds kept after a piece that does not loop
    std::vector<VoiceSpec> voices;
    std::map<std::string, Section> sections;
    std::vector<std::string> song;
    int stepsPerBar() const { return beats * 4; }
};

/// Reads a score; false with "file:line: why" in `error`.
bool parseScore(const std::string& text, const std::string& file, Score& out, std::string& error);
/// Plays the score into stereo at kRate. A looping piece is exactly its sections long and its
/// tails (releases, the room) run on into its start, so the end joins the start without a seam.
Sound renderScore(const Score& score);

}  // namespace sound
