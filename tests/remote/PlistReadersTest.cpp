// The two property-list readers on tables of documents: the flat text-splitting reader with its
// pairing and its failures, and the tree reader with order, nesting, kinds and its refusals.
#include "core/PlistReader.h"
#include "remote/PlistDataBinary.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using StringMap = std::map<std::string, std::string>;

// Feeds small property lists to two readers that follow different rules. The flat one collects key
// texts and value texts and pairs them by position into a string map, without building a tree. The
// other parses real XML into typed, nested values and keeps the order of the keys. Most documents
// are wrapped by the helper below, which supplies the header and the outer dict; those that test
// the root or broken text are written out in full.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

// ---- The flat reader ----------------------------------------------------------------------------

struct FlatCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold no
    // blanks or punctuation.
    const char* name;
    std::string document;
    StringMap expected;
};

// Test listings show a case by its name, not as bytes.
void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

// Needs no members of its own; it exists to carry the table row that GetParam() returns.
class FlatReaderTest : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatReaderTest, PairsKeysWithValues) {
    const FlatCase& c = GetParam();
    std::string error;
    auto read = PlistDataBinary::ManipulateXMLString(c.document, &error);
    // Stops the test on failure, because the next check dereferences the result.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, c.expected);
}

// Keys and values are both trimmed at their ends: " Padded " becomes "Padded", while the blank
// within "spaced text" stays. Integers are kept as text, so " -3 " yields the string "-3". The
// closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Documents, FlatReaderTest,
    ::testing::Values(
        FlatCase{"StringsAndIntegers",
                 plist("\t<key>142</key>\n\t<string>http://h/info.plist</string>\n"
                       "\t<key>Show_Popup_Ads</key>\n\t<integer>5</integer>\n"
                       "\t<key> Padded </key>\n\t<string>  spaced text \n</string>\n"
                       "\t<key>last</key>\n\t<integer> -3 </integer>\n"),
                 {{"142", "http://h/info.plist"},
                  {"Show_Popup_Ads", "5"},
                  {"Padded", "spaced text"},
                  {"last", "-3"}}},
        // Entities are not decoded and markup inside a value stays in the text.
        FlatCase{"NoDecoding",
                 plist("<key>a</key><string>x &amp; y</string>\n<key>b</key><string>1<!-- c --></string>\n"),
                 {{"a", "x &amp; y"}, {"b", "1<!-- c -->"}}},
        // A key with a `true` value keeps the markup in its key text and takes the next key's value;
        // every later key pairs one value further on (here a surplus value keeps the last key paired).
        FlatCase{"TrueShiftsThePairing",
                 plist("<key>a</key>\n<string>1</string>\n<key>b</key>\n<string>2</string>\n"
                       "<key>c</key>\n<true/>\n<key>d</key>\n<string>4</string>\n<string>tail</string>\n"),
                 {{"a", "1"}, {"b", "2"}, {"c\n<true/>", "4"}, {"d", "tail"}}},
        FlatCase{"EmptyLastValueKeepsThePairing",
                 plist("<key>a</key><string>1</string>\n<key>b</key><string></string>\n"),
                 {{"a", "1"}, {"b", ""}}},
        FlatCase{"EmptyValueInTheMiddle",
                 plist("<key>a</key><string></string>\n<key>b</key><integer>2</integer>\n"),
                 {{"a", ""}, {"b", "2"}}},
        FlatCase{"NoKeysAtAll", plist(""), {}}, FlatCase{"NotXmlAtAll", "just some text", {}},
        FlatCase{"SurplusValuesIgnored",
                 "<dict><key>a</key><string>1</string><string>2</string><string>3</string></dict>",
                 {{"a", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a shortage of values is an error; the surplus ones in the table above are ignored. A
// repeated key is refused here, whereas the tree reader accepts it and keeps the later value.
TEST(FlatReaderFailures, FewerValuesThanKeysOrAKeyTwiceFail) {
    struct Case {
        const char* name;
        std::string document;
        const char* errorPart;
    };
    // In the second document the keys are a, b, c and d, but only the strings 1, 2 and 4 count as
    // values, since `<true/>` is not one. That gives 4 keys and 3 values.
    for (const Case& c : {
             Case{"value missing after the last key", plist("<key>a</key><string>1</string><key>b</key>\n"),
                  "2 keys but only 1 values"},
             // With a `true` in the middle, the last key is left without a value.
             Case{"true in the middle",
                  plist("<key>a</key><string>1</string><key>b</key><string>2</string>"
                        "<key>c</key><true/><key>d</key><string>4</string>"),
                  "4 keys but only 3 values"},
             Case{"key twice", plist("<key>a</key><string>1</string><key>a</key><string>2</string>"),
                  "the key \"a\" occurs twice"},
         }) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PlistDataBinary::ManipulateXMLString(c.document, &error));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        // The error pointer is optional, so failing without one must still return an empty result
        // and not write through it.
        EXPECT_FALSE(PlistDataBinary::ManipulateXMLString(c.document));  // no error text asked for
    }
}

// ---- The tree reader ----------------------------------------------------------------------------

TEST(PlistReaderTest, ReadsEveryKindWithNestingInFirstOccurrenceOrder) {
    // Eight entries are written but seven are stored, because "zeta" occurs twice. The repeated
    // key keeps its place at the front and takes the later value.
    PlistReader list(
        plist("<key>zeta</key><string>first</string>\n"
              "<key>count</key><integer> 2 </integer>\n"
              "<key>ratio</key><real>1.5</real>\n"
              "<key>on</key><true/>\n<key>off</key><false/>\n"
              "<key>ads</key><array>\n"
              "  <dict><key>Name</key><string>A &amp; B</string><key>n</key><integer>-7</integer></dict>\n"
              "  <string>two</string>\n  <array/>\n</array>\n"
              "<!-- a comment between entries -->\n"
              "<key>zeta</key><string>second</string>\n"
              "<key>alpha</key><dict/>\n"));
    // Stops here on a refused document, since the lookups below dereference what they find.
    ASSERT_TRUE(list.error().empty()) << list.error();
    ASSERT_EQ(list.size(), 7u);
    std::vector<std::string> order;
    for (const auto& [key, value] : list)
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "count", "ratio", "on", "off", "ads", "alpha"}));

    EXPECT_EQ(*list.entry(0).second.asString(), "second");  // first place, later value
    // The accessors give an empty result when the value has another kind, so the kind is asserted
    // before the value is dereferenced.
    ASSERT_TRUE(list.find("count")->asInt());
    EXPECT_EQ(*list.find("count")->asInt(), 2);
    EXPECT_FALSE(list.find("count")->asFloat());  // an integer is not a float to a caller
    ASSERT_TRUE(list.find("ratio")->asFloat());
    EXPECT_FLOAT_EQ(*list.find("ratio")->asFloat(), 1.5f);
    EXPECT_TRUE(*list.find("on")->asBool());
    EXPECT_FALSE(*list.find("off")->asBool());

    const PlistValue::Array* ads = list.find("ads")->asArray();
    ASSERT_TRUE(ads);
    ASSERT_EQ(ads->size(), 3u);
    // A nested dict is itself a PlistReader, so the lookups used on the document work on it
    // unchanged.
    const PlistReader* first = (*ads)[0].asDict();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first->find("Name")->asString(), "A & B");  // a real parser decodes entities
    EXPECT_EQ(*first->find("n")->asInt(), -7);
    EXPECT_EQ(*(*ads)[1].asString(), "two");
    // An empty element still has its kind: `<array/>` yields an array of size 0, which differs
    // from the null that a value of another kind would give.
    ASSERT_TRUE((*ads)[2].asArray());
    EXPECT_TRUE((*ads)[2].asArray()->empty());
    ASSERT_TRUE(list.find("alpha")->asDict());
    EXPECT_TRUE(list.find("alpha")->asDict()->empty());
    // A missing key gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(list.find("missing"), nullptr);
}

