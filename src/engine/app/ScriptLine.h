#pragma once
// The words of one script line: whitespace-separated, "double quoted"
// strings as one word (\" and \\ inside them), # starting a comment.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Throws ScriptError on an unterminated quote.
std::vector<std::string> SplitScriptLine(std::string_view line);
// The word as a script would spell it: quoted when `always`, or when it
// is empty or holds a space, a quote, a backslash or a leading #.
std::string QuoteScriptWord(std::string_view word, bool always = false);

}  // namespace tw
