#pragma once
// Encodes a sound as Ogg Vorbis (libvorbisenc, variable bit rate). The stream serial
// number is given, so the same sound always gives the same bytes.
#include "tools/synth/Audio.h"

#include <optional>
#include <string>
#include <vector>

namespace synth {

class OggWriter {
public:
    static std::optional<std::vector<unsigned char>> encode(const Audio& audio, float quality, int serial,
                                                            const std::string& title, std::string& error);
};

}  // namespace synth
