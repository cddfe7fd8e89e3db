#pragma once
// Decodes Ogg Vorbis (libvorbisfile) back to samples, to check what the game will hear.
#include "tools/synth/Audio.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace synth {

class OggReader {
public:
    static std::optional<Audio> decode(const std::vector<unsigned char>& bytes, std::string& error);
    static std::optional<Audio> decodeFile(const std::filesystem::path& path, std::string& error);
};

}  // namespace synth
