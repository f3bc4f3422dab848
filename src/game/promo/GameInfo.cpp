#include "game/promo/GameInfo.h"

#include <stdexcept>

#include "platform/JsonRecord.h"

const std::string& GameInfo::Ad(int slot) const {
    switch (slot) {
        case 1: return ad1;
        case 2: return ad2;
        case 3: return ad3;
        default: throw std::out_of_range("no advertising slot " + std::to_string(slot));
    }
}

AllGamesInfo ParseAllGamesInfo(std::string_view text) {
    tw::RecordReader<GameInfo> row;
    row.Int("version", &GameInfo::version)
        .Text("appId", &GameInfo::appId)
        .Text("appIconUrl", &GameInfo::appIconUrl)
        .Text("appFGUrl_l", &GameInfo::appFGUrl_l)
        .Text("appFGUrl_p", &GameInfo::appFGUrl_p)
        .Text("appUrl", &GameInfo::appUrl)
        .Text("ad1", &GameInfo::ad1)
        .Text("ad2", &GameInfo::ad2)
        .Text("ad3", &GameInfo::ad3);
    tw::RecordReader<AllGamesInfo> doc;
    doc.List("gameInfo", &AllGamesInfo::gameInfo, std::move(row));
    const tw::Json json = tw::ParseJsonDocument(text);
    // A catalogue lists a handful of games; thousands of rows are not one.
    if (const auto rows = json.find("gameInfo"); rows != json.end() && rows->is_array() && rows->size() > kMaxGameRows) {
        throw tw::JsonRecordError("gameInfo: more than " + std::to_string(kMaxGameRows) + " rows");
    }
    return doc.Read(json);
}
