#pragma once
// Text from scripts and content files goes into error and log lines, which
// end up on a terminal: control bytes are written out as \xNN so none of
// them can move the cursor, change colours or forge a line. Where the text
// must read back unambiguously (`prefs dump`), a backslash is doubled (\\)
// as well, so a stored "\x0a" and a stored line break differ.
#include <string>
#include <string_view>

namespace tw {

enum class Backslash { Keep, Escape };

inline std::string EscapeControlBytes(std::string_view text, Backslash backslash = Backslash::Keep) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto escape = [](std::string& out, unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(out, c);
        } else if (c == '\\' && backslash == Backslash::Escape) {
            out += "\\\\";
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080..U+009F, the C1 controls (a lone CSI among them).
            escape(out, c);
            escape(out, static_cast<unsigned char>(text[++i]));
        } else if (c >= 0x80 && c <= 0x9F && (i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80)) {
            // A raw C1 byte that no multi-byte character starts.
            escape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace tw
