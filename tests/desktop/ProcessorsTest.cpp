// How many players a balance run plays at once by default: the processors this
// process may run on.
#include <gtest/gtest.h>
#include <sched.h>

#include "hosts/desktop/Processors.h"

namespace {

TEST(Processors, AQuotaGrantsItsWholeProcessorsRoundedUpAndNoQuotaGrantsNone) {
    struct Case {
        const char* text;
        int processors;
    };
    for (const Case& c : {Case{"200000 100000", 2}, Case{"250000 100000", 3}, Case{"50000 100000", 1},
                          Case{"max 100000", 0}, Case{"-1 100000", 0}, Case{"", 0}, Case{"100000 0", 0}}) {
        EXPECT_EQ(desktop::processorsOfQuota(c.text), c.processors) << c.text;
    }
}

TEST(Processors, ARunMayUseOnlyTheProcessorsItsAffinityLeavesIt) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    const int available = desktop::availableProcessors();
    EXPECT_GE(available, 1);
    EXPECT_LE(available, CPU_COUNT(&all));

    // Narrowed to one of them, as taskset or a container would.
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(desktop::availableProcessors(), 1);
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
