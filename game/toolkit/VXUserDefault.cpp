/*
 * Stores typed settings as enciphered text under enciphered keys in the key-value store. Setters
 * turn a value into text and pass it through setStringForKey; getters fetch text with readText,
 * let settle decide whether it is usable, and only then convert it. Several edits can instead be
 * gathered in a Change and handed over together by commit.
 */
#include "game/toolkit/VXUserDefault.h"

#include <cstdio>
#include <cstdlib>

#include "engine/files/KeyValueStore.h"
#include "game/toolkit/VXEncryption.h"

namespace {
engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
}  // namespace

std::shared_ptr<VXUserDefault> VXUserDefault::getInstance() {
    static const std::shared_ptr<VXUserDefault> instance(new VXUserDefault());
    return instance;
}

std::string VXUserDefault::textOf(bool value) { return value ? "1" : "0"; }
std::string VXUserDefault::textOf(int value) { return std::to_string(value); }
// Six decimals are kept, so 0.1234567 is stored as "0.123457" and a magnitude below 0.0000005 as
// zero. The buffer holds even the largest float, which has 39 digits before the point.
std::string VXUserDefault::textOf(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

void VXUserDefault::setBoolForKey(const char* key, bool value) { setStringForKey(key, textOf(value)); }
void VXUserDefault::setIntegerForKey(const char* key, int value) { setStringForKey(key, textOf(value)); }
void VXUserDefault::setFloatForKey(const char* key, float value) { setStringForKey(key, textOf(value)); }
// The key is enciphered on each access, so lookups work only while encryptString gives the same
// letters for the same key text.
void VXUserDefault::setStringForKey(const char* key, const std::string& value) {
    store().setStringForKey(VXEncryption::encryptString(key), VXEncryption::encryptString(value));
}

void VXUserDefault::setInteger64ForKey(const char* key, int64_t value) { setStringForKey(key, std::to_string(value)); }

// Takes the string path with the default as decimal text, which keeps all 64 bits. Text that does
// not start with a number reads as 0, not as the default.
int64_t VXUserDefault::getInteger64ForKey(const char* key, int64_t defaultValue) {
    const std::string text = getStringForKey(key, std::to_string(defaultValue));
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Only collects the entry, already enciphered; the store is not touched until commit. Returning
// the object lets calls be chained.
VXUserDefault::Change& VXUserDefault::Change::setText(const char* key, const std::string& value) {
    entries_.emplace_back(VXEncryption::encryptString(key), VXEncryption::encryptString(value));
    return *this;
}

// An entry without a value marks a removal, which sets it apart from one that stores text.
VXUserDefault::Change& VXUserDefault::Change::remove(const char* key) {
    entries_.emplace_back(VXEncryption::encryptString(key), std::nullopt);
    return *this;
}

void VXUserDefault::commit(const Change& change) { store().changeTogether(change.entries_); }

void VXUserDefault::removeValue(const char* key) { store().deleteValueForKey(VXEncryption::encryptString(key)); }

// The default is enciphered before it goes to the store because whatever comes back is deciphered
// at the end. A null defaultText means the getter supplies its default itself.
std::string VXUserDefault::readText(const char* key, const std::string* defaultText) {
    const std::string storedKey = VXEncryption::encryptString(key);
    const std::string stored = defaultText
                                   ? store().getStringForKey(storedKey, VXEncryption::encryptString(*defaultText))
                                   : store().getStringForKey(storedKey, "");
    return VXEncryption::decryptString(stored);
}

// Empty text is the sole sign of an unusable entry; malformed numbers pass as usable. The optional
// callback hears the result before the default is written, so it must not expect to find the
// default in the store yet.
bool VXUserDefault::settle(const char* key, const std::string& text, const FoundCallback& found,
                           const std::function<void()>& storeDefault) {
    const bool usable = !text.empty();
    if (found) found(usable);
    if (!usable) {
        // An entry that could not be read (or none at all) is replaced by the default.
        store().deleteValueForKey(key);
        storeDefault();
    }
    return usable;
}

// Only the exact text "1" is true. Other non-empty text, such as "2" or "true", reads as false
// whatever the default is.
bool VXUserDefault::getBoolForKey(const char* key, bool defaultValue, const FoundCallback& found) {
    const std::string text = readText(key, nullptr);
    if (!settle(key, text, found, [&] { setBoolForKey(key, defaultValue); })) return defaultValue;
    return text == "1";
}

// atoi stops at the first character that is not part of a whole number, so a setting saved as the
// float 12.5 reads as 12, and text with no leading number reads as 0.
int VXUserDefault::getIntegerForKey(const char* key, int defaultValue, const FoundCallback& found) {
    const std::string defaultText = textOf(defaultValue);
    const std::string text = readText(key, &defaultText);
    if (!settle(key, text, found, [&] { setIntegerForKey(key, defaultValue); })) return defaultValue;
    return std::atoi(text.c_str());
}

float VXUserDefault::getFloatForKey(const char* key, float defaultValue, const FoundCallback& found) {
    const std::string defaultText = textOf(defaultValue);
    const std::string text = readText(key, &defaultText);
    if (!settle(key, text, found, [&] { setFloatForKey(key, defaultValue); })) return defaultValue;
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// A stored value that reads back empty cannot be told from an unusable one, so the caller gets the
// default for it.
std::string VXUserDefault::getStringForKey(const char* key, const std::string& defaultValue,
                                           const FoundCallback& found) {
    const std::string text = readText(key, &defaultValue);
    if (!settle(key, text, found, [&] { setStringForKey(key, defaultValue); })) return defaultValue;
    return text;
}
