#pragma once
// The game's host calls on Android: static methods of the host activity's class,
// looked up by name and JNI signature at each call and called through JNI. A method
// the class lacks does nothing (the VM's NoSuchMethodError is cleared); an exception
// a host method throws is logged and cleared, so the game carries on. Every local
// reference a call makes is released before it returns.
#include <jni.h>

#include "game/core/HostBridge.h"

namespace android_bridge {

// The JNI signature of each shape of host method: "()V", "(Ljava/lang/String;)V", ...
const char* jniSignature(HostSignature signature);

class JniHostBridge : public HostBridge {
public:
    // Keeps a global reference to `hostClass`.
    JniHostBridge(JavaVM* vm, JNIEnv* env, jclass hostClass);
    ~JniHostBridge() override;
    JniHostBridge(const JniHostBridge&) = delete;
    JniHostBridge& operator=(const JniHostBridge&) = delete;

    std::optional<bool> callStatic(const std::string& name, HostSignature signature,
                                   const std::vector<std::string>& args) override;

private:
    // The calling thread's JNI environment, attaching the thread when it is not yet.
    JNIEnv* environment() const;

    JavaVM* vm_;
    jclass hostClass_;  // a global reference
};

}  // namespace android_bridge
