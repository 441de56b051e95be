#pragma once
// The renderer's instruments and drum pieces: each note or hit is computed on its own, as a mono
// sound that the score places, pans and mixes.

#include "Dsp.h"

#include <string>
#include <vector>

namespace sound {

/// True when `name` is a known instrument.
bool isInstrument(const std::string& name);
/// True when `name` is a known drum piece.
bool isDrum(const std::string& name);
/// The instrument names, for messages.
std::string instrumentNames();
std::string drumNames();

/// One note: `seconds` held, then the instrument's own release (the vector is that much longer).
std::vector<float> renderNote(const std::string& instrument, double freq, double seconds, double velocity,
                              Noise& noise);
/// One drum hit.
std::vector<float> renderDrum(const std::string& piece, double velocity, Noise& noise);

}  // namespace sound
