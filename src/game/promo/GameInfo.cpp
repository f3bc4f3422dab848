/*
 * Turns catalogue text into rows and weeds out rows with over-long texts. The kTexts table of keys
 * and member pointers drives both the reader and the length check, so a field added there is read
 * and bounded alike. RefuseOverlongRows edits the parsed result in place.
 */
#include "game/promo/GameInfo.h"

#include <stdexcept>
#include <utility>

#include "platform/JsonRecord.h"

// Slots count from 1; any other number throws.
const std::string& GameInfo::Ad(int slot) const {
    switch (slot) {
        case 1: return ad1;
        case 2: return ad2;
        case 3: return ad3;
        default: throw std::out_of_range("no advertising slot " + std::to_string(slot));
    }
}

namespace {
// A row's texts by key: read from the catalogue and bounded in length.
constexpr std::pair<const char*, std::string GameInfo::*> kTexts[] = {
    {"appId", &GameInfo::appId},
    {"appIconUrl", &GameInfo::appIconUrl},
    {"appFGUrl_l", &GameInfo::appFGUrl_l},
    {"appFGUrl_p", &GameInfo::appFGUrl_p},
    {"appUrl", &GameInfo::appUrl},
    {"ad1", &GameInfo::ad1},
    {"ad2", &GameInfo::ad2},
    {"ad3", &GameInfo::ad3},
};
}  // namespace

AllGamesInfo ParseAllGamesInfo(std::string_view text) {
    tw::RecordReader<GameInfo> row;
    row.Int("version", &GameInfo::version);
    for (const auto& [key, field] : kTexts) row.Text(key, field);
    tw::RecordReader<AllGamesInfo> doc;
    doc.List("gameInfo", &AllGamesInfo::gameInfo, std::move(row));
    // Rows are counted on the parsed JSON, before any GameInfo is built: 1000 pass, 1001 throw. A
    // missing or non-array list is left to doc.Read.
    const tw::Json json = tw::ParseJsonDocument(text);
    // A catalogue lists a handful of games; thousands of rows are not one.
    if (const auto rows = json.find("gameInfo"); rows != json.end() && rows->is_array() && rows->size() > kMaxGameRows) {
        throw tw::JsonRecordError("gameInfo: more than " + std::to_string(kMaxGameRows) + " rows");
    }
    return doc.Read(json);
}

std::string RefuseOverlongRows(AllGamesInfo& info) {
    constexpr int kNamed = 3;  // rows named in the warning; the rest are counted
    std::vector<GameInfo> kept;
    kept.reserve(info.gameInfo.size());
    std::string named;
    int refused = 0;
    for (std::size_t i = 0; i < info.gameInfo.size(); ++i) {
        GameInfo& row = info.gameInfo[i];
        const char* field = nullptr;
        for (const auto& [name, text] : kTexts) {
            // Exactly 2048 bytes still pass. The first over-long field in table order is the one
            // named.
            if ((row.*text).size() > kMaxCatalogueTextBytes) {
                field = name;
                break;
            }
        }
        if (!field) {
            kept.push_back(std::move(row));
            continue;
        }
        // Indexes are zero-based positions in the list as received. With rows 2, 5, 7, 9 and 11
        // refused, three are named, the fourth adds ", ..." once, and the count says 5.
        if (refused < kNamed) named += (refused ? ", row " : "row ") + std::to_string(i) + ' ' + field;
        if (refused == kNamed) named += ", ...";
        ++refused;
    }
    info.gameInfo = std::move(kept);
    if (refused == 0) return {};
    return std::to_string(refused) + (refused == 1 ? " catalogue row" : " catalogue rows") + " refused: a text over " +
           std::to_string(kMaxCatalogueTextBytes) + " bytes (" + named + ")";
}
