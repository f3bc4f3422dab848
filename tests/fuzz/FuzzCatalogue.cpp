// Any bytes as the promotion catalogue: parsed or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/promo/GameInfo.h"
#include "platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        AllGamesInfo info = ParseAllGamesInfo(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const auto& row : info.gameInfo) {
            for (int slot = 1; slot <= 3; ++slot) (void)row.Ad(slot).size();
        }
    } catch (const tw::JsonRecordError&) {
    }
    return 0;
}
