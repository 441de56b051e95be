// Filling a record from a service reply by field name: kinds, ranges, unknown members, and that a
// failed read changes nothing.
#include "engine/data/JsonRecord.h"
#include "remote/IPData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks that a JSON reply is copied into plain structs by binding member names to variables and
// then reading the text once. Each case starts from recognizable values, so the tests can tell a
// field that was filled from one that was left alone. The same binding serves flat records, lists
// of records and the country reply, and in each of them a refused text must leave the target as it
// was.
struct Record {
    std::string name = "n";
    int count = 1;
    float ratio = 2.0f;
    bool on = false;
};

// Binds each field by reference, then parses. The record must outlive the chain, and nothing is
// bound from the text's side, so members may come in another order than the calls here.
bool read(const std::string& text, Record& r, std::string& error) {
    return engine::JsonRecord()
        .field("name", r.name)
        .field("count", r.count)
        .field("ratio", r.ratio)
        .field("on", r.on)
        .read(text, error);
}

TEST(JsonRecordTest, FillsNamedFieldsAndIgnoresTheRest) {
    Record r;
    std::string error;
    ASSERT_TRUE(
        read(R"({"count": -5, "ratio": 3, "on": true, "extra": {"deep": [1, 2]}, "name": "x"})", r, error))
        << error;
    EXPECT_EQ(r.name, "x");
    EXPECT_EQ(r.count, -5);
    EXPECT_FLOAT_EQ(r.ratio, 3.0f);  // a whole number is a fine float
    EXPECT_TRUE(r.on);

    Record untouched;
    ASSERT_TRUE(read(R"({"other": 1})", untouched, error));
    EXPECT_EQ(untouched.name, "n");  // fields the text does not hold keep their values
    EXPECT_EQ(untouched.count, 1);
}

TEST(JsonRecordTest, WrongKindsAndRangesFailTheWholeRead) {
    // Each text breaks one rule. 2147483648 and -2147483649 lie one step outside a 32-bit int,
    // 1e300 is too large for a float, a quoted "3" is not converted to a number, and 1 is not
    // taken as a boolean. The root must be an object, so an array or a bare string fails as well.
    for (const char* text :
         {R"({"name": 5})", R"({"count": 1.5})", R"({"count": 2147483648})", R"({"count": -2147483649})",
          R"({"count": "3"})", R"({"ratio": 1e300})", R"({"ratio": "1.5"})", R"({"on": 1})",
          R"({"name": null})", R"([1])", R"("text")", R"({"name": "x",})", "", "{"}) {
        SCOPED_TRACE(text);
        Record r;
        std::string error;
        EXPECT_FALSE(read(text, r, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(r.name, "n");
        EXPECT_EQ(r.count, 1);
    }
    // A good member before a bad one changes nothing either.
    Record r;
    std::string error;
    // The name is valid and comes first, so seeing "n" afterwards shows that values are not
    // written to the record while the text is still being checked.
    EXPECT_FALSE(read(R"({"name": "changed", "count": "x"})", r, error));
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(error, "\"count\" is not a whole number");
}

TEST(JsonRecordTest, CountryReplyKeepsOnlyUsableCodes) {
    struct Case {
        const char* text;
        bool ok;
        const char* code;
        const char* status;
    };
    for (const Case& c : {Case{R"({"status":"success","countryCode":"PK"})", true, "PK", "success"},
                          Case{R"({"status":"fail","message":"private range"})", true, "", "fail"},
                          Case{R"({"status":"success"})", true, "", "success"},
                          Case{R"({"countryCode":"pk","status":"success"})", false, "", ""},
                          Case{R"({"countryCode":"PAK","status":"success"})", false, "", ""},
                          Case{R"({"countryCode":"P\u0000","status":"success"})", false, "", ""},
                          Case{R"({"countryCode":["PK"]})", false, "", ""}}) {
        SCOPED_TRACE(c.text);
        // Both fields start with values that no reply here contains, so a refused reply that had
        // altered either one would show.
        IPData data{"XX", "before"};
        std::string error;
        EXPECT_EQ(IPData::FromJson(c.text, data, error), c.ok);
        EXPECT_EQ(data.countryCode, c.ok ? c.code : "XX");
        EXPECT_EQ(data.status, c.ok ? c.status : "before");
    }
}

struct Line {
    std::string name;
    std::int64_t value = 0;
};

// The 3 is the largest number of elements the list may hold. The lambda binds the fields of one
// element and is run for each of them, so an element follows the same rules as a top-level record.
bool readLines(const std::string& text, std::vector<Line>& lines, std::int64_t& total, std::string& error) {
    return engine::JsonRecord()
        .field("total", total)
        .list("lines", lines, 3, [](engine::JsonRecord& r, Line& l) { r.field("name", l.name).field("value", l.value); })
        .read(text, error);
}

TEST(JsonRecordTest, ListsOfRecordsAndSixtyFourBitNumbersAreRead) {
    std::vector<Line> lines;
    std::int64_t total = 0;
    std::string error;
    // 9007199254740993 is 2^53 + 1, which a double can't represent; going through one would yield
    // 9007199254740992. The value -4294967296 needs more than 32 bits.
    ASSERT_TRUE(readLines(R"({"total": 9007199254740993, "lines": [{"name": "a", "value": -4294967296}, {"value": 2}]})",
                          lines, total, error))
        << error;
    EXPECT_EQ(total, 9007199254740993);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "a");
    EXPECT_EQ(lines[0].value, -4294967296);
    EXPECT_EQ(lines[1].name, "");  // a member an element lacks keeps its default
    EXPECT_EQ(lines[1].value, 2);
    // The vector still holds two elements here. A list that is present replaces the old contents
    // rather than adding to them.
    ASSERT_TRUE(readLines(R"({"lines": []})", lines, total, error));
    EXPECT_TRUE(lines.empty());
}

TEST(JsonRecordTest, ABadListOrElementFailsTheWholeReadAndChangesNothing) {
    // Four empty elements exceed the limit of three, although each would be fine alone.
    // 9223372036854775808 is one above the largest signed 64-bit value. The last text has a good
    // element before the bad one, so partly read lists must be dropped too.
    for (const char* text : {R"({"lines": {"name": "a"}})", R"({"lines": [1]})", R"({"lines": [{"value": "2"}]})",
                             R"({"lines": [{}, {}, {}, {}]})", R"({"total": 9223372036854775808, "lines": []})",
                             R"({"total": 1.5})", R"({"lines": [{"name": "ok"}, {"name": 5}]})"}) {
        SCOPED_TRACE(text);
        std::vector<Line> lines{{"kept", 1}};
        std::int64_t total = 7;
        std::string error;
        EXPECT_FALSE(readLines(text, lines, total, error));
        EXPECT_FALSE(error.empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].name, "kept");
        EXPECT_EQ(total, 7);
    }
}

}  // namespace
