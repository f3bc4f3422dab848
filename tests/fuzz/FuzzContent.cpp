// Fuzz target: the content loader. An input is a file name, a newline and
// the bytes that replace that shipped file ("content/tips.json\n1e999"); a
// name that is none of them picks a file by its first byte. The whole
// catalogue is then loaded as the game loads it at start. A ContentError is the expected answer to bad bytes; any other
// exception, a crash or a hang is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MemoryAssets.h"
#include "game/content/ContentLoader.h"
#include "kits/ads/AdsConfig.h"
#include "kits/daily/DailyCalendar.h"
#include "platform/Log.h"
#include "scenes/Scenes.h"

namespace {

// Every file the start reads, the level layouts and the kits' own included.
const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {
        ContentFiles::Kit,    ContentFiles::Stories, ContentFiles::Weapons,
        ContentFiles::Quests, ContentFiles::Tips,    ContentFiles::DailyRewards,
        "config.json",        "content/levels/Story1.json", "content/levels/Story2.json",
        "content/levels/Story3.json", "content/levels/Story4.json", "content/levels/Story5.json",
    };
    return files;
}

const tw::test::MemoryAssets& Shipped() {
    static const tw::test::MemoryAssets shipped = [] {
        tw::Log::SetStderr(false);
        tw::FileAssets folder = tw::test::ShippedAssets();
        tw::test::MemoryAssets assets;
        for (const std::string& file : Files()) assets.files[file] = folder.ReadText(file).value_or("");
        return assets;
    }();
    return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    tw::test::MemoryAssets assets = Shipped();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    std::string file = input.substr(0, newline);
    if (assets.files.count(file) == 0) file = Files()[data[0] % Files().size()];
    assets.files[file] = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    try {
        Scenes::LoadGameContent(assets);
    } catch (const ContentError&) {
    }
    // The kits read their own files leniently: bad entries are logged and left out.
    tw::ads::LoadAdsConfig(&assets);
    tw::daily::LoadCalendar(&assets);
    tw::Log::Reset();
    tw::Log::SetStderr(false);
    return 0;
}
