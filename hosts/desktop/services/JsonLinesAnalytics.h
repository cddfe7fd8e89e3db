#pragma once
// Analytics written to a file: each event appended as one JSON line with its time (the
// game's clock, VXTimers), category, action, label and value. The file is only ever
// appended to; once it would pass kRotateBytes it becomes "NAME.1" (replacing the one
// before) and a new file starts, so the folder holds at most twice that. Anything but
// a regular file in its place is refused (a pipe would hang the game); each problem
// is told once.
#include <set>
#include <string>

#include "game/core/GameServices.h"

class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(std::string filePath) : path_(std::move(filePath)) {}

    void initialise() override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  long long value) override;

    static constexpr long long kRotateBytes = 4 << 20;

    static std::string line(long long time, const std::string& category, const std::string& action,
                            const std::string& label, long long value);

private:
    void tellOnce(const std::string& problem);

    std::string path_;
    bool initialised_ = false;
    std::set<std::string> told_;
};
