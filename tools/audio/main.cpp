// limbfall_render_audio: makes the game's music and sound effects from their text sources, and
// reports what the sound files measure.
//
//   limbfall_render_audio music   SCORE OUT.ogg          a piece: -16 LUFS, peaks under -1 dBFS
//   limbfall_render_audio effects EFFECTS.sfx OUTDIR     every effect's variants as WAVs, peak -1 dBFS
//   limbfall_render_audio report  FILE...                length, loudness, peak, offset, loop seam
//
// Everything is computed from the sources and fixed seeds: the same sources give the same files.

#include "Effects.h"
#include "Master.h"
#include "Score.h"
#include "SoundFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double kTargetLufs = -16.0;
constexpr double kMusicCeiling = 0.891;   // -1 dBFS
constexpr double kEffectPeak = 0.891;     // -1 dBFS
constexpr float kOggQuality = 0.4f;

// Reads the whole file in one go. Binary mode keeps the bytes as they are on disk, line endings
// included. An empty file still returns true with `out` empty; only a file that cannot be opened
// gives false.
bool readText(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Converts a linear amplitude to decibels: 1.0 gives 0, 0.5 gives about -6.0. Zero has no finite
// logarithm, so silence prints as -120; that is a substitute value, not a lower limit, since 1e-7
// still gives -140.
double dB(double v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

void printMeasures(const std::string& name, const sound::Measures& m, bool loop) {
    std::printf("%-34s %7.2f s  %6.1f LUFS  peak %6.1f dBFS  offset %+.5f", name.c_str(), m.seconds, m.lufs, dB(m.peak), m.dc);
    if (loop) std::printf("  seam %.1f", m.seam);
    std::printf("\n");
}

// Runs parse, render, normalise, encode in that order and stops with 1 at the first step that
// reports failure.
int music(const std::string& scoreFile, const std::string& outFile) {
    std::string text, error;
    if (!readText(scoreFile, text)) {
        std::cerr << scoreFile << ": cannot be read\n";
        return 1;
    }
    sound::Score score;
    if (!sound::parseScore(text, scoreFile, score, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    sound::Sound piece = sound::renderScore(score);
    sound::normaliseLoudness(piece, kTargetLufs, kMusicCeiling, score.loop);
    if (!sound::writeOgg(outFile, piece, kOggQuality)) {
        std::cerr << outFile << ": cannot be written\n";
        return 1;
    }
    // Measures the samples in memory, not the file just written. Vorbis is lossy, so `report` on
    // the same file can show slightly different figures.
    printMeasures(std::filesystem::path(outFile).filename().string(), sound::measure(piece, score.loop), score.loop);
    return 0;
}

// Parses the complete source before touching the folder, so a syntax error leaves the output as it
// was. A failed write stops the run, and WAVs already written stay there.
int effects(const std::string& sourceFile, const std::string& folder) {
    std::string text, error;
    if (!readText(sourceFile, text)) {
        std::cerr << sourceFile << ": cannot be read\n";
        return 1;
    }
    std::vector<sound::EffectSpec> specs;
    if (!sound::parseEffects(text, sourceFile, specs, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::filesystem::create_directories(folder);
    for (const sound::EffectSpec& spec : specs)
        for (int v = 0; v < spec.variants; ++v) {
            sound::Sound s = sound::renderEffect(spec, v);
            // Each variant is scaled on its own, after rendering and before it is written.
            sound::normalisePeak(s, kEffectPeak);
            const std::string file = folder + "/" + sound::effectFileName(spec, v);
            if (!sound::writeWav(file, s)) {
                std::cerr << file << ": cannot be written\n";
                return 1;
            }
        }
    // Comes after the loop, so a run that stops early does not rewrite it. It counts effects, not
    // files: 3 effects with 2 variants each make 6 WAVs and the text "3 effects".
    std::ofstream(folder + "/.rendered") << specs.size() << " effects\n";
    return 0;
}

// An unreadable file does not end the run: it sets the status to 1, which later successes leave
// alone, and the remaining files are still measured.
int report(int count, char** files) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        sound::Sound s;
        std::string error;
        if (!sound::readSound(files[i], s, error)) {
            std::cerr << files[i] << ": " << error << "\n";
            status = 1;
            continue;
        }
        // A `Sound` carries no loop flag, unlike the score used by `music`, so looping is decided
        // from the path. The extension must match exactly, in lower case; WAVs are measured as
        // one-shots.
        const bool loop = std::filesystem::path(files[i]).extension() == ".ogg" &&
                          std::string(files[i]).find("stinger") == std::string::npos;
        printMeasures(std::filesystem::path(files[i]).filename().string(), sound::measure(s, loop), loop);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "music" && argc == 4) return music(argv[2], argv[3]);
    if (command == "effects" && argc == 4) return effects(argv[2], argv[3]);
    // Skips the program name and the command, so `report a.ogg b.wav` has argc 4 and passes 2
    // files.
    if (command == "report" && argc >= 3) return report(argc - 2, argv + 2);
    std::cerr << "usage: limbfall_render_audio music SCORE OUT.ogg\n"
                 "       limbfall_render_audio effects EFFECTS.sfx OUTDIR\n"
                 "       limbfall_render_audio report FILE...\n";
    // A wrong command or argument count exits with 2, distinct from the 1 returned when a command
    // fails.
    return 2;
}
