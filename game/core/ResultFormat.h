#pragma once
// How the game writes a best result: times "12.34s" from hundredths of a second,
// distances "62.50m" from metres.
#include <string>

std::string formatBestTime(long long hundredths);
std::string formatBestDistance(float metres);
