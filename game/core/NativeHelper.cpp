/*
 * Carries calls out to the host and the host's reports back in. Every outgoing call goes through
 * callHost, which hands name, signature and texts to the installed HostBridge. Reports arrive
 * through the static entry points and go to whatever function sits in the video or share slot. The
 * slots are static, so they are shared by the whole game and the last function set wins.
 */
#include "game/core/NativeHelper.h"

#include <optional>
#include <vector>

#include "game/core/HostBridge.h"

namespace {

NativeHelper::VideoCallback& videoSlot() {
    static NativeHelper::VideoCallback slot;
    return slot;
}

NativeHelper::ShareCallback& shareSlot() {
    static NativeHelper::ShareCallback slot;
    return slot;
}

// An empty result means that no host is installed or that the host lacks the method. The callers
// below turn that into false.
std::optional<bool> callHost(const std::string& name, HostSignature signature, std::vector<std::string> args = {}) {
    HostBridge* host = HostBridge::get();
    if (!host) return std::nullopt;
    return host->callStatic(name, signature, args);
}

}  // namespace

// True means the method exists and was called. What it answered is not looked at: an answer of
// false still has a value.
bool NativeHelper::callFunc(const std::string& name) { return callHost(name, HostSignature::NoArguments).has_value(); }

bool NativeHelper::callFuncStr(const std::string& name, const std::string& a) {
    return callHost(name, HostSignature::OneString, {a}).has_value();
}

bool NativeHelper::callFuncStr(const std::string& name, const std::string& a, const std::string& b) {
    return callHost(name, HostSignature::TwoStrings, {a, b}).has_value();
}

bool NativeHelper::callFuncStr(const std::string& name, const std::string& a, const std::string& b,
                               const std::string& c) {
    return callHost(name, HostSignature::ThreeStrings, {a, b, c}).has_value();
}

bool NativeHelper::getBoolFromFunc(const std::string& name) {
    // Here the answer itself counts, and a call that could not be made reads as no.
    return callHost(name, HostSignature::ReturnsBoolean).value_or(false);
}

bool NativeHelper::callFuncForHeyzapWithCallback(const std::string& name, VideoCallback callback) {
    // Stored before the call, so that a host reporting back while the call is still running finds
    // the new callback and not the previous one.
    setHeyzapCallback(std::move(callback));
    return callFunc(name);
}

void NativeHelper::setHeyzapCallback(VideoCallback callback) { videoSlot() = std::move(callback); }

void NativeHelper::setShareCallback(ShareCallback callback) { shareSlot() = std::move(callback); }

// The slot is copied before the call: a callback may well set a new one (the next
// share, the next video), which must not destroy the function that is running.
void NativeHelper::onShareDidFinish(bool done) {
    if (ShareCallback callback = shareSlot()) callback(done);
}

void NativeHelper::nativeReturnName(const std::string&) {}

void NativeHelper::nativeReturnName2(const std::string&, const std::string&) {}

void NativeHelper::heyzapVideoCompleted(const std::string& name, int state) {
    // As with the share slot, a report does not empty the slot: a second report runs the same
    // function again until another is set or the slots are cleared.
    if (VideoCallback callback = videoSlot()) callback(name, state);
}

void NativeHelper::clearCallbacks() {
    videoSlot() = nullptr;
    shareSlot() = nullptr;
}
