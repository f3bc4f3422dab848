/*
 * Turns a preference entry into one tab-separated dump line: key, kind word, value text. The value
 * is rendered by kind first and escaped afterwards, together with the key.
 */
#include "platform/Prefs.h"

#include <charconv>
#include <string>

#include "platform/SafeText.h"

namespace tw {

std::string_view PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Float: return "float";
        case PrefKind::Text: return "text";
    }
    return "int";
}

// Shortest round-trip form; negative zero keeps its sign ("-0") so the
// dump reads back to the very same float.
std::string FormatFloat(float value) {
    char buffer[64];
    // to_chars writes no terminating null, so result.ptr marks the end of the text. 0.1f gives
    // "0.1" and 1e10f gives "1e+10", far below 64 bytes.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatPrefValue(const PrefEntry& entry) {
    switch (entry.kind) {
        case PrefKind::Int: return std::to_string(entry.intValue);
        case PrefKind::Float: return FormatFloat(entry.floatValue);
        case PrefKind::Text: return entry.textValue;
    }
    return {};
}

std::string FormatPrefDumpLine(const PrefEntry& entry) {
    return EscapeControlBytes(entry.key, Backslash::Escape) + '\t' + std::string(PrefKindName(entry.kind)) + '\t' +
           EscapeControlBytes(FormatPrefValue(entry), Backslash::Escape);
}

}  // namespace tw
