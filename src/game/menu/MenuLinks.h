#pragma once
// The menu's outgoing links, built from assets/config.json: the store
// page of this app and of the two sister games (the package identifier
// percent-encoded into the query), and the privacy policy.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace MenuLinks {

inline constexpr std::string_view kStorePagePrefix = "storePagePrefix";
inline constexpr std::string_view kBundleIdentifier = "bundleIdentifier";
inline constexpr std::string_view kPrivacyPolicyUrl = "privacyPolicyUrl";
inline constexpr std::string_view kSisterGame1 = "sisterGame1";
inline constexpr std::string_view kSisterGame2 = "sisterGame2";

// RFC 3986: everything but the unreserved characters as %XX.
std::string PercentEncode(std::string_view text);
// A configured text, or nothing (with one warning line) when it is
// missing, not a text, empty, or holds spaces, quotes or control characters.
std::optional<std::string> ConfigValue(tw::Engine& engine, std::string_view key);
// The store page of the package named by the config key `packageKey`.
// False, with one warning line, when the link cannot be made or is refused.
bool OpenStorePage(tw::Engine& engine, std::string_view packageKey);
// The link held by the config key `urlKey`.
bool OpenConfigured(tw::Engine& engine, std::string_view urlKey);

}  // namespace MenuLinks
