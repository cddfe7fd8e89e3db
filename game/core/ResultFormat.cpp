/*
 * Writes best results as text, with times kept in seconds throughout: 505 hundredths give "05.05s"
 * and 7500 give "75.00s".
 */
#include "game/core/ResultFormat.h"

#include <cstdio>

std::string formatBestTime(long long hundredths) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld.%02llds", hundredths / 100, hundredths % 100);
    return text;
}

std::string formatBestDistance(float metres) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2fm", static_cast<double>(metres));
    return text;
}
