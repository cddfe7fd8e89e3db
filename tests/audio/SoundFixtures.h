#pragma once
// Small sound files made by the tests themselves: a sine tone as 16-bit WAV or as
// Ogg Vorbis (the format the game ships).
#include <string>

namespace testing_support {

bool writeToneWav(const std::string& path, float seconds, int sampleRate = 22050);
bool writeToneOgg(const std::string& path, float seconds, int sampleRate = 22050);

}  // namespace testing_support
