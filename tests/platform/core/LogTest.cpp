/*
 * Checks that a logged error can be found by substring, even in quiet mode.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

TEST(Log, KeepsRecentLines) {
    Log::SetQuiet(true);
    Log::ClearRecent();
    Log::Error("VESK| something failed");
    EXPECT_TRUE(Log::Contains("something failed"));
    EXPECT_FALSE(Log::Contains("nothing"));
}
