#pragma once
// The only way the game reaches the settings store. Keys and the text of values
// are enciphered (VXEncryption) before they reach the engine's store; values are
// never cached, every call reads or writes the store at that moment.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class VXUserDefault {
public:
    // Told once per get: true when a stored value was used, false when the default was.
    using FoundCallback = std::function<void(bool)>;

    static std::shared_ptr<VXUserDefault> getInstance();

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);
    // Times: 64-bit, stored as the same decimal text as an integer.
    void setInteger64ForKey(const char* key, int64_t value);
    int64_t getInteger64ForKey(const char* key, int64_t defaultValue);

    // Several values stored as one change: after a crash at any moment the store
    // holds all of them or none.
    class Change {
    public:
        Change& setBool(const char* key, bool value) { return setText(key, textOf(value)); }
        Change& setInteger(const char* key, int value) { return setText(key, textOf(value)); }
        Change& setInteger64(const char* key, int64_t value) { return setText(key, std::to_string(value)); }
        Change& setFloat(const char* key, float value) { return setText(key, textOf(value)); }
        Change& setText(const char* key, const std::string& value);
        Change& remove(const char* key);

    private:
        friend class VXUserDefault;
        std::vector<std::pair<std::string, std::optional<std::string>>> entries_;
    };
    void commit(const Change& change);

    bool getBoolForKey(const char* key, bool defaultValue, const FoundCallback& found = {});
    int getIntegerForKey(const char* key, int defaultValue, const FoundCallback& found = {});
    float getFloatForKey(const char* key, float defaultValue, const FoundCallback& found = {});
    std::string getStringForKey(const char* key, const std::string& defaultValue, const FoundCallback& found = {});

    void removeValue(const char* key);

    // The text each type is stored as: "%d" for bool and integer, "%f" for float.
    static std::string textOf(bool value);
    static std::string textOf(int value);
    static std::string textOf(float value);

private:
    // Reads the stored text of `key`; integer, float and string reads fall back to
    // the default's text, bool reads to nothing. Empty means "use the default".
    std::string readText(const char* key, const std::string* defaultText);
    // Tells `found` whether `text` is usable; when it is not, replaces the entry by
    // the default through `storeDefault`.
    bool settle(const char* key, const std::string& text, const FoundCallback& found,
                const std::function<void()>& storeDefault);
};
