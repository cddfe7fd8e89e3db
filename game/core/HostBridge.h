#pragma once
// The game's one line to the host around it: the Android activity, or the desktop
// host. The game calls static methods of the host by name and signature; the host
// answers through the four native entry points of NativeHelper. A host installs its
// implementation at start-up; until then, and for a method the host lacks, a call
// does nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The shapes of host method the game calls: what it takes and what it gives back.
enum class HostSignature {
    NoArguments,     // nothing in, nothing out
    OneString,       // one text
    TwoStrings,      // two texts, in order
    ThreeStrings,    // three texts, in order
    ReturnsBoolean,  // nothing in, a yes or no out
};

// How many texts a method of `signature` takes.
int hostArgumentCount(HostSignature signature);

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls the host's static method `name` of `signature` with `args` (UTF-8, as many
    // as the signature takes). The method's answer (false for one that answers
    // nothing), or nothing when the host has no such method.
    virtual std::optional<bool> callStatic(const std::string& name, HostSignature signature,
                                           const std::vector<std::string>& args) = 0;

    // The installed host, or null before one is installed.
    static HostBridge* get();
    static void install(std::unique_ptr<HostBridge> host);
};
