/*
 * Reads the ad settings from the game's configuration and turns them into an AdsConfig, checking
 * each value on the way. LoadAdsConfig fetches and parses the text, ParseAdsConfig checks the ads
 * section, and ParseNetwork handles one list entry. Bad settings are logged, not thrown to the
 * caller: a bad duration keeps its default and a bad network is left out, while the rest still
 * loads.
 */
#include "kits/ads/AdsConfig.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace tw::ads {

namespace {

constexpr const char* kFile = "config.json";

// A type of its own, so the catch in ParseAdsConfig takes rejected entries and lets other
// exceptions through.
struct BadEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Messages carry the exact place, as in "config.json: ads.networks[1].id: must be a non-empty
// text".
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw BadEntry(std::string(kFile) + ": " + path + ": " + what);
}

// A number that stays finite once stored in a float.
bool IsFloat(const Json& j) { return j.is_number() && std::fabs(j.get<double>()) <= FLT_MAX; }

// Names must match exactly, capitals included. On an unknown name it returns false and leaves kind
// as it was.
bool ParseKind(const std::string& name, AdKind& kind) {
    if (name == "banner") kind = AdKind::Banner;
    else if (name == "interstitial") kind = AdKind::Interstitial;
    else if (name == "rewarded") kind = AdKind::Rewarded;
    else return false;
    return true;
}

// Either returns a fully checked network or throws at the first bad field, so a half-read entry
// never reaches the list.
NetworkConfig ParseNetwork(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "must be an object");
    NetworkConfig n;
    auto id = j.find("id");
    if (id == j.end() || !id->is_string() || id->get<std::string>().empty()) Fail(path + ".id", "must be a non-empty text");
    n.id = id->get<std::string>();
    auto delay = j.find("loadDelay");
    // The end test must come first, as the others dereference the iterator. IsFloat turns away a
    // value such as 1e300, which would not fit the float stored below.
    if (delay == j.end() || !IsFloat(*delay) || delay->get<double>() < 0)
        Fail(path + ".loadDelay", "must be a number of seconds, 0 or more");
    n.loadDelay = delay->get<float>();
    auto fill = j.find("fillRate");
    // Written as "not within range" so that a NaN, which fails both comparisons, is refused too.
    if (fill == j.end() || !fill->is_number() || !(fill->get<double>() >= 0 && fill->get<double>() <= 1))
        Fail(path + ".fillRate", "must be a number from 0 to 1");
    n.fillRate = fill->get<float>();
    auto kinds = j.find("kinds");
    if (kinds == j.end() || !kinds->is_array()) Fail(path + ".kinds", "must be a list of ad kinds");
    // An empty list passes and gives a network that serves no kind. One unknown kind rejects the
    // whole network.
    for (std::size_t i = 0; i < kinds->size(); ++i) {
        const Json& k = kinds->at(i);
        AdKind kind{};
        if (!k.is_string() || !ParseKind(k.get<std::string>(), kind))
            Fail(path + ".kinds[" + std::to_string(i) + "]", "must be \"banner\", \"interstitial\" or \"rewarded\"");
        n.kinds.insert(kind);
    }
    return n;
}

}  // namespace

AdsConfig ParseAdsConfig(const Json& config) {
    AdsConfig out;
    // find is called only on an object. Anything else gets the end iterator and is turned away by
    // the next test before ads is dereferenced.
    auto ads = config.is_object() ? config.find("ads") : config.end();
    if (!config.is_object() || ads == config.end() || !ads->is_object()) {
        Log::Warning(std::string(kFile) + ": ads: section is missing; no ad networks");
        return out;
    }
    // An absent key keeps the default silently; a bad one keeps it and logs. 0 is refused and 600
    // accepted.
    if (auto secs = ads->find("rewardedSeconds"); secs != ads->end()) {
        if (secs->is_number() && secs->get<double>() > 0 && secs->get<double>() <= 600) {
            out.rewardedSeconds = secs->get<float>();
        } else {
            Log::Error(std::string(kFile) + ": ads.rewardedSeconds: must be a number of seconds above 0; using " +
                       std::to_string(static_cast<int>(out.rewardedSeconds)));
        }
    }
    // Here 0 is valid and lets an interstitial be closed at once.
    if (auto secs = ads->find("closeAfterSeconds"); secs != ads->end()) {
        if (secs->is_number() && secs->get<double>() >= 0 && secs->get<double>() <= 60) {
            out.closeAfterSeconds = secs->get<float>();
        } else {
            Log::Error(std::string(kFile) + ": ads.closeAfterSeconds: must be a number of seconds from 0 to 60; using " +
                       std::to_string(static_cast<int>(out.closeAfterSeconds)));
        }
    }
    auto networks = ads->find("networks");
    if (networks == ads->end() || !networks->is_array()) {
        Log::Error(std::string(kFile) + ": ads.networks: must be a list of networks");
        // The durations read above are kept even without a network list.
        return out;
    }
    for (std::size_t i = 0; i < networks->size(); ++i) {
        const std::string path = "ads.networks[" + std::to_string(i) + "]";
        try {
            NetworkConfig n = ParseNetwork(networks->at(i), path);
            // Compares with accepted networks only: the first good entry with an id wins, and an
            // earlier rejected one does not block it.
            for (const auto& seen : out.networks) {
                if (seen.id == n.id) Fail(path + ".id", "\"" + n.id + "\" is listed twice");
            }
            out.networks.push_back(std::move(n));
        } catch (const BadEntry& e) {
            // The loop goes on with the next entry.
            Log::Error(std::string(e.what()) + "; network left out");
        }
    }
    return out;
}

AdsConfig LoadAdsConfig(const Assets* assets) {
    // No assets at all is treated like a missing file.
    std::optional<std::string> text = assets ? assets->ReadText(kFile) : std::nullopt;
    if (!text) {
        Log::Warning(std::string(kFile) + ": file is missing; no ad networks");
        return {};
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    Json config = Json::parse(*text, nullptr, false);
    if (config.is_discarded()) {
        Log::Error(std::string(kFile) + ": $: not valid JSON; no ad networks");
        return {};
    }
    return ParseAdsConfig(config);
}

}  // namespace tw::ads
