#pragma once
// Reads through other assets and folds every file it hands out, name and
// text, into a digest, so a start can tell whether the content it just read
// is the content it read (and checked) last time. Not thread-safe: the
// content is read on one thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Assets.h"

class DigestingAssets final : public tw::Assets {
public:
    explicit DigestingAssets(const tw::Assets& inner) : inner_(inner) {}

    std::optional<std::string> ReadText(std::string_view name) const override;

    // 16 hex digits over every read so far, in order; a missing file
    // counts too.
    std::string digest() const;

private:
    void Fold(std::string_view bytes) const;

    const tw::Assets& inner_;
    mutable std::uint64_t hash_ = 14695981039346656037ull;  // FNV-1a offset basis
};
