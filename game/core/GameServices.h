#pragma once
// The platform's game services (leaderboards) and analytics, as the game sees them.
// The host installs the real ones at start-up; until then calls do nothing.
#include <memory>
#include <string>

class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;
    virtual void gameServicesSignedIn() {}
    virtual void gameServicesSignInFailed() {}
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void initialise() = 0;
    virtual void submitScore(const std::string& leaderboard, long long value) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void signIn() = 0;
    virtual void setListener(GameServicesListener* listener) = 0;

    // The installed services, or null before the host installed any.
    static GameServices* get();
    static void install(std::unique_ptr<GameServices> services);
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialise() = 0;
    virtual void logEvent(const std::string& category, const std::string& action, const std::string& label,
                          long long value) = 0;

    static Analytics* get();
    static void install(std::unique_ptr<Analytics> analytics);
};
