/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, and moves the UTF-16 form in
 * and out of the Java VM. newJavaString goes through utf8ToUtf16 and decodeUtf8; javaStringToUtf8
 * goes through utf16ToUtf8 and appendUtf8. The functions share no state, and bad input costs a
 * replacement character but never stops the conversion.
 */
#include "hosts/android/JniText.h"

namespace android_bridge {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point starting at text[i]; advances i past it. A malformed or overlong
// sequence, a surrogate or a value beyond U+10FFFF reads as one U+FFFD.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t point = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        point = lead & 0x07;
    } else {
        // A stray continuation byte or a lead of 0xF8 and above; only that byte is consumed.
        return kReplacement;
    }
    for (int n = 0; n < length; ++n) {
        // The offending byte is left unread, so it starts the next sequence: C3 41 gives U+FFFD
        // and then 'A'.
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // The smallest value that needs each number of continuation bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return kReplacement;
    return point;
}

// Does no checking: `point` must already be a valid code point, which utf16ToUtf8 ensures by
// replacing lone surrogates.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for the whole result, as no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t point = decodeUtf8(text, i);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the top ten bits, 0x3D, give D83D and the low ten,
            // 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        char32_t point = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The increment consumes the low half too, so the loop does not meet it again as a
            // lone surrogate.
            point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            point = kReplacement;  // half of a pair
        }
        appendUtf8(out, point);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so a zero character inside the text does not cut it short.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    // Copied out of the VM, so there is nothing to release afterwards.
    std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace android_bridge
