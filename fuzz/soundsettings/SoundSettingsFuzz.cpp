// Fuzz target: the sound switches file, gameSoundSettings.json, with any contents.
// Loading never crashes; afterwards each switch is there once as a number, and a
// switch changed is read back changed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "fuzz/FuzzTarget.h"
#include "game/sound/SoundSettingsFile.h"

namespace {

bool holdsOneNumber(const VXFileModel::Document& document, const char* member) {
    int numbers = 0;
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
        if (std::strcmp(it->name.GetString(), member) != 0) continue;
        if (!it->value.IsInt()) return false;
        ++numbers;
    }
    return numbers == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::setUpOnce();
    fuzz::writePlayerFile(SoundSettingsFile::kFileName, bytes, size);
    {
        engine::RefPtr<SoundSettingsFile> file = SoundSettingsFile::create();
        for (const char* member : {SoundSettingsFile::kEffects, SoundSettingsFile::kMusic}) {
            fuzz::require(holdsOneNumber(file->getDocument(), member), "each switch once, as a number");
        }
        const int music = file->get(SoundSettingsFile::kMusic) ? 0 : 1;
        file->set(SoundSettingsFile::kMusic, music);
        engine::RefPtr<SoundSettingsFile> again = SoundSettingsFile::create();
        fuzz::require(again->getLoadOutcome() == VXFileModel::LoadOutcome::Read, "the saved file reads back");
        fuzz::require(again->get(SoundSettingsFile::kMusic) == music, "the changed switch reads back");
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
