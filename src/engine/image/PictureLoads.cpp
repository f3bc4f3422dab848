// Pictures decoded in the background and registered on a later frame.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/Background.h"
#include "platform/Engine.h"
#include "platform/Images.h"
#include "platform/Pictures.h"

namespace tw::Images {

namespace {

// Stands in for the bytes themselves, so shown pictures and refusals can be recognised without
// keeping their data. Two inputs count as the same when hash and length both agree.
struct Content {
    std::size_t hash = 0;
    std::size_t size = 0;
    bool operator<(const Content& o) const { return hash != o.hash ? hash < o.hash : size < o.size; }
    bool operator==(const Content& o) const = default;
};

Content Identify(std::string_view bytes) { return {std::hash<std::string_view>{}(bytes), bytes.size()}; }

// Bytes refused in this run, by content: read and written by the workers.
struct Refusals {
    std::mutex mutex;
    std::map<Content, std::string> reasons;
};

struct Loads {
    struct Shown {
        Content content;
        std::uint64_t version = 0;  // the picture's, when these bytes were registered
    };
    std::map<std::string, Shown, std::less<>> shown;
    std::map<std::string, std::uint64_t, std::less<>> latest;  // name -> the load that counts
    std::uint64_t nextLoad = 1;
    // Shared so that a worker's copy keeps the refusals alive however long its job lasts.
    std::shared_ptr<Refusals> refusals = std::make_shared<Refusals>();
};

// Filled by the work and read by the hand-back, which share it by pointer; it has no lock, so the
// hand-back must run after the work is over.
struct Outcome {
    std::optional<Content> unchangedFrom;  // what `name` shows now, if still so
    Content content;
    bool unchanged = false;
    std::optional<Decoded> picture;
    std::string refusal;
};

}  // namespace

void LoadPictureInBackground(Engine& engine, std::string name, std::string bytes,
                             std::function<void(const std::string& refusal)> done) {
    auto& loads = engine.Slot<Loads>();
    const std::uint64_t load = loads.nextLoad++;
    loads.latest[name] = load;
    auto outcome = std::make_shared<Outcome>();
    if (auto it = loads.shown.find(name); it != loads.shown.end()) {
        const auto picture = Pictures::Of(engine).Find(name);
        // A different version means the name was given other pixels since, so the remembered
        // content no longer tells what is shown.
        if (picture && picture->version == it->second.version) outcome->unchangedFrom = it->second.content;
    }
    auto work = [outcome, refusals = loads.refusals, data = std::move(bytes)] {
        outcome->content = Identify(data);
        // An empty unchangedFrom equals no content, so a name with nothing known to be shown goes
        // on to be decoded.
        if (outcome->unchangedFrom == outcome->content) {
            outcome->unchanged = true;
            return;
        }
        {
            // Held for the lookup only, so decoding does not block other workers. Two loads of the
            // same bad bytes may then both decode, and emplace keeps the first reason.
            std::lock_guard lock(refusals->mutex);
            if (auto it = refusals->reasons.find(outcome->content); it != refusals->reasons.end()) {
                outcome->refusal = it->second;
                return;
            }
        }
        // Only an ImageError is remembered against the bytes; another exception leaves the work
        // unrecorded, so the same bytes can be tried again.
        try {
            outcome->picture = Decode(data);
        } catch (const ImageError& e) {
            outcome->refusal = e.what();
            std::lock_guard lock(refusals->mutex);
            refusals->reasons.emplace(outcome->content, outcome->refusal);
        }
    };
    auto handBack = [&engine, outcome, load, name, done = std::move(done)](std::exception_ptr thrown) {
        auto& state = engine.Slot<Loads>();
        auto latest = state.latest.find(name);
        // With loads 1 and 2 for one name, load 1 stops here whether 2 is still pending (the entry
        // says 2) or already finished (the entry is gone). Its done is not called.
        if (latest == state.latest.end() || latest->second != load) return;  // superseded
        state.latest.erase(latest);
        std::string refusal = outcome->refusal;
        if (thrown) {
            try {
                std::rethrow_exception(thrown);
            } catch (const std::exception& e) {
                refusal = std::string("picture refused: cannot decode (") + e.what() + ")";
            } catch (...) {
                refusal = "picture refused: cannot decode";
            }
        } else if (outcome->picture) {
            Decoded& d = *outcome->picture;
            auto& pictures = Pictures::Of(engine);
            if (pictures.Set(engine, name, d.width, d.height, std::move(d.rgba))) {
                // Read after Set, so the version is that of these pixels and a later load of the
                // same bytes can skip decoding.
                state.shown[name] = {outcome->content, pictures.Find(name)->version};
            } else {
                refusal = "picture refused: " + name;
            }
        } else if (!outcome->unchanged && refusal.empty()) {
            refusal = "picture refused: nothing decoded";
        }
        // An empty refusal means success, which includes bytes that were already shown.
        done(refusal);
    };
    Background::Run(engine, std::move(work), std::move(handBack));
}

}  // namespace tw::Images
