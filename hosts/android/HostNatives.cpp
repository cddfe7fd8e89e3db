/*
 * Joins the Java host and the game in both directions. Loading the library looks up the host class
 * and installs the bridge for calls out to Java; the exported functions take calls from Java and
 * pass them to NativeHelper, with text converted to UTF-8 on the way.
 */
#include "hosts/android/HostNatives.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/core/NativeHelper.h"
#include "hosts/android/JniHostBridge.h"
#include "hosts/android/JniText.h"

namespace android_bridge {

bool installHostBridge(JavaVM* vm, JNIEnv* env) {
    jclass hostClass = env->FindClass(kHostClassPath);
    if (!hostClass) {
        // The failed lookup leaves a Java exception pending, which has to be cleared before
        // further JNI calls.
        env->ExceptionClear();
        engine::log("No host class %s: host calls do nothing", kHostClassPath);
        return false;
    }
    HostBridge::install(std::make_unique<JniHostBridge>(vm, env, hostClass));
    env->DeleteLocalRef(hostClass);
    return true;
}

namespace {

jint onLoad(JavaVM* vm, jint version) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // The result is ignored on purpose of loading: without the host class the library still loads,
    // only without this bridge.
    installHostBridge(vm, static_cast<JNIEnv*>(env));
    return version;
}

}  // namespace
}  // namespace android_bridge

using android_bridge::javaStringToUtf8;

extern "C" {

// The VM finds these functions by name, so package, class and method must match the Java side
// exactly.
JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_onShareDidFinish(JNIEnv*, jclass, jboolean done) {
    NativeHelper::onShareDidFinish(done == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_nativeReturnName(JNIEnv* env, jclass, jstring text) {
    NativeHelper::nativeReturnName(javaStringToUtf8(env, text));
}

JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_nativeReturnName2(JNIEnv* env, jclass, jstring a,
                                                                              jstring b) {
    NativeHelper::nativeReturnName2(javaStringToUtf8(env, a), javaStringToUtf8(env, b));
}

JNIEXPORT void JNICALL Java_org_halvern_sports_HostActivity_heyzapVideoCompleted(JNIEnv* env, jclass, jstring name,
                                                                                 jint state) {
    NativeHelper::heyzapVideoCompleted(javaStringToUtf8(env, name), state);
}

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return android_bridge::onLoad(vm, JNI_VERSION_1_6); }

// A library built into the program must answer 1.8 or later.
JNIEXPORT jint JNICALL JNI_OnLoad_halvern_sports(JavaVM* vm, void*) {
    return android_bridge::onLoad(vm, JNI_VERSION_1_8);
}
}
