#pragma once
// The maker's catalogue of games: one row per game; the running app's own
// row names the three games it advertises.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct GameInfo {
    int version = 0;
    std::string appId;
    std::string appIconUrl;
    std::string appFGUrl_l;
    std::string appFGUrl_p;
    std::string appUrl;
    std::string ad1;
    std::string ad2;
    std::string ad3;

    // ad1, ad2 or ad3.
    const std::string& Ad(int slot) const;
};

struct AllGamesInfo {
    std::vector<GameInfo> gameInfo;
};

// The most rows a catalogue may hold.
inline constexpr std::size_t kMaxGameRows = 1000;

// Parses a downloaded catalogue; throws tw::JsonRecordError when it is not
// one (more than kMaxGameRows rows included).
AllGamesInfo ParseAllGamesInfo(std::string_view text);

// The most bytes a text of a catalogue row (a link, an identifier) may
// hold: a longer one is no link of a real store page, and would be stored
// and shown as it came.
inline constexpr std::size_t kMaxCatalogueTextBytes = 2048;
// Removes the rows holding a text over kMaxCatalogueTextBytes, so nothing of
// them is stored, fetched or matched. Returns the one warning line naming
// what it refused (the first few rows by index and field), or "" when every
// row passes.
std::string RefuseOverlongRows(AllGamesInfo& info);
