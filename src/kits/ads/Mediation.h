#pragma once
// The networks in mediation order and their loaded ads. A network asks for
// an ad of each kind it serves once the package starts; the request fills
// after its load delay with its fill rate, or is asked again. A shown ad is
// consumed and the next request starts at once.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "kits/ads/AdsConfig.h"
#include "platform/Random.h"

namespace tw::ads {

class Mediation : public std::enable_shared_from_this<Mediation> {
public:
    explicit Mediation(std::vector<NetworkConfig> networks) : networks_(ToNetworks(std::move(networks))) {}

    void Start(double now);
    bool started() const { return started_; }
    // Fills the requests whose delay has passed.
    void Tick(double now, Random& random);

    std::size_t size() const { return networks_.size(); }
    const NetworkConfig& config(std::size_t index) const { return networks_.at(index).config; }
    std::optional<std::size_t> Find(std::string_view id) const;
    bool Serves(std::size_t index, AdKind kind) const { return networks_.at(index).config.kinds.count(kind) > 0; }

    bool Available(std::size_t index, AdKind kind) const;
    bool AnyAvailable(AdKind kind) const { return Pick(kind).has_value(); }
    // The ordinary choice: the first network, in mediation order, with one.
    std::optional<std::size_t> Pick(AdKind kind) const;
    // Takes the loaded ad; the network asks for the next one.
    void Consume(std::size_t index, AdKind kind, double now);

    // A forced answer for every network's availability of `kind`, or the
    // networks' own when empty. Forcing never starts the package.
    void ForceFill(AdKind kind, std::optional<bool> on) { forced_[kind] = on; }

    std::vector<Advertiser> Advertisers(AdKind kind) const;

private:
    struct Request {
        bool loaded = false;
        double readyAt = 0;
    };
    struct Network {
        NetworkConfig config;
        std::map<AdKind, Request> requests;  // one per kind it serves
    };
    static std::vector<Network> ToNetworks(std::vector<NetworkConfig> configs);

    std::vector<Network> networks_;
    std::map<AdKind, std::optional<bool>> forced_;
    bool started_ = false;
};

}  // namespace tw::ads
