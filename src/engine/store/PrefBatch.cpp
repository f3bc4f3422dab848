/*
 * Applies batched writes to the table at once, remembering each key's earlier state for undo.
 */
#include "engine/store/PrefBatch.h"

#include <utility>

namespace tw {

void PrefBatch::Hold(PrefTable& table, PrefEntry entry) {
    // Only a key's first write saves the old value: if 1 becomes 2, then 3, Undo restores 1.
    if (!before_.contains(entry.key)) {
        const PrefEntry* old = table.Entry(entry.key);
        // nullopt marks a key that was absent, so Undo erases it.
        before_.emplace(entry.key, old ? std::optional<PrefEntry>(*old) : std::nullopt);
    }
    entries_.push_back(entry);
    table.Put(std::move(entry));
}

void PrefBatch::Undo(PrefTable& table) const {
    for (const auto& [key, old] : before_) {
        if (old) {
            table.Put(*old);
        } else {
            table.Erase(key);
        }
    }
}

void PrefBatch::Clear() {
    entries_.clear();
    before_.clear();
}

}  // namespace tw
