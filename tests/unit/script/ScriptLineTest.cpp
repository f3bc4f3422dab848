// How a script line splits into words, and how a word is spelt back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ScriptError.h"
#include "engine/app/ScriptLine.h"

namespace tw {
namespace {

using Words = std::vector<std::string>;

// Every case compares the whole word list, so a dropped, extra or wrongly joined word fails and
// the offending line is printed.
TEST(ScriptLine, SplitsWordsQuotesAndComments) {
    struct Case {
        const char* line;
        Words words;
    };
    // Inside quotes or in the middle of a word, # is plain text. At the start of a word it opens a
    // comment, unless a colour follows: #FFC428FF is kept, while #ABCDEFG, with its G and only
    // seven characters, is dropped.
    const Case cases[] = {
        {"frames  60\t", {"frames", "60"}},
        {"", {}},
        {"   # a comment", {}},
        {"wait 2 # then look", {"wait", "2"}},
        {R"(expect text Title "Hello world")", {"expect", "text", "Title", "Hello world"}},
        {R"(pref set Name text "")", {"pref", "set", "Name", "text", ""}},
        {R"(say "a \"b\" \\ c")", {"say", R"(a "b" \ c)"}},
        {R"(say "# not a comment")", {"say", "# not a comment"}},
        {"tag a#b", {"tag", "a#b"}},
        {"expect color X #FFC428FF # gold", {"expect", "color", "X", "#FFC428FF"}},
        {"note #ABCDEFG", {"note"}},
        {"frames 1\r", {"frames", "1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitScriptLine(c.line), c.words) << c.line;
    // A quote left open throws; it is not closed silently at the end of the line.
    EXPECT_THROW(SplitScriptLine(R"(expect text Title "Hello)"), ScriptError);
}

TEST(ScriptLine, QuotedWordsSplitBackToThemselves) {
    for (std::string word : {"plain", "", "two words", R"(a "quote")", R"(back\slash)", "#hash"}) {
        // An empty word has to come back quoted or it would vanish from the line, and #hash
        // unquoted would be read as a comment.
        std::string quoted = QuoteScriptWord(word);
        EXPECT_EQ(SplitScriptLine("x " + quoted), (Words{"x", word})) << quoted;
    }
    EXPECT_EQ(QuoteScriptWord("plain"), "plain");
    // The second argument forces quotes on a word that does not need them.
    EXPECT_EQ(QuoteScriptWord("plain", true), "\"plain\"");
}

}  // namespace
}  // namespace tw
