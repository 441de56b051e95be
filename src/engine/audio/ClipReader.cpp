/*
 * Reads a clip as interleaved stereo float frames, either from a WAV's converted samples or by
 * decoding an Ogg stream straight from the clip's bytes. open chooses the way, read moves forward,
 * rewind returns to the start, and close drops the clip; whether the Vorbis stream is open tells
 * read and rewind which way applies. The reader keeps only a plain pointer to the clip, so the
 * clip must outlive its use here. probeVorbis checks a stream on its own, without a reader.
 */
#include "engine/audio/ClipReader.h"

#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Vorbis reads the clip's bytes in memory through these callbacks.
struct MemoryFile {
    const std::string* bytes = nullptr;
    // Stays within 0..size, which keeps the subtraction in readMemory from wrapping.
    std::size_t position = 0;
};

// Follows fread: it returns whole items, and 0 at the end. With 10 bytes left and items of 4, it
// copies 8 bytes and returns 2.
std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    std::size_t left = file->bytes->size() - file->position;
    std::size_t items = std::min(count, left / size);
    std::memcpy(out, file->bytes->data() + file->position, items * size);
    file->position += items * size;
    return items;
}

// A target outside the data returns -1 and leaves the position alone; the very end is allowed, as
// for a real file.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position) : size;
    ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    file->position = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

// The close callback is null because the bytes belong to the clip and there is nothing to close.
constexpr ov_callbacks kMemoryCallbacks{readMemory, seekMemory, nullptr, tellMemory};

}  // namespace

// The open stream keeps the address of `memory`, so this object must stay where it is while open;
// ClipReader holds it on the heap.
struct ClipReader::Vorbis {
    OggVorbis_File file{};
    MemoryFile memory;
    bool open = false;
    int channels = 0;

    bool start(const std::string& bytes) {
        stop();
        memory = MemoryFile{&bytes, 0};
        // On failure `open` stays false, so stop() does not clear a stream that never opened.
        if (ov_open_callbacks(&memory, &file, nullptr, 0, kMemoryCallbacks) != 0) return false;
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        channels = info ? info->channels : 0;
        // This can fail with the stream already open, so the caller must call stop() after a false
        // result.
        return info && channels >= 1 && info->rate > 0;
    }
    void stop() {
        if (open) ov_clear(&file);
        open = false;
    }
};

ClipReader::ClipReader() : vorbis_(std::make_unique<Vorbis>()) {}

ClipReader::~ClipReader() { close(); }

bool ClipReader::open(const AudioClip& clip) {
    close();
    if (clip.isOgg()) {
        if (!vorbis_->start(clip.bytes())) {
            vorbis_->stop();
            return false;
        }
        rate_ = static_cast<int>(ov_info(&vorbis_->file, -1)->rate);
    } else {
        // A WAV has no channels until it is prepared, and a silent clip never has any; both are
        // refused, which also keeps read from dividing by zero.
        if (clip.channels() < 1) return false;
        rate_ = clip.sampleRate();
    }
    // Set last, so after a failed open the reader stays closed and read returns 0.
    clip_ = &clip;
    frame_ = 0;
    return true;
}

void ClipReader::close() {
    vorbis_->stop();
    clip_ = nullptr;
    frame_ = 0;
}

// Returns how many frames it wrote; fewer than asked for means the sound ended or could not be
// decoded further.
int ClipReader::read(float* stereo, int frames) {
    if (!clip_ || frames <= 0) return 0;
    if (!vorbis_->open) {
        const auto& samples = clip_->samples();
        const int channels = clip_->channels();
        const std::size_t total = samples.size() / static_cast<std::size_t>(channels);
        // Near the end only the rest is given: with 1000 frames in all and 900 read, a request for
        // 512 gets 100.
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frames), total - frame_));
        for (int i = 0; i < n; ++i) {
            const std::int16_t* s = samples.data() + (frame_ + static_cast<std::size_t>(i)) * channels;
            stereo[2 * i] = s[0] / 32768.0f;
            // A mono sample goes to both sides.
            stereo[2 * i + 1] = s[channels > 1 ? 1 : 0] / 32768.0f;
        }
        frame_ += static_cast<std::size_t>(n);
        return n;
    }
    int done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        // One call may give fewer frames than asked for, hence the loop. The samples come as one
        // array per channel, owned by the library.
        long got = ov_read_float(&vorbis_->file, &pcm, frames - done, &link);
        if (got == OV_HOLE) continue;  // a gap in the data: go on with what follows
        if (got <= 0) break;           // the end, or a damaged stream
        // An Ogg file may chain streams with different channel counts, so the count is taken from
        // the link these frames came from.
        const vorbis_info* info = ov_info(&vorbis_->file, link);
        const int channels = info ? info->channels : 1;
        for (long i = 0; i < got; ++i) {
            stereo[2 * (done + i)] = pcm[0][i];
            stereo[2 * (done + i) + 1] = pcm[channels > 1 ? 1 : 0][i];
        }
        done += static_cast<int>(got);
    }
    return done;
}

bool ClipReader::rewind() {
    if (!clip_) return false;
    frame_ = 0;
    // Seeking keeps the stream open, so a loop need not parse the headers again.
    if (vorbis_->open) return ov_pcm_seek(&vorbis_->file, 0) == 0;
    return true;
}

// Applies the channel and rate limits that convertWav sets for WAV files. The outputs are written
// only on success.
bool probeVorbis(const std::string& bytes, int& channels, int& rate) {
    MemoryFile memory{&bytes, 0};
    OggVorbis_File file{};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, kMemoryCallbacks) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate >= 4000 && info->rate <= 192000;
    if (ok) {
        channels = info->channels;
        rate = static_cast<int>(info->rate);
    }
    // `info` points into the stream's own data, so its values are copied before this frees them.
    ov_clear(&file);
    return ok;
}

}  // namespace engine
