#pragma once
// Text across the bridge: the game speaks UTF-8, Java speaks UTF-16. Both directions
// go through UTF-16 (NewString, GetStringRegion) rather than JNI's "modified UTF-8",
// which writes characters beyond the first 65536 (emoji, some scripts) differently
// from real UTF-8. Malformed input becomes U+FFFD instead of failing.
#include <jni.h>

#include <string>

namespace android_bridge {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

// A new local reference to a Java string holding `text` (null when the VM is out of memory).
jstring newJavaString(JNIEnv* env, const std::string& text);
// The UTF-8 text of a Java string; empty for null.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace android_bridge
