#pragma once
// Reads a clip's sound as stereo frames for the mixer: a WAV's converted samples from memory, an
// OGG's Vorbis stream decoded as it goes. A mono clip sounds on both sides. One reader per voice;
// the decoder's state is made with the reader, so starting a voice only opens the stream.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class ClipReader {
public:
    ClipReader();
    ~ClipReader();
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    /// Starts reading a prepared clip from its first frame; false when it cannot be read.
    bool open(const AudioClip& clip);
    void close();
    /// Up to `frames` frames as interleaved left/right floats; fewer (0) at the clip's end.
    int read(float* stereo, int frames);
    /// Back to the first frame (a loop); false when the stream cannot seek.
    bool rewind();
    int sampleRate() const { return rate_; }

private:
    struct Vorbis;
    const AudioClip* clip_ = nullptr;
    std::size_t frame_ = 0;  // next frame of a WAV
    int rate_ = 0;
    std::unique_ptr<Vorbis> vorbis_;
};

/// Opens Ogg Vorbis bytes once to check them; their channels (1 or 2) and rate when they decode.
bool probeVorbis(const std::string& bytes, int& channels, int& rate);

}  // namespace engine
