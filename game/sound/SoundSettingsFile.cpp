/*
 * Keeps the two sound switches as integer members of a JSON document and saves the file after each
 * change. Loading repairs the document first, and get falls back to 1 should a member still be
 * absent or not an integer.
 */
#include "game/sound/SoundSettingsFile.h"

#include "engine/core/Log.h"

SoundSettingsFile* SoundSettingsFile::create() { return engine::createRef<SoundSettingsFile>(kFileName, false); }

std::string SoundSettingsFile::emptyDocumentText() const {
    return std::string("{\"") + kEffects + "\":1,\"" + kMusic + "\":1}";
}

void SoundSettingsFile::preload() {
    VXFileModel::preload();
    Document& document = getDocument();
    // Repeats go first, because FindMember and RemoveMember act on a single match and would leave
    // a second copy behind.
    bool repaired = dropRepeatedMembers();
    for (const char* member : {kEffects, kMusic}) {
        const auto found = document.FindMember(member);
        if (found != document.MemberEnd() && found->value.IsInt()) continue;
        if (getLoadOutcome() == LoadOutcome::Read) {
            engine::log("%s: \"%s\" is missing or not a number; it is on", getFileName().c_str(), member);
        }
        // A value of the wrong type, such as true, is removed before the 1 is added; otherwise the
        // name would appear twice.
        if (found != document.MemberEnd()) document.RemoveMember(found);
        document.AddMember(rapidjson::StringRef(member), 1, getAllocator());
        repaired = true;
    }
    if (repaired) save();
}

int SoundSettingsFile::get(const char* member) const {
    const Document& document = getDocument();
    const auto found = document.FindMember(member);
    return found != document.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 1;
}

void SoundSettingsFile::set(const char* member, int value) {
    Document& document = getDocument();
    document.RemoveMember(member);
    // StringRef does not copy the name, so member must outlive the document; kEffects and kMusic
    // do.
    document.AddMember(rapidjson::StringRef(member), value, getAllocator());
    save();
}

void SoundSettingsFile::reset() {
    Document& document = getDocument();
    document.SetObject();
    document.AddMember(rapidjson::StringRef(kEffects), 1, getAllocator());
    document.AddMember(rapidjson::StringRef(kMusic), 1, getAllocator());
    save();
}
