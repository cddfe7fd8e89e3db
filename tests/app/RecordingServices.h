/*
 * Test doubles whose reporting calls append to vectors supplied by the test. The other overrides
 * do nothing, except the sign-in query, which answers true.
 */
#pragma once
// Game services and analytics that remember what the game handed them.
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameServices.h"

namespace testing_support {

struct RecordingGameServices : GameServices {
    // Not owned: the vector must outlive the installed service, and the pointer must not be null
    // when a score is submitted.
    std::vector<std::pair<std::string, long long>>* submitted;
    explicit RecordingGameServices(std::vector<std::pair<std::string, long long>>* into) : submitted(into) {}
    void initialise() override {}
    void submitScore(const std::string& board, long long value) override { submitted->emplace_back(board, value); }
    bool isSignedIn() const override { return true; }
    void showAllLeaderboards() override {}
    void signIn() override {}
    void setListener(GameServicesListener*) override {}
};

struct Event {
    std::string category, action, label;
    long long value;
    // Compares all four fields, which lets a test match a whole vector of events in one
    // expectation.
    bool operator==(const Event&) const = default;
};

struct RecordingAnalytics : Analytics {
    // Borrowed in the same way as the score vector above.
    std::vector<Event>* events;
    explicit RecordingAnalytics(std::vector<Event>* into) : events(into) {}
    void initialise() override {}
    void logEvent(const std::string& c, const std::string& a, const std::string& l, long long v) override {
        events->push_back({c, a, l, v});
    }
};

}  // namespace testing_support
