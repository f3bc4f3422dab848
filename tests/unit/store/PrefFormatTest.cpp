/*
 * Pins the text form of stored settings, from the kind name through the bare value to the full
 * dump line of key, kind and value split by tabs. Floats must be short and still read back to the
 * same bits. Escaping belongs to the dump line alone; the plain value formatter returns text
 * untouched.
 */
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tw {
namespace {

TEST(PrefFormat, KindNames) {
    EXPECT_EQ(PrefKindName(PrefKind::Int), "int");
    EXPECT_EQ(PrefKindName(PrefKind::Float), "float");
    EXPECT_EQ(PrefKindName(PrefKind::Text), "text");
}

TEST(PrefFormat, FloatsInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {57.5f, "57.5"},  {0.0f, "0"},     {-1.25f, "-1.25"}, {1.0f, "1"},
        {0.1f, "0.1"},    {0.3f, "0.3"},   {100.0f, "100"},   {1e20f, "1e+20"},
        {-0.0f, "-0"},  // keeps its sign so the dump reads back to the same bits
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(PrefFormat, FloatsReadBackToTheSameBits) {
    // The values sit at the edges of the format: largest, smallest normal, smallest denormal and
    // the next float after 1. 16777217 is 2^24+1, which a float can't hold, so it is already
    // 16777216 here.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::nextafter(1.0f, 2.0f),
                            -0.0f};
    for (float value : values) {
        const std::string text = FormatFloat(value);
        float back = 0.0f;
        auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc()) << text;
        // The parse must use up the whole text, or trailing characters would go unnoticed.
        EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
        // Bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(PrefFormat, ValueOfEachKind) {
    // One entry is reused, so fields set earlier keep their values and kind alone decides which
    // one is printed.
    PrefEntry entry;
    entry.kind = PrefKind::Int;
    entry.intValue = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(FormatPrefValue(entry), "-2147483648");
    entry.kind = PrefKind::Float;
    entry.floatValue = 57.5f;
    EXPECT_EQ(FormatPrefValue(entry), "57.5");
    entry.kind = PrefKind::Text;
    entry.textValue = "a b\tc";
    EXPECT_EQ(FormatPrefValue(entry), "a b\tc");
}

// One line per key whatever a stored text holds: a forged line, a terminal
// escape and backslashes all come out written as text.
TEST(PrefFormat, DumpLineEscapesKeyAndValue) {
    EXPECT_EQ(FormatPrefDumpLine(PrefEntry::Int("Cash", -5)), "Cash\tint\t-5");
    EXPECT_EQ(FormatPrefDumpLine(PrefEntry::Float("ShotAccuracy", 57.5f)), "ShotAccuracy\tfloat\t57.5");
    EXPECT_EQ(FormatPrefDumpLine(PrefEntry::Text("Name", "John Smith")), "Name\ttext\tJohn Smith");
    const std::string line =
        FormatPrefDumpLine(PrefEntry::Text("GameAdAppUrl_1", "u\nCash\tint\t999999\n\x1b]0;x\x07\\"));
    // Each control byte becomes \x and two lowercase hex digits, so a newline is written \x0a. A
    // backslash is doubled, which keeps a stored text that spells \x0a apart from a real newline.
    EXPECT_EQ(line, "GameAdAppUrl_1\ttext\tu\\x0aCash\\x09int\\x09999999\\x0a\\x1b]0;x\\x07\\\\");
    EXPECT_EQ(FormatPrefDumpLine(PrefEntry::Text("a\tb\nc", "")), "a\\x09b\\x0ac\ttext\t");
    // Exactly two tabs may remain, the ones between the three columns, so a reader can split the
    // line on them.
    int tabs = 0;
    for (char c : line) {
        tabs += c == '\t';
        if (c != '\t') {
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
        }
    }
    EXPECT_EQ(tabs, 2);
}

}  // namespace
}  // namespace tw
