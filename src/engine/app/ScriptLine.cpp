/*
 * Splits a script line into words and spells a word back in script form. The two directions fit
 * together: what QuoteScriptWord writes, SplitScriptLine reads back as the same single word. A
 * change to the quoting or escaping on one side therefore needs the matching change on the other.
 */
#include "engine/app/ScriptLine.h"

#include <cctype>

#include "engine/app/ScriptError.h"

namespace tw {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// "#RRGGBBAA" (or "#RRGGBB") standing alone is a colour, not a comment.
bool ColourWord(std::string_view rest) {
    std::size_t n = 1;
    while (n < rest.size() && !IsSpace(rest[n])) ++n;
    // The count includes the # itself, so six digits give 7 and eight give 9.
    if (n != 7 && n != 9) return false;
    for (std::size_t k = 1; k < n; ++k) {
        if (!std::isxdigit(static_cast<unsigned char>(rest[k]))) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // Tested at the start of a word, so a # further in, as in a#b, is an ordinary character.
        if (line[i] == '#' && !ColourWord(line.substr(i))) break;
        std::string word;
        while (i < line.size() && !IsSpace(line[i])) {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before another character is kept as it is: "a\nb" holds a backslash
                // and an n.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) throw ScriptError("unterminated quote");
        }
        // Reached for "" too, which gives an empty word.
        words.push_back(std::move(word));
    }
    return words;
}

std::string QuoteScriptWord(std::string_view word, bool always) {
    bool plain = !always && !word.empty() && word.front() != '#';
    for (char c : word) {
        if (IsSpace(c) || c == '"' || c == '\\') plain = false;
    }
    if (plain) return std::string(word);
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace tw
