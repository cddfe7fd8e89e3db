/*
 * Parses a skeleton's JSON with RapidJSON and gathers its attachments by the picture they draw.
 * regionsOfSkeleton accepts both layouts of "skins" and passes each skin's slot map to
 * collectSkin, which appends to one shared map. A region used by several skins or slots therefore
 * ends up as one key with several uses.
 */
#include "tools/spine/SkeletonRegions.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace pipeline {
namespace {

using Value = rapidjson::Value;

// A member of the wrong type is treated like a missing one, so the fallback also covers a number
// where a string belongs.
std::string stringMember(const Value& object, const char* name, const std::string& fallback) {
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

// 0 stands for "no size given"; the skeleton checker skips the size comparison for such uses.
double numberMember(const Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0;
}

// One skin's attachments: { slot: { attachment: {...} } }.
void collectSkin(const std::string& skin, const Value& slots, std::map<std::string, std::vector<RegionUse>>& out) {
    if (!slots.IsObject()) return;
    for (const auto& slot : slots.GetObject()) {
        if (!slot.value.IsObject()) continue;
        for (const auto& attachment : slot.value.GetObject()) {
            if (!attachment.value.IsObject()) continue;
            // An attachment without a type counts as a region. Types outside the three below are
            // left out of the result.
            const std::string type = stringMember(attachment.value, "type", "region");
            if (type != "region" && type != "mesh" && type != "linkedmesh") continue;
            const std::string name = stringMember(attachment.value, "name", attachment.name.GetString());
            // The key falls back from path to name to the attachment's own key: "hat" with neither
            // member asks for region "hat", with path "props/hat" for "props/hat".
            const std::string path = stringMember(attachment.value, "path", name);
            out[path].push_back({numberMember(attachment.value, "width"), numberMember(attachment.value, "height"),
                                 skin + "/" + slot.name.GetString() + "/" + attachment.name.GetString()});
        }
    }
}

}  // namespace

bool regionsOfSkeleton(const std::string& json, std::map<std::string, std::vector<RegionUse>>& out,
                       std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("bones")) {
        error = "not a skeleton: expected an object with \"bones\"";
        return false;
    }
    // Cleared only once the text has passed as a skeleton, so the failures above leave the
    // caller's map untouched. A skeleton without skins succeeds with an empty map.
    out.clear();
    const auto skins = doc.FindMember("skins");
    if (skins == doc.MemberEnd()) return true;
    if (skins->value.IsObject()) {
        // Older exports: { skinName: { slot: { attachment } } }.
        for (const auto& skin : skins->value.GetObject()) collectSkin(skin.name.GetString(), skin.value, out);
    } else if (skins->value.IsArray()) {
        // Newer exports: [ { "name": ..., "attachments": { slot: { attachment } } } ].
        for (const auto& skin : skins->value.GetArray()) {
            if (!skin.IsObject()) continue;
            const auto attachments = skin.FindMember("attachments");
            if (attachments != skin.MemberEnd()) collectSkin(stringMember(skin, "name", "?"), attachments->value, out);
        }
    } else {
        error = "\"skins\" is neither an object nor an array";
        return false;
    }
    return true;
}

}  // namespace pipeline
