#pragma once
// The host activity's native methods, implemented by the game: the four reports
// (named after the activity's class path, org.halvern.sports.HostActivity) and the
// library's load hook, which installs the JNI host bridge. Each report converts its
// Java text to UTF-8 and hands it to NativeHelper; the host calls them on the
// engine's main thread.
#include <jni.h>

namespace android_bridge {

// The class the host bridge calls, in JNI's notation.
inline constexpr const char* kHostClassPath = "org/halvern/sports/HostActivity";

// Installs the host bridge over `vm` and the host class. False (with one log line)
// when the class cannot be found.
bool installHostBridge(JavaVM* vm, JNIEnv* env);

}  // namespace android_bridge

extern "C" {
JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_onShareDidFinish(JNIEnv* env, jclass, jboolean done);
JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_nativeReturnName(JNIEnv* env, jclass, jstring text);
JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_nativeReturnName2(JNIEnv* env, jclass, jstring a,
                                                                              jstring b);
JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_heyzapVideoCompleted(JNIEnv* env, jclass, jstring name,
                                                                                 jint state);
// The load hook of the game's library, as a shared library (System.loadLibrary) and
// as one built into the program (JNI_OnLoad_ plus its name).
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*);
JNIEXPORT jint JNICALL JNI_OnLoad_halvern_sports(JavaVM* vm, void*);
}
