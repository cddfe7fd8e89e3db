/*
 * Decodes a whole Ogg Vorbis stream held in memory into interleaved samples. libvorbisfile pulls
 * the bytes through three callbacks that act on a Memory cursor, and decode() collects float
 * frames until the stream ends. A stream at another rate than kSampleRate is refused rather than
 * resampled.
 */
#include "tools/synth/OggReader.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {
namespace {

// The position never passes the end: reads stop there and seeks beyond it are refused.
// readMemory() relies on this, as its subtraction is unsigned.
struct Memory {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = m->bytes->size() - m->at;
    const std::size_t n = wanted < left ? wanted : left;
    std::memcpy(into, m->bytes->data() + m->at, n);
    m->at += n;
    return size > 0 ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(m->at);
    if (whence == SEEK_END) base = ogg_int64_t(m->bytes->size());
    const ogg_int64_t to = base + offset;
    // A refused seek leaves the position as it was. The end itself is allowed, which lets the
    // library find the stream's length.
    if (to < 0 || to > ogg_int64_t(m->bytes->size())) return -1;
    m->at = std::size_t(to);
    return 0;
}

long tellMemory(void* source) { return long(static_cast<Memory*>(source)->at); }

}  // namespace

std::optional<Audio> OggReader::decode(const std::vector<unsigned char>& bytes, std::string& error) {
    Memory memory{&bytes};
    // There is no close callback, because the bytes stay with the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    Audio audio;
    audio.channels = info->channels;
    if (info->rate != kSampleRate) {
        error = "sample rate " + std::to_string(info->rate) + " Hz, not " + std::to_string(kSampleRate);
        ov_clear(&file);
        return std::nullopt;
    }
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        if (frames < 0) {
            error = "the stream is damaged";
            ov_clear(&file);
            return std::nullopt;
        }
        // pcm holds one array per channel in the decoder's own memory, good only until the next
        // read, so the frames are copied out and interleaved here.
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < audio.channels; ++c) audio.samples.push_back(pcm[c][i]);
        }
    }
    ov_clear(&file);
    return audio;
}

std::optional<Audio> OggReader::decodeFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

}  // namespace synth
