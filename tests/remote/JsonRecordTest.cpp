// Filling a record from a service reply by field name: kinds, ranges, unknown members, and that a
// failed read changes nothing.
#include "engine/data/JsonRecord.h"
#include "remote/IPData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Record {
    std::string name = "n";
    int count = 1;
    float ratio = 2.0f;
    bool on = false;
};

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
        IPData data{"XX", "before"};
        std::string error;
        EXPECT_EQ(IPData::FromJson(c.text, data, error), c.ok);
        EXPECT_EQ(data.countryCode, c.ok ? c.code : "XX");
        EXPECT_EQ(data.status, c.ok ? c.status : "before");
    }
}

}  // namespace
