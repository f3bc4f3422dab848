/*
 * Builds typed preference entries and keeps them in a hash map under their own keys. The typed
 * getters share one lookup that also demands a matching kind, so a key held as another kind reads
 * as the caller's default.
 */
#include "engine/store/PrefTable.h"

#include <algorithm>
#include <utility>

namespace tw {

PrefEntry MakeIntEntry(std::string_view key, int value) {
    PrefEntry entry;
    entry.key = key;
    entry.kind = PrefKind::Int;
    entry.intValue = value;
    return entry;
}

PrefEntry MakeFloatEntry(std::string_view key, float value) {
    PrefEntry entry;
    entry.key = key;
    entry.kind = PrefKind::Float;
    entry.floatValue = value;
    return entry;
}

PrefEntry MakeTextEntry(std::string_view key, std::string_view value) {
    PrefEntry entry;
    entry.key = key;
    entry.kind = PrefKind::Text;
    entry.textValue = value;
    return entry;
}

const PrefEntry* PrefTable::Find(std::string_view key, PrefKind kind) const {
    auto it = entries_.find(key);
    // With "volume" stored as Int 5, GetFloat("volume", 0.5f) returns 0.5.
    if (it == entries_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

int PrefTable::GetInt(std::string_view key, int defaultValue) const {
    const PrefEntry* entry = Find(key, PrefKind::Int);
    return entry ? entry->intValue : defaultValue;
}

float PrefTable::GetFloat(std::string_view key, float defaultValue) const {
    const PrefEntry* entry = Find(key, PrefKind::Float);
    return entry ? entry->floatValue : defaultValue;
}

std::string PrefTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefEntry* entry = Find(key, PrefKind::Text);
    return entry ? entry->textValue : std::string(defaultValue);
}

void PrefTable::Put(PrefEntry entry) {
    // Copied, not moved: the stored entry must keep its own key, which All sorts by.
    std::string key = entry.key;
    entries_.insert_or_assign(std::move(key), std::move(entry));
}

const PrefEntry* PrefTable::Entry(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void PrefTable::Erase(std::string_view key) {
    // Found first because erase by string_view needs C++23; an absent key changes nothing.
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

std::vector<PrefEntry> PrefTable::All() const {
    std::vector<PrefEntry> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back(entry);
    // Hash order is unspecified, so sorting makes the result repeatable. Comparison is bytewise
    // ("B" before "a"), and unique keys leave no ties.
    std::sort(all.begin(), all.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return all;
}

}  // namespace tw
