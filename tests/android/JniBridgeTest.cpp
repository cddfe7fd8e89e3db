// The Android host bridge against a real JVM started in this process, with the test
// host activity of java/ (the host's static methods, noting each call) loaded from
// the classes the build compiled.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "game/core/AdManager.h"
#include "game/core/HostBridge.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "hosts/android/HostNatives.h"
#include "hosts/android/JniText.h"
#include "tests/fixtures/ScriptedHost.h"

// Under the address sanitizer the JVM keeps its own SIGSEGV handler: it uses the
// signal on purpose (null checks, safepoints).
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }

namespace {

JavaVM* startJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + HOST_CLASSES_DIR;
        std::string options[] = {classPath, "-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC"};
        JavaVMOption vmOptions[std::size(options)];
        for (size_t i = 0; i < std::size(options); ++i) vmOptions[i] = {options[i].data(), nullptr};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(vmOptions));
        args.options = vmOptions;
        JavaVM* made = nullptr;
        void* env = nullptr;
        return JNI_CreateJavaVM(&made, &env, &args) == JNI_OK ? made : nullptr;
    }();
    return vm;
}

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = startJvm();
        ASSERT_NE(vm, nullptr) << "no JVM";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        // Loading the class loads the game's library, whose load hook installs the bridge.
        host = env->FindClass(android_bridge::kHostClassPath);
        if (!host) env->ExceptionDescribe();
        ASSERT_NE(host, nullptr) << "the host class did not load from " HOST_CLASSES_DIR;
        ASSERT_NE(HostBridge::get(), nullptr);
        setAnswer("online", false);
        setAnswer("videoReady", false);
        takeCalls();
        NativeHelper::clearCallbacks();
    }
    void TearDown() override {
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        }
        AdManager::resetForTests();
        if (env && host) env->DeleteLocalRef(host);
    }

    void setAnswer(const char* field, bool value) {
        env->SetStaticBooleanField(host, env->GetStaticFieldID(host, field, "Z"), value);
    }

    // The host's notes of the calls since the last take.
    std::vector<std::string> takeCalls() {
        env->PushLocalFrame(16);
        auto* calls = static_cast<jobjectArray>(
            env->CallStaticObjectMethod(host, env->GetStaticMethodID(host, "takeCalls", "()[Ljava/lang/String;")));
        std::vector<std::string> lines;
        for (jsize i = 0; !env->ExceptionCheck() && i < env->GetArrayLength(calls); ++i) {
            auto* line = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
            const char* chars = env->GetStringUTFChars(line, nullptr);  // the notes are plain ASCII
            lines.emplace_back(chars);
            env->ReleaseStringUTFChars(line, chars);
            env->DeleteLocalRef(line);
        }
        env->PopLocalFrame(nullptr);
        return lines;
    }

    bool callHostBoolean(const char* method) {
        const bool answer = env->CallStaticBooleanMethod(host, env->GetStaticMethodID(host, method, "()Z")) == JNI_TRUE;
        return !env->ExceptionCheck() && answer;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
};

TEST_F(JniBridgeTest, EachHostCallArrivesWithItsNameSignatureAndTexts) {
    setAnswer("online", true);
    EXPECT_TRUE(PlatformManager::isInternetConnection());
    EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
    PlatformManager::showAd();
    PlatformManager::hideAd();
    PlatformManager::share("/data/user/0/org.halvern.sports/files/snapshot.png",
                           "Can you beat me? \xC3\x9C"
                           "ber \xF0\x9F\x8F\x83");
    NativeHelper::callFuncStr("echoThreeTexts", "a", "", "\xE2\x9C\x93");
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "checkForInternetConnection()Z",
                  "isHeyzapAvailable()Z",
                  "showAd()V",
                  "hideAd()V",
                  // The message first, the picture second.
                  "showShareImageWithText(Ljava/lang/String;Ljava/lang/String;)V "
                  "[Can you beat me? U+00DCber U+1F3C3] "
                  "[/data/user/0/org.halvern.sports/files/snapshot.png]",
                  "echoThreeTexts(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V [a] [] [U+2713]",
              }));
}

