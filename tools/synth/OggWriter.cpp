/*
 * Encodes a whole sound into an Ogg Vorbis stream in memory. Samples go into the analysis buffer,
 * come back as blocks, become packets and then pages, and append() adds each page to the output.
 * The three header packets must go in before any audio, and the main loop runs until the page that
 * ends the stream has come out.
 */
#include "tools/synth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {
namespace {

constexpr long kFramesPerWrite = 4096;

// Owns the encoder state, so every way out of encode() frees it.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // These are set only after the matching init calls, so an early return does not clear state
    // that was never set up.
    bool dspReady = false;
    bool streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamReady) ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// The page points into the stream's own memory, so it must be copied before the next call on that
// stream.
void append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::optional<std::vector<unsigned char>> OggWriter::encode(const Audio& audio, float quality, int serial,
                                                            const std::string& title, std::string& error) {
    if (audio.channels < 1 || audio.frames() == 0) {
        error = "nothing to encode";
        return std::nullopt;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, audio.channels, kSampleRate, quality) != 0) {
        error = "the Vorbis encoder refused the settings";
        return std::nullopt;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&e.comment, "ENCODER", "halvern-synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;
    ogg_stream_init(&e.stream, serial);
    e.streamReady = true;

    std::vector<unsigned char> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);  // audio starts on a fresh page

    const auto frames = long(audio.frames());
    long written = 0;
    bool ended = false;
    while (!ended) {
        // For 10000 frames the writes are 4096, 4096, 1808 and then 0.
        const long now = std::min(kFramesPerWrite, frames - written);
        if (now > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, int(now));
            for (long i = 0; i < now; ++i) {
                for (int c = 0; c < audio.channels; ++c) buffer[c][i] = audio.sample(std::size_t(written + i), c);
            }
            vorbis_analysis_wrote(&e.dsp, int(now));
            written += now;
        } else {
            vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
        }
        // A block comes out only once enough samples are in, so one write may yield none or
        // several.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
                ogg_stream_packetin(&e.stream, &packet);
                // Pages come out here when they are full, except that the end-of-stream packet
                // pushes out the last one. Taking ended from that page keeps the loop from
                // stopping with packets still pending.
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page) != 0) ended = true;
                }
            }
        }
    }
    return out;
}

}  // namespace synth