// Entries are paired by position: the first element of a pair is the key, whatever its tag. Its
// text includes that of nested elements, so "k" and "ey" join to "key".
TEST(PlistReaderTest, KeyIsTheTextOfWhateverElementHoldsIt) {
    PlistReader list(plist("<name>k<b>ey</b></name><integer>1</integer>"));
    ASSERT_TRUE(list.error().empty()) << list.error();
    ASSERT_NE(list.find("key"), nullptr);
    EXPECT_EQ(*list.find("key")->asInt(), 1);
}

TEST(PlistReaderTest, RefusesWholeDocumentsItCannotRead) {
    struct Case {
        const char* name;
        std::string document;
        std::string error;  // exact, or a part of it when `partial`
        bool partial;
    };
    // Builds 200 arrays inside one another, enough to pass the reader's nesting limit. The opening
    // and closing tags are balanced, so the document is well-formed and depth is the only reason
    // to refuse it.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 200; ++i)
            s += "<array>";
        for (int i = 0; i < 200; ++i)
            s += "</array>";
        return plist("<key>deep</key>" + s);
    }();
    // One unreadable value refuses the whole document, even when good entries precede it or it
    // sits deep inside an array. Numbers must fit their type: 2147483648 is one above the 32-bit
    // maximum, and 1e999 is beyond a float. The root must be plist, although the flat reader
    // accepts a bare dict. In the malformed row, the dict is closed while the string is still
    // open.
    for (const Case& c : {
             Case{"date",
                  plist("<key>a</key><string>1</string><key>when</key><date>2020-01-01T00:00:00Z</date>"),
                  "Unsupported", false},
             Case{"date deep inside",
                  plist("<key>a</key><array><dict><key>d</key><date>x</date></dict></array>"), "Unsupported",
                  false},
             Case{"data", plist("<key>blob</key><data>AAAA</data>"), "Unsupported", false},
             Case{"bad integer", plist("<key>n</key><integer>12x</integer>"), "is not an integer", true},
             Case{"integer too large", plist("<key>n</key><integer>2147483648</integer>"),
                  "is not an integer", true},
             Case{"real as integer", plist("<key>n</key><integer>1.5</integer>"), "is not an integer", true},
             Case{"bad real", plist("<key>r</key><real>one</real>"), "is not a real number", true},
             Case{"real out of range", plist("<key>r</key><real>1e999</real>"), "is not a real number", true},
             Case{"key without value", plist("<key>a</key><string>1</string><key>b</key>"), "has no value",
                  true},
             Case{"malformed", "<plist><dict><key>a</key><string>1</dict></plist>", "not well-formed XML",
                  true},
             Case{"not XML", "hello", "", true},
             Case{"empty", "", "", true},
             Case{"root not plist", "<dict><key>a</key><string>1</string></dict>",
                  "the root element is not plist", false},
             Case{"plist without dict", "<plist><array/></plist>", "the plist element holds no dict", false},
             Case{"nested too deep", deep, "nested deeper than", true},
         }) {
        SCOPED_TRACE(c.name);
        // Built empty and filled by Load, so the return value can be checked; the constructor used
        // elsewhere reports failure only through error().
        PlistReader list;
        EXPECT_FALSE(list.Load(c.document));
        EXPECT_TRUE(list.empty());  // never a partial result
        EXPECT_FALSE(list.error().empty());
        // Messages that also name a key, a number or a limit are matched by a fixed part, the
        // others word for word.
        if (c.partial)
            EXPECT_NE(list.error().find(c.error), std::string::npos) << list.error();
        else
            EXPECT_EQ(list.error(), c.error);
    }
}

