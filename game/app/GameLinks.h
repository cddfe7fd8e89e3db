#pragma once
// The web pages the menus open: the game's store page and the studio's pages on the
// two social networks.
namespace game_links {

inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.halvern.sports";
inline constexpr const char* kFirstSocialPage = "https://www.facebook.com/halverngames";
inline constexpr const char* kSecondSocialPage = "https://twitter.com/halverngames";

}  // namespace game_links
