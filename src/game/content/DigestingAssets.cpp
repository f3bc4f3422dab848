/*
 * Each read goes through the inner assets and is folded into one running FNV-1a hash, so the order
 * of reads matters.
 */
#include "game/content/DigestingAssets.h"

#include <cstdio>

void DigestingAssets::Fold(std::string_view bytes) const {
    std::uint64_t h = hash_;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    hash_ = h;
}

// A missing file folds "-" for its length and an empty one "0", so the two feed different bytes.
std::optional<std::string> DigestingAssets::ReadText(std::string_view name) const {
    std::optional<std::string> text = inner_.ReadText(name);
    // Lengths keep "ab"+"c" apart from "a"+"bc".
    const std::string header = std::string(name) + '\0' + (text ? std::to_string(text->size()) : "-") + '\0';
    Fold(header);
    if (text) Fold(*text);
    return text;
}

std::string DigestingAssets::digest() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash_));
    return out;
}
