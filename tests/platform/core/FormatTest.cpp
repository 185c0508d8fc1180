/*
 * Runs tables of pattern, arguments and expected text through FormatPattern. The first two tables
 * cover labels, alignment, brace escapes and number formats. The third holds patterns that cannot
 * be applied: these must come back whole and leave a line in the log, which the test finds through
 * Log's recent lines.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {
// args does not own its elements. They live as long as the table that was brace-initialised with
// them, so loop over the cases by reference and let no copy outlive the table.
struct FormatCase {
    const char* pattern;
    std::initializer_list<FormatArg> args;
    const char* expected;
};
}  // namespace

TEST(FormatTest, GameLabels) {
    // The digit count after d is a minimum and leaves out the sign: 123 stays 123 and -7 under D3
    // is -007. Doubled braces are literal, so {{{0}}} with 5 reads as a brace, the hole and a
    // brace, giving {5}. Alignment pads after formatting: {1,3:d2} turns 3 into 03, then adds one
    // space on the left.
    const FormatCase cases[] = {
        {"New missions in: {0:d2}h {1:d2}m", {4, 7}, "New missions in: 04h 07m"},
        {"New missions in: {0:d2}s", {59}, "New missions in: 59s"},
        {"{0:d2}:{1:d2}:{2:d2}", {23, 0, 5}, "23:00:05"},
        {"{0:d2}h {1:d2}m FOR THE NEXT REWARD", {123, 9}, "123h 09m FOR THE NEXT REWARD"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:d2}", {3.0f}, "03"},  // a whole float passes as an integer
        {"YOUR DAY {0} REWARD IS READY!", {14}, "YOUR DAY 14 REWARD IS READY!"},
        {"VESK| boxers available: {0} , tut_step: {1}", {"3", 2}, "VESK| boxers available: 3 , tut_step: 2"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0} {1} {2}", {true, 'x', std::string("str")}, "True x str"},
        {"{{0}} {{{0}}}", {5}, "{0} {5}"},
        {"no holes", {}, "no holes"},
        {"[{0,4}] [{0,-4}] [{1,3:d2}]", {7, 3}, "[   7] [7   ] [ 03]"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatTest, Numbers) {
    // Rounding follows the decimal text, not the stored binary value: 2.675 is held slightly below
    // that figure, yet F2 must give 2.68. A negative that rounds to zero loses its sign, as -0.04
    // under F1 does. In custom formats 0 forces a digit while # drops an empty one, so 0.5 under
    // #.# is .5.
    const FormatCase cases[] = {
        // General: shortest text that reads back as the same value.
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {2.5f}, "2.5"},
        {"{0}", {100.0}, "100"},
        {"{0}", {-0.0}, "0"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1.5e-7}, "1.5E-07"},
        {"{0}", {-12345678.0f}, "-1.2345678E+07"},
        {"{0}", {INT64_MIN}, "-9223372036854775808"},
        {"{0}", {NAN}, "NaN"},
        // Fixed and number: halves away from zero on the decimal value.
        {"{0:F1}", {0.25f}, "0.3"},
        {"{0:F1}", {0.15}, "0.2"},
        {"{0:F1}", {-0.25}, "-0.3"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F0}", {9.5}, "10"},
        {"{0:F3}", {5}, "5.000"},
        {"{0:F}", {1.0}, "1.00"},
        {"{0:N0}", {1234567.5}, "1,234,568"},
        {"{0:N2}", {-1234.5f}, "-1,234.50"},
        {"{0:N0}", {999}, "999"},
        {"{0:P1}", {0.125}, "12.5 %"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        // Custom formats.
        {"{0:0}", {2.5f}, "3"},
        {"{0:0}", {-0.4f}, "0"},
        {"{0:0.0}", {3.14159}, "3.1"},
        {"{0:0.0}", {7}, "7.0"},
        {"{0:0.00}", {0.005}, "0.01"},
        {"{0:00}", {5}, "05"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:#.#}", {0.5}, ".5"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:0%}", {0.256}, "26%"},
        {"{0:00:00}", {1234}, "12:34"},
        {"{0:0'x'}", {3}, "3x"},
        {"{0:0.0}", {"text"}, "text"},
    };
    for (const auto& c : cases) {
        const std::string got = FormatPattern(c.pattern, c.args);
        // The failure message reads the first argument, so each row in this table needs at least
        // one.
        EXPECT_EQ(got, c.expected) << c.pattern << " " << c.args.begin()->d << " " << c.args.begin()->i;
    }
}

TEST(FormatTest, BadPatternsComeBackUnchangedAndAreLogged) {
    const FormatCase cases[] = {
        {"{0", {1}, "{0"},
        {"a}b", {1}, "a}b"},
        {"{1}", {1}, "{1}"},
        {"{}", {1}, "{}"},
        {"{x}", {1}, "{x}"},
        {"{-1}", {1}, "{-1}"},
        {"{0:d2}", {2.5}, "{0:d2}"},  // a fraction has no integer form
        {"{0:Q}", {1}, "{0:Q}"},
        {"{0:E2}", {1.0}, "{0:E2}"},
        {"{0:0;-0}", {1}, "{0:0;-0}"},
        {"{0,x}", {1}, "{0,x}"},
        {"{0{1}}", {1, 2}, "{0{1}}"},
        {"{99999999999}", {1}, "{99999999999}"},
    };
    // Recent lines are still kept in quiet mode, so Contains works below. The setting is shared,
    // so it is switched back after the loop; a failed EXPECT does not skip that.
    Log::SetQuiet(true);
    for (const auto& c : cases) {
        // Cleared for each row, or the line logged for an earlier pattern would satisfy the check
        // for this one.
        Log::ClearRecent();
        EXPECT_EQ(FormatPattern(c.pattern, c.args), c.expected) << c.pattern;
        EXPECT_TRUE(Log::Contains("VESK| FormatPattern")) << c.pattern;
    }
    Log::SetQuiet(false);
}

TEST(FormatTest, VariadicForm) {
    // An int and a long can be mixed in one call.
    EXPECT_EQ(FormatPattern("{0:d2}:{1:d2}", 1, 2L), "01:02");
    EXPECT_EQ(FormatPattern("plain"), "plain");
}
