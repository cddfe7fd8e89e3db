#pragma once
// Raw calls into the host and the host's reports back.
//
// Calls: each looks up a static method of the host by name and signature and calls
// it; when the host has no such method (or no host is installed) the call does
// nothing and returns false.
//
// Reports: the host calls the four native entry points below, on the engine's main
// thread. Two callback slots, each holding at most one function and replaced
// whenever a new one is set, receive them: the video slot (name, state) and the
// share slot (done). A report with its slot empty is dropped.
#include <functional>
#include <string>

class NativeHelper {
public:
    using VideoCallback = std::function<void(const std::string& name, int state)>;
    using ShareCallback = std::function<void(bool done)>;

    static bool callFunc(const std::string& name);
    static bool callFuncStr(const std::string& name, const std::string& a);
    static bool callFuncStr(const std::string& name, const std::string& a, const std::string& b);
    static bool callFuncStr(const std::string& name, const std::string& a, const std::string& b, const std::string& c);
    // The host method's yes or no; false when the host has no such method.
    static bool getBoolFromFunc(const std::string& name);
    // Stores `callback` in the video slot, then calls the method.
    static bool callFuncForHeyzapWithCallback(const std::string& name, VideoCallback callback);
    static void setHeyzapCallback(VideoCallback callback);
    static void setShareCallback(ShareCallback callback);

    // --- The host's native entry points --------------------------------------
    static void onShareDidFinish(bool done);
    // Accepted and ignored: the game registers nothing for these two.
    static void nativeReturnName(const std::string& text);
    static void nativeReturnName2(const std::string& a, const std::string& b);
    static void heyzapVideoCompleted(const std::string& name, int state);

    // Empties both slots (a fresh process, for tests).
    static void clearCallbacks();
};