TEST_F(JniBridgeTest, AMissingMethodDoesNothingAndLeavesNoExceptionBehind) {
    EXPECT_FALSE(NativeHelper::callFunc("preloadInterstitial"));       // the host lacks it
    EXPECT_FALSE(NativeHelper::getBoolFromFunc("showAd"));             // exists, but returns nothing
    EXPECT_FALSE(NativeHelper::callFuncStr("hideAd", "an argument"));  // exists, but takes none
    EXPECT_FALSE(NativeHelper::callFuncStr("nonexistent", "a", "b", "c"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(takeCalls().empty());

    // The one-text overload of showAd is another method than the banner's.
    EXPECT_TRUE(NativeHelper::callFuncStr("showAd", "top"));
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"showAd(Ljava/lang/String;)V [top]"});
}

TEST_F(JniBridgeTest, AHostMethodThatThrowsIsClearedAndTheGameCarriesOn) {
    PlatformManager::showInterstisial();
    EXPECT_FALSE(env->ExceptionCheck());
    setAnswer("online", true);
    EXPECT_TRUE(PlatformManager::isInternetConnection());
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"showInterstitial()V", "checkForInternetConnection()Z"}));
}

TEST_F(JniBridgeTest, TheHostsReportsComeBackThroughTheNativeEntryPoints) {
    // A fetch reports the availability, a show reports the video watched; both
    // reach the ad manager's delegate through heyzapVideoCompleted.
    testing_support::RecordingAdDelegate delegate;
    auto ads = AdManager::getInstance();
    ads->setDelegate(&delegate);
    ads->fetch_VideoAd(WATCH_VIDEO_GIFT_MORE);
    setAnswer("videoReady", true);
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    EXPECT_EQ(delegate.heard, (std::vector<std::pair<int, int>>{{WATCH_VIDEO_GIFT_MORE, WATCH_VIDEO_FETCHED},
                                                                {WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED}}));

    // The name arrives as UTF-8, the character beyond U+FFFF included.
    std::vector<std::pair<std::string, int>> reports;
    NativeHelper::setHeyzapCallback([&](const std::string& name, int state) { reports.emplace_back(name, state); });
    PlatformManager::showVideoAds([&](const std::string& name, int state) { reports.emplace_back(name, state); });
    NativeHelper::callFuncStr("echoThreeTexts", "\xC3\xA9", "-", "\xF0\x9F\x8E\xAC");
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{
                           {"vid\xC3\xA9o \xE2\x9C\x93 \xF0\x9F\x8E\xAC", 0},
                           {"\xC3\xA9-\xF0\x9F\x8E\xAC", 7},
                       }));

    // The share sheet reports when it closes.
    std::vector<bool> shares;
    PlatformManager::setShareDidFinishCallBack([&](bool done) { shares.push_back(done); });
    PlatformManager::share("/data/snapshot.png", "text");
    EXPECT_EQ(shares, std::vector<bool>{true});
}

TEST_F(JniBridgeTest, EveryLocalReferenceACallMadeIsReleased) {
    // Texts the bridge handed over stay reachable only while it holds references to
    // them; on this thread, attached for good, a forgotten reference would keep
    // every one of them alive.
    for (int i = 0; i < 200; ++i) {
        NativeHelper::callFuncStr("echoThreeTexts", "first " + std::to_string(i), "second", "third");
        PlatformManager::share("/data/snapshot.png", "message " + std::to_string(i));
        NativeHelper::getBoolFromFunc("isHeyzapAvailable");
    }
    takeCalls();
    const jint received = env->CallStaticIntMethod(host, env->GetStaticMethodID(host, "receivedTextCount", "()I"));
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_GE(received, 1000);
    EXPECT_TRUE(callHostBoolean("receivedTextsCollected"));
}

TEST_F(JniBridgeTest, TextsCrossIntoJavaAsUtf16AndBack) {
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9C\x93 \xF0\x9F\x8F\x83";  // "Grüße ✓ 🏃"
    jstring java = android_bridge::newJavaString(env, text);
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(env->GetStringLength(java), 10);  // the runner takes two UTF-16 units
    EXPECT_EQ(android_bridge::javaStringToUtf8(env, java), text);
    EXPECT_EQ(android_bridge::javaStringToUtf8(env, nullptr), "");
    env->DeleteLocalRef(java);
}

}  // namespace
