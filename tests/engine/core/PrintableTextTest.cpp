// Outside text shown on one line: line breaks, terminal controls and broken UTF-8 become escapes;
// everything else, letters of any script included, shows as it is.
#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

namespace {

using engine::isPrintableText;
using engine::printableText;

TEST(PrintableTextTest, ControlsAndBrokenBytesBecomeEscapesAndTheRestStays) {
    struct Case {
        std::string text;
        std::string plain;   // as a log line shows it
        std::string quoted;  // as dump-prefs shows it
    };
    const Case cases[] = {
        {"YES", "YES", "\"YES\""},
        {"", "", "\"\""},
        {"tab\there", "tab\there", "\"tab\\there\""},
        {"a\n[error] TotalCoins=999999", "a\\n[error] TotalCoins=999999",
         "\"a\\n[error] TotalCoins=999999\""},
        {"cr\r\nlf", "cr\\r\\nlf", "\"cr\\r\\nlf\""},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07", "\"\\x1b[2J\\x1b]0;title\\x07\""},
        {std::string("nul\0byte", 8), "nul\\x00byte", "\"nul\\x00byte\""},
        {"del\x7f", "del\\x7f", "\"del\\x7f\""},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m", "\"c1 \\xc2\\x9b31m\""},  // the one-character CSI
        {"bad \xff\xfe", "bad \\xff\\xfe", "\"bad \\xff\\xfe\""},
        {"cut \xe5\xbf", "cut \\xe5\\xbf", "\"cut \\xe5\\xbf\""},                 // a sequence cut short
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf", "\"overlong \\xc0\\xaf\""},  // '/' in two bytes
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80", "\"surrogate \\xed\\xa0\\x80\""},
        {"Ninja \xe5\xbf\x8d\xe8\x80\x85 caf\xc3\xa9 \xf0\x9f\x8e\xae",
         "Ninja \xe5\xbf\x8d\xe8\x80\x85 caf\xc3\xa9 \xf0\x9f\x8e\xae",
         "\"Ninja \xe5\xbf\x8d\xe8\x80\x85 caf\xc3\xa9 \xf0\x9f\x8e\xae\""},
        {"say \"hi\" \\o/", "say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printableText(c.text, true));
        EXPECT_EQ(printableText(c.text), c.plain);
        EXPECT_EQ(printableText(c.text, true), c.quoted);
        EXPECT_EQ(isPrintableText(c.text), c.plain == c.text);
    }
}

}  // namespace
