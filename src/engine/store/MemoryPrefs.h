#pragma once
// A store that lives in memory only, for tests and tools. Same semantics as
// the durable store; writes can be switched to fail to exercise callers'
// failure paths, and every commit can be watched.
#include "engine/store/PrefBatch.h"
#include "engine/store/PrefTable.h"
#include "platform/Prefs.h"

#include <functional>
#include <vector>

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
    void BeginBatch() override { batch_.Begin(); }
    bool EndBatch() override;

    std::vector<PrefEntry> All() const override;

    // While on, every Set outside a batch, and every batch's commit, logs an
    // error, returns false and changes nothing.
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    void Clear() { table_.Clear(); }
    // Called with the entries of every change as it commits (one for a
    // Set, all of them for SetAll or a batch), in the order written.
    using CommitWatcher = std::function<void(const std::vector<PrefEntry>&)>;
    void WatchCommits(CommitWatcher watcher) { watcher_ = std::move(watcher); }

private:
    bool Store(PrefEntry entry);
    void Committed(const std::vector<PrefEntry>& entries) const {
        if (watcher_) watcher_(entries);
    }

    PrefTable table_;
    PrefBatch batch_;
    bool failWrites_ = false;
    CommitWatcher watcher_;
};

}  // namespace tw
