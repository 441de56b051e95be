// Numbers written as text in downloaded documents: what is a number and what is refused.
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Runs tables of texts through the integer and float parsers, which report success by their return
// value and write the number through a reference. The output is preset to 123 before each call, a
// value that no accepted row yields, so a write on a refused text would be noticed.
TEST(NumberTextTest, Int32AllowsBlanksAndASignAndNothingElse) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    // The limits are checked from both sides: 2147483647 and -2147483648 pass, one step further
    // fails. Blanks are skipped around the number but not inside it, so "1 2" is refused.
    for (const Case& c :
         {Case{"5", true, 5}, Case{"  -42 \n", true, -42}, Case{"+7", true, 7}, Case{"007", true, 7},
          Case{"-0", true, 0}, Case{"2147483647", true, std::numeric_limits<int>::max()},
          Case{"-2147483648", true, std::numeric_limits<int>::min()}, Case{"2147483648", false, 0},
          Case{"-2147483649", false, 0}, Case{"99999999999999999999999", false, 0}, Case{"", false, 0},
          Case{"  ", false, 0}, Case{"-", false, 0}, Case{"1 2", false, 0}, Case{"1.0", false, 0},
          Case{"0x10", false, 0}, Case{"12abc", false, 0}, Case{"--1", false, 0},
          Case{"\xd9\xa3", false, 0}}) {
        // The added quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE("\"" + c.text + "\"");
        int out = 123;
        EXPECT_EQ(parseInt32Text(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 123);  // a refused text leaves the output alone
    }
}

TEST(NumberTextTest, Float32TakesDecimalFormsOnly) {
    struct Case {
        std::string text;
        bool ok;
        float value;
    };
    // Too small and too large are treated differently: 1e-60 is below the smallest float and is
    // accepted as 0, while 1e39 is above the largest, about 3.4e38, and is refused. Digits may be
    // missing on one side of the point, but not on both.
    for (const Case& c :
         {Case{"1.5", true, 1.5f}, Case{" -2.25 ", true, -2.25f}, Case{"3", true, 3.0f},
          Case{".5", true, 0.5f}, Case{"5.", true, 5.0f}, Case{"1e3", true, 1000.0f},
          Case{"2.5E-1", true, 0.25f}, Case{"1e-60", true, 0.0f}, Case{"1e39", false, 0},
          Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"0x1p3", false, 0}, Case{"", false, 0},
          Case{".", false, 0}, Case{"1e", false, 0}, Case{"1,5", false, 0}, Case{"1.5f", false, 0}}) {
        SCOPED_TRACE("\"" + c.text + "\"");
        float out = 123.0f;
        EXPECT_EQ(parseFloat32Text(c.text, out), c.ok);
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : 123.0f);
    }
}

}  // namespace
