/*
 * Keeps one waiting or loaded request for each full-screen kind a network serves, and answers
 * which network can show an ad. Start sets the first deadlines, Tick turns due requests into
 * loaded ads, Available and Pick read them, and Consume puts a used one back to waiting. Before
 * Start nothing is available, even when forced. Advertisers hands out handles that hold the
 * mediation weakly, so the object must be owned by a shared_ptr.
 */
#include "kits/ads/Mediation.h"

namespace tw::ads {

namespace {

// Answers for one network while the package lives, false afterwards.
class Handle final : public NetworkHandle {
public:
    Handle(std::weak_ptr<const Mediation> mediation, std::size_t index)
        : mediation_(std::move(mediation)), index_(index) {}
    bool IsInterstitialAvailable() const override { return Ask(AdKind::Interstitial); }
    bool IsRewardedVideoAvailable() const override { return Ask(AdKind::Rewarded); }

private:
    bool Ask(AdKind kind) const {
        auto m = mediation_.lock();
        return m && index_ < m->size() && m->Available(index_, kind);
    }
    std::weak_ptr<const Mediation> mediation_;
    std::size_t index_;
};

}  // namespace

std::vector<Mediation::Network> Mediation::ToNetworks(std::vector<NetworkConfig> configs) {
    std::vector<Network> out;
    for (auto& c : configs) {
        Network n{std::move(c), {}};
        // Banners get no request because they need no loading: Available is false for them, and
        // callers ask Serves instead.
        for (AdKind kind : n.config.kinds) {
            if (kind != AdKind::Banner) n.requests[kind] = Request{};
        }
        out.push_back(std::move(n));
    }
    return out;
}

void Mediation::Start(double now) {
    if (started_) return;
    started_ = true;
    for (auto& n : networks_) {
        for (auto& [kind, r] : n.requests) r = Request{false, now + n.config.loadDelay};
    }
}

void Mediation::Tick(double now, Random& random) {
    if (!started_) return;
    for (auto& n : networks_) {
        for (auto& [kind, r] : n.requests) {
            // A loaded ad waits here until it is consumed. With a delay of 2 s, a request tried at
            // 10 s without fill is tried again at 12 s.
            if (r.loaded || now < r.readyAt) continue;
            // Without fill the network simply asks again.
            if (random.Value() < n.config.fillRate) r.loaded = true;
            else r.readyAt = now + n.config.loadDelay;
        }
    }
}

std::optional<std::size_t> Mediation::Find(std::string_view id) const {
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        if (networks_[i].config.id == id) return i;
    }
    return std::nullopt;
}

bool Mediation::Available(std::size_t index, AdKind kind) const {
    const Network& n = networks_.at(index);
    auto r = n.requests.find(kind);
    if (!started_ || r == n.requests.end()) return false;
    // A forced answer beats the loaded flag both ways, but only for a kind the network serves. An
    // entry holding an empty optional falls through to the network's own state.
    if (auto f = forced_.find(kind); f != forced_.end() && f->second) return *f->second;
    return r->second.loaded;
}

std::optional<std::size_t> Mediation::Pick(AdKind kind) const {
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        if (Available(i, kind)) return i;
    }
    return std::nullopt;
}

void Mediation::Consume(std::size_t index, AdKind kind, double now) {
    Network& n = networks_.at(index);
    auto r = n.requests.find(kind);
    if (r == n.requests.end()) return;
    r->second = Request{false, now + n.config.loadDelay};
}

std::vector<Advertiser> Mediation::Advertisers(AdKind kind) const {
    std::vector<Advertiser> out;
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        if (!Serves(i, kind)) continue;
        out.push_back({networks_[i].config.id, std::make_shared<Handle>(weak_from_this(), i)});
    }
    return out;
}

}  // namespace tw::ads
