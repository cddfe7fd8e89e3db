// Text between UTF-8 (the game) and UTF-16 (Java), including what JNI's own
// "modified UTF-8" would get wrong: characters beyond U+FFFF, and malformed input.
#include <gtest/gtest.h>

#include "hosts/android/JniText.h"

namespace {

using android_bridge::utf16ToUtf8;
using android_bridge::utf8ToUtf16;

TEST(JniText, WellFormedTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain ASCII 123", u"plain ASCII 123"},
        {"vid\xC3\xA9o", u"vid\u00E9o"},                                       // two bytes
        {"\xE2\x9C\x93 \xE4\xB8\xAD", u"\u2713 \u4E2D"},                       // three bytes
        {"run \xF0\x9F\x8F\x83!", u"run \xD83C\xDFC3!"},                       // four bytes: a surrogate pair
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10)},  // a zero stays a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(JniText, MalformedTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},        // never a UTF-8 byte
        {"\xC3", u"\uFFFD"},  // cut short at the end
        {"\xE2\x9C"
         "x",
         u"\uFFFDx"},                     // cut short before another character
        {"\xC0\xAF", u"\uFFFD"},          // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
        {"\x80"
         "ok",
         u"\uFFFD"
         "ok"},  // a stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);

    // Half a surrogate pair from Java.
    EXPECT_EQ(utf16ToUtf8(u"a\xD83C"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf16ToUtf8(u"\xDFC3"), "\xEF\xBF\xBD");
}

}  // namespace
