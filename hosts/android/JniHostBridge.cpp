/*
 * Turns one named host call into a JNI static call and reports the outcome in three ways: no value
 * when the call could not be made, true when a boolean method said yes, false otherwise.
 * callStatic gets the thread's environment, opens a LocalFrame, resolves the method, converts the
 * arguments and then calls, in that order. After a failed JNI step the pending exception is
 * cleared, because most JNI functions must not be called while one is pending.
 */
#include "hosts/android/JniHostBridge.h"

#include "engine/core/Log.h"
#include "hosts/android/JniText.h"

namespace android_bridge {
namespace {

// Also the size of callStatic's argument array, so a longer HostSignature needs this raised with
// it.
constexpr int kMostArguments = 3;

// Releases every local reference made between its construction and its end.
class LocalFrame {
public:
    // Room for three strings and two spare references. A failed push leaves no frame behind, so
    // the destructor must not pop in that case.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kMostArguments + 2) == JNI_OK) {}
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

const char* jniSignature(HostSignature signature) {
    switch (signature) {
        case HostSignature::NoArguments: return "()V";
        case HostSignature::OneString: return "(Ljava/lang/String;)V";
        case HostSignature::TwoStrings: return "(Ljava/lang/String;Ljava/lang/String;)V";
        case HostSignature::ThreeStrings: return "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
        case HostSignature::ReturnsBoolean: return "()Z";
    }
    return "()V";
}

JniHostBridge::JniHostBridge(JavaVM* vm, JNIEnv* env, jclass hostClass)
    : vm_(vm), hostClass_(static_cast<jclass>(env->NewGlobalRef(hostClass))) {}

JniHostBridge::~JniHostBridge() {
    if (JNIEnv* env = environment()) env->DeleteGlobalRef(hostClass_);
}

JNIEnv* JniHostBridge::environment() const {
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    // After a successful attach `state` still holds JNI_EDETACHED, so that value has to pass here.
    if (state != JNI_OK && state != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::optional<bool> JniHostBridge::callStatic(const std::string& name, HostSignature signature,
                                              const std::vector<std::string>& args) {
    JNIEnv* env = environment();
    // The count check keeps the loop below inside `values` and gives the method as many arguments
    // as its signature declares.
    if (!env || !hostClass_ || static_cast<int>(args.size()) != hostArgumentCount(signature)) return std::nullopt;
    LocalFrame frame(env);
    if (!frame.ok()) {
        clearException(env);
        return std::nullopt;
    }
    const jmethodID method = env->GetStaticMethodID(hostClass_, name.c_str(), jniSignature(signature));
    if (!method) {
        clearException(env);  // NoSuchMethodError: the host has no such method
        return std::nullopt;
    }
    jvalue values[kMostArguments];
    for (size_t i = 0; i < args.size(); ++i) {
        values[i].l = newJavaString(env, args[i]);
        if (!values[i].l) {
            clearException(env);
            engine::log("Host call %s: no memory for its text", name.c_str());
            return std::nullopt;
        }
    }
    bool answer = false;
    if (signature == HostSignature::ReturnsBoolean) {
        answer = env->CallStaticBooleanMethodA(hostClass_, method, values) == JNI_TRUE;
    } else {
        env->CallStaticVoidMethodA(hostClass_, method, values);
    }
    // A throw leaves the returned value meaningless. It becomes false rather than no value, since
    // the method was found and run.
    if (clearException(env)) {
        engine::log("Host call %s threw; carrying on", name.c_str());
        answer = false;
    }
    return answer;
}

}  // namespace android_bridge
