#pragma once
// The writes of an open batch, held for one commit. The in-memory copy
// takes each at once, so reads inside the batch see it; the value it
// replaced is kept, so a commit that fails can put the copy back.
#include "engine/store/PrefTable.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw {

class PrefBatch {
public:
    bool open() const { return depth_ > 0; }
    void Begin() { ++depth_; }
    // True when this closes the outermost batch: the caller commits
    // entries() now, then calls Undo on failure and Clear.
    bool End() { return depth_ > 0 && --depth_ == 0; }

    // `entry` into the batch and the copy.
    void Hold(PrefTable& table, PrefEntry entry);
    // In the order they were written; a later one of a key wins.
    const std::vector<PrefEntry>& entries() const { return entries_; }
    // The copy as it was before the batch.
    void Undo(PrefTable& table) const;
    void Clear();

private:
    int depth_ = 0;
    std::vector<PrefEntry> entries_;
    std::unordered_map<std::string, std::optional<PrefEntry>> before_;
};

}  // namespace tw
