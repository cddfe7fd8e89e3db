#pragma once
// Analytics written to a file: each event appended as one JSON line with its time (the
// game's clock, VXTimers), category, action, label and value. The file is only ever
// appended to.
#include <string>

#include "game/core/GameServices.h"

class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(std::string filePath) : path_(std::move(filePath)) {}

    void initialise() override;
    void logEvent(const std::string& category, const std::string& action, const std::string& label,
                  long long value) override;

    static std::string line(long long time, const std::string& category, const std::string& action,
                            const std::string& label, long long value);

private:
    std::string path_;
    bool initialised_ = false;
};
