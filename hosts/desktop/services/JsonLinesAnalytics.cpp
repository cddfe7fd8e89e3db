/*
 * Turns each event into one line of JSON and appends it to a file. logEvent takes the time, has
 * line build the text and writes it in a single call; line is static and touches no file or state.
 */
#include "hosts/desktop/services/JsonLinesAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include "engine/core/Log.h"
#include "game/toolkit/VXTimers.h"

void JsonLinesAnalytics::initialise() { initialised_ = true; }

std::string JsonLinesAnalytics::line(long long time, const std::string& category, const std::string& action,
                                     const std::string& label, long long value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Int64(time);
    writer.Key("category");
    // Passing the size writes the whole string, even if it contains a zero character.
    writer.String(category.c_str(), static_cast<rapidjson::SizeType>(category.size()));
    writer.Key("action");
    writer.String(action.c_str(), static_cast<rapidjson::SizeType>(action.size()));
    writer.Key("label");
    writer.String(label.c_str(), static_cast<rapidjson::SizeType>(label.size()));
    writer.Key("value");
    writer.Int64(value);
    writer.EndObject();
    // The writer escapes line breaks inside strings, so this one is the only break and a reader
    // can split the file by lines.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void JsonLinesAnalytics::logEvent(const std::string& category, const std::string& action, const std::string& label,
                                  long long value) {
    if (!initialised_) {
        engine::log("analytics: an event came before initialisation; it is kept anyway");
        // Setting the flag here limits the message to the first early event.
        initialised_ = true;
    }
    const std::string text = line(static_cast<long long>(VXTimers::getTime()), category, action, label, value);
    // Append mode creates a missing file and keeps earlier lines. Closing it after each event
    // means that no line waits in a buffer for the next one.
    if (std::FILE* file = std::fopen(path_.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    } else {
        engine::log("analytics: cannot append to %s", path_.c_str());
    }
}
