/*
 * Writes sounds as 16-bit WAV or Ogg Vorbis files and reads both kinds back as interleaved floats.
 * WAV headers and samples go through the small little-endian helpers, while libvorbis encodes and
 * decodes the rest, with libogg packing its packets into pages. readSound chooses the decoder by
 * the file's first bytes, not by its name, and its error texts leave out the file name.
 */
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sound {

namespace {
// Lowest byte first, as WAV requires, whatever the byte order of the machine.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}
// The top byte is made unsigned before the shift, since a value of 128 or more would reach the
// sign bit of an int.
std::uint32_t get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

bool writeWav(const std::string& file, const Sound& sound) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Two bytes for each sample; `samples` already counts all channels.
    const auto bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for WAVE, 8 + 16 for the fmt chunk, 8 for the
    // data header, which makes 36, and then the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // Format 1 is plain PCM, the value readSound tests for.
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(sound.channels));
    put32(out, static_cast<std::uint32_t>(sound.rate));
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
    put32(out, static_cast<std::uint32_t>(sound.rate * sound.channels * 2));
    put16(out, static_cast<std::uint16_t>(sound.channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // Clamping comes first, because a value beyond full scale would wrap round to the opposite
    // sign in 16 bits.
    for (float s : sound.samples)
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

// Encodes at a variable bitrate, with `quality` on libvorbis's scale from -0.1 to 1. Three header
// packets come first, then the samples in chunks, then an end mark.
bool writeOgg(const std::string& file, const Sound& sound, float quality) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "limbfall_render_audio");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4c696d62);  // fixed serial: the same samples give the same file
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto writePage = [&] { out.write(reinterpret_cast<char*>(page.header), page.header_len), out.write(reinterpret_cast<char*>(page.body), page.body_len); };
    // Flushing forces the headers out on pages of their own, as Vorbis wants the audio to begin on
    // a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    const std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    const std::size_t chunk = 4096;
    bool ended = false;
    // Once the samples run out, n is 0, and one more round tells the encoder so and drains it. An
    // empty sound goes straight to that round.
    for (std::size_t at = 0; !ended;) {
        const std::size_t n = std::min(chunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel, so the interleaved samples are taken apart
            // here.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < sound.channels; ++c)
                    buffer[c][i] = sound.samples[(at + i) * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        // Blocks don't line up with chunks: a chunk may complete none or several, so everything
        // ready is taken before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0) ended = true;
    }
    // Writes the last, partly filled page, which pageout may have held back.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    // Released in reverse order of setup: the block depends on the encoder state, and that on
    // `info`, which goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(out);
}

bool readSound(const std::string& file, Sound& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // libvorbisfile opens the file again by name; the bytes read above only identify it.
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        OggVorbis_File vf;
        if (ov_fopen(file.c_str(), &vf) != 0) {
            error = "not a readable Ogg Vorbis file";
            return false;
        }
        const vorbis_info* info = ov_info(&vf, -1);
        out.rate = static_cast<int>(info->rate);
        out.channels = info->channels;
        out.samples.clear();
        for (;;) {
            float** pcm;
            int link;
            long n = ov_read_float(&vf, &pcm, 4096, &link);
            // A hole is a gap in the data, not the end, so decoding goes on after it.
            if (n == OV_HOLE) continue;
            if (n <= 0) break;
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < out.channels; ++c)
                    out.samples.push_back(pcm[c][i]);
        }
        ov_clear(&vf);
        return true;
    }
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV or Ogg Vorbis file";
        return false;
    }
    // The chunks start after RIFF, the size and WAVE. The fmt chunk has to come before data,
    // because the samples can't be interpreted without it.
    std::size_t i = 12;
    int format = 0, bits = 0;
    while (i + 8 <= bytes.size()) {
        std::uint32_t size = get32(p + i + 4);
        const unsigned char* body = p + i + 8;
        if (std::memcmp(p + i, "fmt ", 4) == 0 && size >= 16) {
            format = get16(body);
            out.channels = get16(body + 2);
            out.rate = static_cast<int>(get32(body + 4));
            bits = get16(body + 14);
        } else if (std::memcmp(p + i, "data", 4) == 0) {
            // A data size larger than the file is cut to the bytes that are there.
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - i - 8);
            out.samples.clear();
            // Each format is scaled to about -1..1. 8-bit WAV is unsigned, with silence at 128,
            // and floats are taken as they are. An incomplete last sample is dropped.
            if (format == 1 && bits == 16)
                for (std::size_t k = 0; k + 1 < n; k += 2)
                    out.samples.push_back(static_cast<std::int16_t>(get16(body + k)) / 32768.0f);
            else if (format == 1 && bits == 8)
                for (std::size_t k = 0; k < n; ++k)
                    out.samples.push_back((body[k] - 128) / 128.0f);
            else if (format == 3 && bits == 32)
                for (std::size_t k = 0; k + 3 < n; k += 4) {
                    float f;
                    std::memcpy(&f, body + k, 4);
                    out.samples.push_back(f);
                }
            else {
                error = "an unsupported sample format";
                return false;
            }
            return out.channels > 0;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        i += 8 + size + (size & 1u);
    }
    error = "no sound data";
    return false;
}

}  // namespace sound
