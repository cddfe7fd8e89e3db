/*
 * Keeps the one installed GameServices and the one Analytics in function-local statics, built on
 * first use. Installing destroys the object before it, so a pointer from get must not be kept
 * across an install.
 */
#include "game/core/GameServices.h"

namespace {
std::unique_ptr<GameServices>& installedServices() {
    static std::unique_ptr<GameServices> services;
    return services;
}
std::unique_ptr<Analytics>& installedAnalytics() {
    static std::unique_ptr<Analytics> analytics;
    return analytics;
}
}  // namespace

GameServices* GameServices::get() { return installedServices().get(); }
void GameServices::install(std::unique_ptr<GameServices> services) { installedServices() = std::move(services); }
Analytics* Analytics::get() { return installedAnalytics().get(); }
void Analytics::install(std::unique_ptr<Analytics> analytics) { installedAnalytics() = std::move(analytics); }
