#pragma once
// The browser build's C++ library (emscripten 3.1.6's libc++) has std::from_chars and
// std::to_chars for integers only. The web build includes this header in every file
// (cmake/Web.cmake) to give the floating-point forms the game uses: reading a number
// of the C locale, and writing the shortest text that reads back as the same float.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    // strtod wants a terminated text and takes more forms than from_chars does
    // (leading spaces, a plus sign, hexadecimal, "inf"): those are refused first.
    const std::string text(first, last);
    const bool plain = !text.empty() && (text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9')) &&
                       text.find_first_of("xXpP") == std::string::npos;
    if (!plain) return {first, errc::invalid_argument};
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (std::isinf(read)) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0;
    const from_chars_result result = from_chars(first, last, wide);
    if (result.ec == errc()) value = static_cast<float>(wide);
    return result;
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = text[i];
    return {first + length, errc()};
}

}  // namespace std
