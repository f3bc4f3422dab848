#include "engine/store/MemoryPrefs.h"

#include "platform/Log.h"

#include <string>
#include <utility>

namespace tw {

int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
    return table_.GetInt(key, defaultValue);
}

float MemoryPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return table_.GetFloat(key, defaultValue);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return table_.GetString(key, defaultValue);
}

bool MemoryPrefs::SetInt(std::string_view key, int value) {
    return Store(MakeIntEntry(key, value));
}

bool MemoryPrefs::SetFloat(std::string_view key, float value) {
    return Store(MakeFloatEntry(key, value));
}

bool MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    return Store(MakeTextEntry(key, value));
}

bool MemoryPrefs::SetAll(const std::vector<PrefEntry>& entries) {
    if (failWrites_) {
        Log::Error("prefs: could not store " + std::to_string(entries.size()) + " keys: writes are switched off");
        return false;
    }
    for (const PrefEntry& entry : entries) table_.Put(entry);
    return true;
}

std::vector<PrefEntry> MemoryPrefs::All() const { return table_.All(); }

bool MemoryPrefs::Store(PrefEntry entry) {
    if (failWrites_) {
        Log::Error("prefs: could not store key '" + entry.key + "': writes are switched off");
        return false;
    }
    table_.Put(std::move(entry));
    return true;
}

}  // namespace tw
