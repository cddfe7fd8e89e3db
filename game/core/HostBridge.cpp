/*
 * Keeps the single installed host in a function-local static, where install destroys the one
 * before it, and tells how many texts each signature carries.
 */
#include "game/core/HostBridge.h"

namespace {
std::unique_ptr<HostBridge>& installedHost() {
    static std::unique_ptr<HostBridge> host;
    return host;
}
}  // namespace

int hostArgumentCount(HostSignature signature) {
    switch (signature) {
        case HostSignature::OneString: return 1;
        case HostSignature::TwoStrings: return 2;
        case HostSignature::ThreeStrings: return 3;
        case HostSignature::NoArguments:
        // A yes or no only comes back, so this shape takes no texts either.
        case HostSignature::ReturnsBoolean: break;
    }
    return 0;
}

HostBridge* HostBridge::get() { return installedHost().get(); }
void HostBridge::install(std::unique_ptr<HostBridge> host) { installedHost() = std::move(host); }
