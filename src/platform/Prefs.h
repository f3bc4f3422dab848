#pragma once
// Stored settings: a persistent store of ints, floats and texts by key.
// Every read names its default; a value stored with another kind reads as
// that default. A write is durable when it returns; a failed write logs an
// error and returns false. Each Set is its own change on disk; SetAll
// writes several as one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class PrefKind { Int, Float, Text };

struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;

    static PrefEntry Int(std::string_view key, std::int32_t value) {
        return {std::string(key), PrefKind::Int, value, 0.0f, {}};
    }
    static PrefEntry Float(std::string_view key, float value) {
        return {std::string(key), PrefKind::Float, 0, value, {}};
    }
    static PrefEntry Text(std::string_view key, std::string_view value) {
        return {std::string(key), PrefKind::Text, 0, 0.0f, std::string(value)};
    }
};

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // Every entry as one change (a later entry of the same key wins): durable
    // when it returns, and after a crash the store holds all of them or none.
    // On failure nothing is changed.
    virtual bool SetAll(const std::vector<PrefEntry>& entries) = 0;

    // Every stored entry, sorted by key.
    virtual std::vector<PrefEntry> All() const = 0;
};

// "int", "float" or "text".
std::string_view PrefKindName(PrefKind kind);
// The dump form of a value: ints in decimal, floats in the shortest form
// that reads back to the same float ("57.5", "0"), texts as they are.
std::string FormatPrefValue(const PrefEntry& entry);
std::string FormatFloat(float value);
// One line of `prefs dump` (and the script's `dump prefs`), without its line
// break: key<TAB>kind<TAB>value, the key and value with their control bytes
// written out as \xNN and a backslash as \\ (SafeText.h), so one line
// stands for one key whatever a stored text holds.
std::string FormatPrefDumpLine(const PrefEntry& entry);

}  // namespace tw
