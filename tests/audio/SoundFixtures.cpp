/*
 * Synthesises a sine tone and writes it to disk either as a hand-built WAV file or through the
 * Vorbis encoder into Ogg pages. Both writers start from the same samples, and both return false
 * when the file cannot be opened or closed properly.
 */
#include "tests/audio/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace testing_support {
namespace {

// A mono 440 Hz tone at half of full scale. The length is cut to whole samples: 2 seconds at 22050
// Hz give 44100.
std::vector<float> tone(float seconds, int sampleRate) {
    std::vector<float> samples(static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / sampleRate);
    return samples;
}

// WAV fields are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is written as 34 12.
void put16(std::FILE* file, uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

void put32(std::FILE* file, uint32_t value) {
    put16(file, static_cast<uint16_t>(value));
    put16(file, static_cast<uint16_t>(value >> 16));
}

// Without flush, a page comes out only once enough data has gathered; with it, whatever is left is
// forced out. The page points into the stream's own memory, so it is written before the stream is
// touched again.
void writePages(std::FILE* file, ogg_stream_state& stream, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
    }
}

}  // namespace

bool writeToneWav(const std::string& path, float seconds, int sampleRate) {
    const std::vector<float> samples = tone(seconds, sampleRate);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, static_cast<uint32_t>(sampleRate));
    // Bytes per second for one channel of 2-byte samples; the frame size in bytes and the bits per
    // sample follow.
    put32(file, static_cast<uint32_t>(sampleRate * 2));
    put16(file, 2);
    put16(file, 16);
    std::fwrite("data", 1, 4, file);
    put32(file, dataBytes);
    // The cast goes through int16_t because converting a negative float straight to an unsigned
    // type is undefined.
    for (float sample : samples) put16(file, static_cast<uint16_t>(static_cast<int16_t>(sample * 32767)));
    return std::fclose(file) == 0;
}

bool writeToneOgg(const std::string& path, float seconds, int sampleRate) {
    const std::vector<float> samples = tone(seconds, sampleRate);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.4f) != 0) {
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here makes the audio begin on a fresh page, as Vorbis in Ogg requires after its
    // three headers.
    writePages(file, stream, true);

    const int chunk = 1024;
    for (size_t offset = 0;; offset += chunk) {
        // The inner min stops the unsigned subtraction from wrapping once offset passes the end.
        // With 44100 samples, the chunk at 44032 holds 68 and the next one, at 45056, holds 0.
        const int count = static_cast<int>(std::min<size_t>(chunk, samples.size() - std::min(offset, samples.size())));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) buffer[0][i] = samples[offset + static_cast<size_t>(i)];
        }
        vorbis_analysis_wrote(&dsp, count);  // 0 marks the end of the stream
        // The pass with count 0 must run this loop too, since the encoder hands over its last
        // blocks only after hearing that the input has ended.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(file, stream, false);
            }
        }
        if (count == 0) break;
    }
    writePages(file, stream, true);

    // Teardown runs in reverse order of setup; info goes last because dsp refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}

}  // namespace testing_support
