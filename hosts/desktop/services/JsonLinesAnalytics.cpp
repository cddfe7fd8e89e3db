/*
 * Turns each event into one line of JSON and appends it to a file that is opened and closed again
 * for that event alone, so no descriptor is held between calls. An event passes a check of what
 * stands at the path, a possible rename, the open and a single write. A failed check or open drops
 * the event, while a failed rename still lets it be appended. Callers get no result; problems go
 * to the log.
 */
#include "hosts/desktop/services/JsonLinesAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "game/toolkit/VXTimers.h"

void JsonLinesAnalytics::initialise() { initialised_ = true; }

// RapidJSON escapes quotes and line breaks inside the strings, so an event stays on one line:
// line(5, "a", "b", "c", 2) gives {"time":5,"category":"a","action":"b","label":"c","value":2} and
// a newline.
std::string JsonLinesAnalytics::line(long long time, const std::string& category, const std::string& action,
                                     const std::string& label, long long value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Int64(time);
    writer.Key("category");
    writer.String(category.c_str(), static_cast<rapidjson::SizeType>(category.size()));
    writer.Key("action");
    writer.String(action.c_str(), static_cast<rapidjson::SizeType>(action.size()));
    writer.Key("label");
    writer.String(label.c_str(), static_cast<rapidjson::SizeType>(label.size()));
    writer.Key("value");
    writer.Int64(value);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

void JsonLinesAnalytics::logEvent(const std::string& category, const std::string& action, const std::string& label,
                                  long long value) {
    if (!initialised_) {
        engine::log("analytics: an event came before initialisation; it is kept anyway");
        initialised_ = true;
    }
    const std::string text = line(static_cast<long long>(VXTimers::getTime()), category, action, label, value);
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        tellOnce(path_ + " is not a regular file; events are not kept");
        return;
    }
    // An empty file is not moved, even for an event larger than the limit. With the limit at
    // 4194304 bytes, a file of 4194300 is moved before a line of 100 is added.
    if (::stat(path_.c_str(), &info) == 0 && info.st_size > 0 &&
        info.st_size + static_cast<long long>(text.size()) > kRotateBytes) {
        if (std::rename(path_.c_str(), (path_ + ".1").c_str()) != 0) {
            tellOnce("cannot move " + path_ + " aside: " + std::strerror(errno));
        }
    }
    // Never waiting: whatever stands here by now is written to or refused at once.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        tellOnce("cannot append to " + path_ + ": " + std::strerror(errno));
        return;
    }
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        tellOnce("cannot append to " + path_ + ": " + (written < 0 ? std::strerror(errno) : "the disk is full"));
    }
    ::close(fd);
}

void JsonLinesAnalytics::tellOnce(const std::string& problem) {
    // insert() gives false for a text already in the set, so only a repeat with the same wording
    // stays silent.
    if (told_.insert(problem).second) engine::log("analytics: %s", problem.c_str());
}
