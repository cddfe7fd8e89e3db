/*
 * Checks which web addresses count as openable, what requests do in headless mode and how a quit
 * request is held. Headless mode and the quit request are state reached through static calls, so
 * the tests that touch them set them first and put them back at the end. In headless mode each
 * request leaves its trace in the log, where LogCapture collects it line by line for the checks.
 */
#include "engine/app/Platform.h"

#include "tests/fixtures/LogCapture.h"

#include <gtest/gtest.h>

using engine::Platform;
using testing_support::LogCapture;

namespace {

TEST(Platform, OnlyHttpAndHttpsAddressesWithAHostAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/page?x=1#top", true},
        {"HTTPS://Example.com/", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/$(touch%20x);`id`", true},  // harmless: no shell ever sees it
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isOpenableWebAddress(c.url), c.openable) << c.url;
    // The 20 characters of the address and 3000 more make 3020, refused for length alone: the same
    // start with a short path passes in the table.
    EXPECT_FALSE(engine::isOpenableWebAddress("https://example.com/" + std::string(3000, 'a')));
}

TEST(Platform, HeadlessRequestsBecomeOneLogLineEach) {
    Platform::setHeadless(true);
    LogCapture log;
    Platform::showMessageBox("Warning", "Please check your\ninternet connection");
    EXPECT_TRUE(Platform::openURL("https://example.com/halvern"));
    EXPECT_FALSE(Platform::openURL("file:///etc/passwd"));
    // Stops on a wrong count, because the indexes below need all three lines.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "Message box \"Warning\": Please check your internet connection");
    EXPECT_NE(log.lines[1].find("https://example.com/halvern"), std::string::npos);
    EXPECT_NE(log.lines[2].find("refused"), std::string::npos);
    Platform::setHeadless(false);
}

TEST(Platform, QuitIsARequestTheLoopReads) {
    Platform::clearQuitRequest();
    EXPECT_FALSE(Platform::quitRequested());
    Platform::requestQuit();
    EXPECT_TRUE(Platform::quitRequested());
    Platform::clearQuitRequest();
    EXPECT_FALSE(Platform::quitRequested());
}

}  // namespace
