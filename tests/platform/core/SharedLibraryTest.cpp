#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"

// A library that is missing, or lacks a function, says so once and leaves the feature off; the
// next name in the list is tried before giving up.
TEST(SharedLibraryTest, OpensOnceAndTellsAMissingLibraryOrFunctionOnce) {
    struct Case {
        std::initializer_list<const char*> names;
        const char* symbol;
        bool opens;
        const char* logged;  // in the one line, when it does not open
    };
    const Case cases[] = {
        {{"libm.so.6"}, "cos", true, nullptr},
        {{"libtumbrix-no-such-library.so.9", "libm.so.6"}, "cos", true, nullptr},
        {{"libtumbrix-no-such-library.so.9"}, "cos", false, "libtumbrix-no-such-library.so.9"},
        {{"libm.so.6"}, "tumbrix_no_such_function", false, "lacks tumbrix_no_such_function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Log::SetQuiet(true);
        Log::ClearRecent();
        SharedLibrary lib(c.names, "the test feature");
        double (*fn)(double) = nullptr;
        int binds = 0;
        auto bind = [&](SharedLibrary& l) {
            ++binds;
            return l.Bind(fn, c.symbol);
        };
        EXPECT_EQ(lib.Open(bind), c.opens);
        EXPECT_EQ(lib.Open(bind), c.opens);
        EXPECT_EQ(lib.IsOpen(), c.opens);
        EXPECT_LE(binds, 1);
        size_t lines = 0;
        for (const std::string& line : Log::Recent()) lines += line.find("the test feature") != std::string::npos;
        if (c.opens) {
            ASSERT_NE(fn, nullptr);
            EXPECT_DOUBLE_EQ(fn(0.0), 1.0);
            EXPECT_EQ(lines, 0u);
        } else {
            EXPECT_EQ(lines, 1u);
            EXPECT_TRUE(Log::Contains(c.logged));
        }
    }
}
