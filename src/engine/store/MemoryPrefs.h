#pragma once
// A store that lives in memory only, for tests and tools. Same semantics as
// the durable store; writes can be switched to fail to exercise callers'
// failure paths.
#include "engine/store/PrefTable.h"
#include "platform/Prefs.h"

namespace tw {

class MemoryPrefs : public Prefs {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetAll(const std::vector<PrefEntry>& entries) override;

    std::vector<PrefEntry> All() const override;

    // While on, every Set logs an error, returns false and changes nothing.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    void Clear() { table_.Clear(); }

private:
    bool Store(PrefEntry entry);

    PrefTable table_;
    bool failWrites_ = false;
};

}  // namespace tw
