#pragma once
// The publisher's two social pages, which unlock the social head items once opened.
// They are settings, not constants of the code: the build sets the defaults (CMake
// options HALVERN_FACEBOOK_PAGE and HALVERN_TWITTER_PAGE) and the environment
// variables of the same names override them at run time.
#include <string>

namespace social_pages {

const std::string& facebookPage();
const std::string& twitterPage();

}  // namespace social_pages