TEST(PlistReaderTest, LoadStartsOverAndFetchesNothingFromOutside) {
    PlistReader list(plist("<key>a</key><integer>1</integer>"));
    ASSERT_EQ(list.size(), 1u);
    // An internal entity and an external one: neither is expanded, nothing is fetched.
    ASSERT_TRUE(
        list.Load("<?xml version=\"1.0\"?>\n"
                  "<!DOCTYPE plist [<!ENTITY big \"boom\"><!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n"
                  "<plist><dict><key>b</key><string>x</string></dict></plist>"))
        << list.error();
    EXPECT_EQ(list.size(), 1u);
    // The entry from the constructor is gone: a second load replaces the contents and does not
    // merge into them.
    EXPECT_EQ(list.find("a"), nullptr);
    EXPECT_EQ(*list.find("b")->asString(), "x");

    // Here the external entity is actually referenced inside a value, unlike in the document
    // above.
    PlistReader withEntity;
    withEntity.Load(
        "<!DOCTYPE plist [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n"
        "<plist><dict><key>b</key><string>&ext;</string></dict></plist>");
    // Either outcome is allowed. A refused document ends the check, while an accepted one must
    // still have the entry "b", and its string must not contain text from the file that the entity
    // points to.
    if (withEntity.error().empty()) {
        ASSERT_TRUE(withEntity.find("b"));
        EXPECT_EQ(withEntity.find("b")->asString()->find("root:"), std::string::npos);
    }
}

}  // namespace
