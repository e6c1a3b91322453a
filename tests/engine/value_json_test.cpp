/*
 * Checks how JSON text becomes a tree of values and how that tree answers lookups. Cases feed text
 * through the parser, read the result back by index or key, and compare numbers, decoded bytes,
 * key order and the defaults given for what is absent. Others pin what is refused, and with which
 * error text, and how values built by hand behave. The fixture empties the log history first, so a
 * check on logged text sees its own test's lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

using namespace vorn;

namespace {

class ValueJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEcho(false);
        clearLogHistory();
    }
    void TearDown() override { setLogEcho(true); }

    static RefPtr<Value> parse(const std::string& text) {
        std::string error;
        RefPtr<Value> v = Json::parse(text, &error);
        // EXPECT, because the ASSERT macros need a function that returns void. After a failed
        // parse the caller therefore still gets a null pointer.
        EXPECT_TRUE(v) << error;
        return v;
    }
};

TEST_F(ValueJsonTest, NumbersBecomeIntegersTruncatedTowardZero) {
    struct Case {
        const char* json;
        int64_t expected;
    };
    // The exponent is applied before the fraction is cut, so 0.0000001e7 gives 1 and not 0.
    // Between 2^53 and 2^54 doubles are 2 apart, which is why 12345678901234567 reads as a number
    // ending in 568. Values beyond 64 bits stop at the nearest limit.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"-2.7", -2},
        {"2.7", 2},
        {"-0.5", 0},
        {"1e3", 1000},
        {"-1.5e1", -15},
        {"2147483648", 2147483648LL},
        {"1e300", INT64_MAX},
        {"-1e300", INT64_MIN},
        {"true", 1},
        {"false", 0},
        {"-0", 0},
        {"01", 1},  // not strict JSON, but read so far: stored files may hold it
        {"1E2", 100},
        {"0.0000001e7", 1},
        {"999999999999999", 999999999999999LL},
        // Past the digits a double holds exactly: the number is the double's, as it always was.
        {"12345678901234567", 12345678901234568LL},
        {"-12345678901234567", -12345678901234568LL},
        {"1e400", INT64_MAX},
        {"1.", 1},
        {"123456789012345678901234567890123456789012345678901234567890123", INT64_MAX},  // 63 digits
        {"1234567890123456789012345678901234567890123456789012345678901234", INT64_MAX},
    };
    for (const Case& c : cases) {
        RefPtr<Value> v = parse(std::string("[") + c.json + "]");
        ASSERT_TRUE(v);
        SCOPED_TRACE(c.json);
        EXPECT_TRUE(v->at(0).isInteger());
        EXPECT_EQ(v->at(0).asInt64(), c.expected);
    }
    // Out of int range reads as the nearest int rather than wrapping.
    EXPECT_EQ(parse("[2147483648]")->at(0).asInt(), INT32_MAX);
    // Two limits apply in turn: the element holds INT64_MIN, and asInt narrows that to INT32_MIN.
    EXPECT_EQ(parse("[-1e300]")->at(0).asInt(), INT32_MIN);
}

TEST_F(ValueJsonTest, StringsReadTheirEscapesAndKeepTheirBytes) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"(["a\"b\\c\/d"])", "a\"b\\c/d"},
        {R"(["\b\f\n\r\t"])", "\b\f\n\r\t"},
        {R"(["\u0041\u00e9"])", "A\xc3\xa9"},
        {R"(["\ud83d\ude00"])", "\xf0\x9f\x98\x80"},
        {"[\"caf\xc3\xa9\"]", "caf\xc3\xa9"},
        {"[\"tab\there\"]", "tab\there"},  // a raw control byte is kept, as it always was
        {"\xef\xbb\xbf[\"after a byte-order mark\"]", "after a byte-order mark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RefPtr<Value> v = parse(c.json);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->at(0).asString(), c.expected);
    }
}

TEST_F(ValueJsonTest, TreeOfALevelShapedDocument) {
    RefPtr<Value> level =
        parse(R"({"name": "x", "pieces": [[1, 0, 0, 0, "gr_a.png", 36, 72.9, 0, 1, true, false, [4, 5]]],
                                    "nothing": null})");
    ASSERT_TRUE(level->isDictionary());
    EXPECT_EQ(level->size(), 3u);
    // Keys come back in document order; sorted, "nothing" would stand before "pieces".
    EXPECT_EQ(level->keys(), (std::vector<std::string>{"name", "pieces", "nothing"}));
    const Value& piece = level->get("pieces").at(0);
    ASSERT_EQ(piece.size(), 12u);
    EXPECT_EQ(piece.at(4).asString(), "gr_a.png");
    EXPECT_EQ(piece.at(6).asInt(), 72);
    EXPECT_TRUE(piece.at(9).asBool());
    EXPECT_EQ(piece.at(11).at(1).asInt(), 5);
    EXPECT_TRUE(level->get("nothing").isNull());
    // get answers a null value for a stored null and for an absent key alike, so has is what tells
    // them apart.
    EXPECT_TRUE(level->has("nothing"));
    EXPECT_FALSE(level->has("absent"));
}

TEST_F(ValueJsonTest, WrongTypesAndMissingElementsAnswerDefaults) {
    RefPtr<Value> v = parse(R"({"s": "text", "n": 3, "a": [1], "d": {}})");
    EXPECT_EQ(v->get("s").asInt(-1), -1);
    EXPECT_EQ(v->get("n").asString("none"), "none");
    EXPECT_FALSE(v->get("s").asBool(false));
    EXPECT_EQ(v->get("n").size(), 0u);
    EXPECT_TRUE(v->get("a").at(5).isNull());
    EXPECT_TRUE(v->get("n").at(0).isNull());
    // get and at give a null value, not a null pointer, when nothing is there, so a chain needs no
    // check between its steps. child and childAt return pointers, and those do need one.
    EXPECT_TRUE(v->get("d").get("x").get("y").at(2).isNull()) << "chained lookups through missing parts";
    EXPECT_TRUE(v->at(0).isNull()) << "a dictionary is not an array";
    EXPECT_TRUE(v->get("a").get("k").isNull());
    EXPECT_EQ(v->childAt(0), nullptr);
    EXPECT_EQ(v->child("zz"), nullptr);
    EXPECT_TRUE(Value::missing().isNull());
}

TEST_F(ValueJsonTest, SubtreesCanOutliveTheirDocument) {
    RefPtr<Value> pieces;
    {
        RefPtr<Value> doc = parse(R"({"pieces": [[1], [2]]})");
        // doc is released at the end of this block, so from then on pieces is what keeps the
        // subtree alive.
        pieces = doc->child("pieces");
    }
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->at(1).at(0).asInt(), 2);
}

TEST_F(ValueJsonTest, BuildingAndReplacingKeys) {
    auto d = Value::makeDictionary();
    d->set("a", Value::makeInteger(1));
    d->set("b", Value::makeString("x"));
    // Setting a key again replaces its value but leaves its place, so the order stays a, b.
    d->set("a", Value::makeInteger(2));
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d->get("a").asInt(), 2);
    d->append(Value::makeInteger(3));
    EXPECT_EQ(d->size(), 2u);
    EXPECT_TRUE(logContains("not an array"));
    auto dup = parse(R"({"k": 1, "k": 2})");
    EXPECT_EQ(dup->size(), 1u);
    EXPECT_EQ(dup->get("k").asInt(), 2) << "the later of two equal keys wins";
}

TEST_F(ValueJsonTest, MalformedTextGivesAnErrorNotACrash) {
    const char* bad[] = {
        "",      "{",   "[1, 2", "{\"a\": }", "nul",  "[1] trailing", "{\"a\" 1}",   "\"unterminated",
        "[1,]x", "[-]", "[.5]",  "[+1]",      "[1e]", "[\"\\x\"]",    "[\"\\u12\"]", "[nullx]",
        "[1 2]"};
    for (const char* text : bad) {
        // Declared inside the loop so that a message from an earlier text cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error)) << text;
        EXPECT_NE(error.find("not valid JSON"), std::string::npos) << text << ": " << error;
    }
    std::string error;
    // The explicit length of 5 carries the NUL and the second pair of braces; built from the
    // literal alone, the string would end at "{}", which is valid.
    EXPECT_FALSE(Json::parse(std::string("{}\0{}", 5), &error)) << "a NUL must not hide trailing text";
    Json::parse("{\n  \"a\": 1,\n  \"b\": ?\n}", &error);
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find("near \"?\""), std::string::npos) << "the excerpt ends with its line: " << error;
    Json::parse("[1,\t\r\x01 x]", &error);
    EXPECT_EQ(error.find_first_of("\t\r\x01"), std::string::npos) << "one printable line: " << error;
    EXPECT_FALSE(Json::parse("{")) << "the error text is optional";
}

TEST_F(ValueJsonTest, DeepNestingIsRefusedNotOverflowed) {
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    std::string error;
    EXPECT_FALSE(Json::parse(deep, &error));
    // Nesting as deep as it was read before still reads, and the limit stands where it stood.
    for (int depth : {600, 1000}) {
        std::string nested = std::string(depth, '[') + "7" + std::string(depth, ']');
        RefPtr<Value> v = Json::parse(nested);
        ASSERT_TRUE(v) << depth;
        const Value* inner = v.get();
        // Takes depth - 1 steps, 599 for a depth of 600, to stand on the innermost array, whose
        // element 0 is the 7.
        for (int i = 1; i < depth; ++i) inner = &inner->at(0);
        EXPECT_EQ(inner->at(0).asInt(), 7) << depth;
    }
    // One level past the 1000 accepted above, which fixes the limit exactly.
    EXPECT_FALSE(Json::parse(std::string(1001, '[') + std::string(1001, ']')));
}

}  // namespace
