#pragma once
// Stored settings: a persistent store of ints, floats and texts by key.
// Every read names its default; a value stored with another kind reads as
// that default. A write that returns true survives the process being killed
// from that moment on; it reaches the disk itself within about a second (a
// worker syncs, the caller never waits for the disk), so a power cut loses
// at most the last second of writes and never leaves a change half done.
// A failed write logs an error and returns false. Each Set is its own
// change; SetAll, and everything between BeginBatch and EndBatch, is one.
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
    // Every entry as one change (a later entry of the same key wins): kept
    // when it returns, and after a crash the store holds all of them or none.
    // On failure nothing is changed.
    virtual bool SetAll(const std::vector<PrefEntry>& entries) = 0;

    // Writes from BeginBatch to its EndBatch are one change: reads see them
    // at once, EndBatch commits them together (a crash before it leaves none
    // of them, after it all). Batches nest; the outermost EndBatch commits.
    // Inside a batch a Set is refused only by a store that takes no writes
    // at all; a commit that fails logs an error, puts back the values the
    // batch replaced and returns false.
    virtual void BeginBatch() = 0;
    virtual bool EndBatch() = 0;

    // Asks for every committed write to reach the disk soon, without waiting
    // for it: for the moments play stops (level end, scene change, pause).
    virtual void RequestSync() {}

    // Every stored entry, sorted by key.
    virtual std::vector<PrefEntry> All() const = 0;
};

// One batch for the life of the object: it commits when the scope ends,
// also when an error leaves it, so the writes made before the error are
// kept as one change.
class PrefsBatch {
public:
    explicit PrefsBatch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
    ~PrefsBatch() { prefs_.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    Prefs& prefs_;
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
