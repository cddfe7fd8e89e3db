#pragma once
// The player's two sound switches in "gameSoundSettings.json" in the writable folder:
// {"gamesoundEffects":1,"gamemusic":1}, 1 on and 0 off. A missing file is written with
// both on. On load each switch is made to appear once, as a number (a missing or
// odd one is on, like the default file), and a repaired or damaged file is saved at
// once (a damaged one kept aside first).
#include "game/toolkit/VXFileModel.h"

class SoundSettingsFile : public VXFileModel {
public:
    static constexpr const char* kFileName = "gameSoundSettings.json";
    static constexpr const char* kEffects = "gamesoundEffects";
    static constexpr const char* kMusic = "gamemusic";

    static SoundSettingsFile* create();

    int get(const char* member) const;
    // Written last, the member comes last in the file; the file is saved at once.
    void set(const char* member, int value);
    // Both switches on, saved.
    void reset();

    void preload() override;

protected:
    std::string emptyDocumentText() const override;

private:
    SoundSettingsFile() = default;
    template <class T, class... Args>
    friend T* engine::createRef(Args&&... args);
};
