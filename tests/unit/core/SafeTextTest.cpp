// Control bytes never reach a terminal through an error or log line.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/SafeText.h"

namespace tw {
namespace {

TEST(SafeText, ControlBytesAreWrittenOut) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text, quotes \" and \\ kept", "plain text, quotes \" and \\ kept"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"two\nlines\r\tand a bell\a", "two\\x0alines\\x0d\\x09and a bell\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},       // CSI as UTF-8
        {"raw \x9b" "2J", "raw \\x9b2J"},         // CSI as a lone byte
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // UTF-8 text stays
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeControlBytes(c.in), c.out) << c.out;
}

TEST(SafeText, WhereTextMustReadBackABackslashIsWrittenOutToo) {
    EXPECT_EQ(EscapeControlBytes("a\\x0a\nb", Backslash::Escape), "a\\\\x0a\\x0ab");
    EXPECT_EQ(EscapeControlBytes("C:\\dir\\", Backslash::Escape), "C:\\\\dir\\\\");
    EXPECT_EQ(EscapeControlBytes("\x1b]0;t\x07 caf\xc3\xa9", Backslash::Escape), "\\x1b]0;t\\x07 caf\xc3\xa9");
    EXPECT_EQ(EscapeControlBytes("C:\\dir"), "C:\\dir");  // the log keeps it
}

TEST(SafeText, LogLinesAreEscapedForEverySink) {
    LogCapture log;
    Log::Error("no object \"\x1b]0;pwned\x07\"");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "no object \"\\x1b]0;pwned\\x07\"");
}

}  // namespace
}  // namespace tw
