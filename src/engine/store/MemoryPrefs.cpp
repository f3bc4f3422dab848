/*
 * Keeps preferences in a table and sends each write down one of two paths. Outside a batch a write
 * is checked against the failure switch, put in the table and shown to the watcher at once; inside
 * one it goes through the batch, which changes the table straight away but leaves the check and
 * the watcher to the outermost EndBatch.
 */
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
    if (batch_.open()) {
        for (const PrefEntry& entry : entries) batch_.Hold(table_, entry);
        return true;
    }
    // Tested before the first Put, so a refused call leaves no part of the list in the table.
    if (failWrites_) {
        Log::Error("prefs: could not store " + std::to_string(entries.size()) + " keys: writes are switched off");
        return false;
    }
    for (const PrefEntry& entry : entries) table_.Put(entry);
    Committed(entries);
    return true;
}

bool MemoryPrefs::EndBatch() {
    // An inner end, or one without a Begin, reports success and commits nothing.
    if (!batch_.End()) return true;
    // An empty batch succeeds even with writes switched off.
    const bool ok = batch_.entries().empty() || !failWrites_;
    if (!ok) {
        Log::Error("prefs: could not store " + std::to_string(batch_.entries().size()) +
                   " keys: writes are switched off");
        batch_.Undo(table_);
    } else if (!batch_.entries().empty()) {
        Committed(batch_.entries());
    }
    // Last, since Undo and the watcher both need what the batch still holds.
    batch_.Clear();
    return ok;
}

std::vector<PrefEntry> MemoryPrefs::All() const { return table_.All(); }

bool MemoryPrefs::Store(PrefEntry entry) {
    if (batch_.open()) {
        batch_.Hold(table_, std::move(entry));
        return true;
    }
    if (failWrites_) {
        Log::Error("prefs: could not store key '" + entry.key + "': writes are switched off");
        return false;
    }
    table_.Put(entry);
    Committed({entry});
    return true;
}

}  // namespace tw
