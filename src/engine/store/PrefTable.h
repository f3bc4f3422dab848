#pragma once
// The in-memory copy of a store: every backend serves its reads from here,
// so a read costs one hash lookup and never touches the disk.
#include "platform/Prefs.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

PrefEntry MakeIntEntry(std::string_view key, int value);
PrefEntry MakeFloatEntry(std::string_view key, float value);
PrefEntry MakeTextEntry(std::string_view key, std::string_view value);

class PrefTable {
public:
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // Replaces the entry of entry.key, whatever kind it had.
    void Put(PrefEntry entry);
    // The entry of `key` whatever its kind; nullptr when absent.
    const PrefEntry* Entry(std::string_view key) const;
    void Erase(std::string_view key);
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

    // Every entry, sorted by key.
    std::vector<PrefEntry> All() const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    const PrefEntry* Find(std::string_view key, PrefKind kind) const;

    std::unordered_map<std::string, PrefEntry, KeyHash, std::equal_to<>> entries_;
};

}  // namespace tw
