/*
 * Resolves each page address once, on the first call for it, and hands out the same stored string
 * from then on.
 */
#include "game/wardrobe/SocialPages.h"

#include <cstdlib>

#ifndef HALVERN_FACEBOOK_PAGE
#define HALVERN_FACEBOOK_PAGE "https://www.facebook.com/halverngames"
#endif
#ifndef HALVERN_TWITTER_PAGE
#define HALVERN_TWITTER_PAGE "https://twitter.com/halverngames"
#endif

namespace social_pages {
namespace {
std::string configured(const char* variable, const char* buildDefault) {
    const char* fromEnvironment = std::getenv(variable);
    // An unset variable and an empty one both give the build default; the null test has to come
    // before the dereference.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : buildDefault;
}
}  // namespace

const std::string& facebookPage() {
    static const std::string page = configured("HALVERN_FACEBOOK_PAGE", HALVERN_FACEBOOK_PAGE);
    return page;
}

const std::string& twitterPage() {
    static const std::string page = configured("HALVERN_TWITTER_PAGE", HALVERN_TWITTER_PAGE);
    return page;
}

}  // namespace social_pages
