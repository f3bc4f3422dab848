/*
 * Writes a running game to a text record and plays such a record back. GameRecorder puts out the
 * header, then lines that each start with a step number, coming from the input tape's sink and
 * from a frame hook, and closes with the end step and a state digest. ReadRecordHeader stops just
 * past the "steps" line, so ReplayRecord has to be given the same stream afterwards. Replay feeds
 * each line back through Apply and succeeds only if StateDigest gives the recorded text again, so
 * whatever goes into that digest must not depend on iteration order.
 */
#include "engine/app/GameRecord.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/backend/InputState.h"
#include "engine/core/InputTape.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/AppFacts.h"

namespace tw {
namespace {

// ReadRecordHeader compares the whole first line with this, so changing the number makes it refuse
// records written with the old one.
constexpr const char* kMagic = "tarnwick-record 1";

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    void Field(std::string_view s) {
        Add(s);
        // The zero byte ends the field: without it "ab" then "c" would hash the same as "a" then
        // "bc".
        Add(std::string_view("\0", 1));
    }
    std::string Hex() const {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

bool AddFile(Fnv& f, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // The last read usually comes up short and sets the fail bit; gcount still gives the bytes
        // that arrived, so they are hashed before the loop ends.
        f.Add(std::string_view(buf.data(), static_cast<std::size_t>(in.gcount())));
    }
    return true;
}

// Seventeen significant digits are enough for std::stod to give back the same double, so replay
// feeds the very time that was recorded.
std::string Exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// "-" stands for the empty string, which would otherwise vanish when Words splits the line. Each
// two digits make one byte, so "4142" gives "AB"; a pair that does not start as a number makes
// stoi throw, which both readers catch.
std::string Unhex(std::string_view hex) {
    if (hex == "-") return {};
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// One format serves the header and the store digest, and ReadRecordHeader parses it as exactly
// four words. A change here must be matched there.
std::string EntryLine(const PrefEntry& e) {
    switch (e.kind) {
        case PrefKind::Int: return "pref int " + TapeHex(e.key) + " " + std::to_string(e.intValue);
        case PrefKind::Float: return "pref float " + TapeHex(e.key) + " " + TapeNum(e.floatValue);
        case PrefKind::Text: return "pref text " + TapeHex(e.key) + " " + TapeHex(e.textValue);
    }
    return {};
}

void DigestObject(Fnv& f, const GameObject& o) {
    f.Field(o.name());
    f.Field(o.activeSelf() ? "1" : "0");
    const Transform& t = o.transform();
    const Vec3 p = t.localPosition, s = t.localScale;
    const Quat q = t.localRotation;
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) f.Field(TapeNum(v));
    for (const auto& c : o.components()) {
        // A component already marked destroyed may still be in the list; it does not count as
        // state.
        if (c->destroyed()) continue;
        f.Field(c->TypeName());
        f.Field(c->enabled() ? "1" : "0");
    }
    // The braces put the tree's shape into the hash: a parent with one child differs from two
    // siblings of the same names.
    f.Field("{");
    for (const auto& child : o.children()) DigestObject(f, *child);
    f.Field("}");
}

// One recorded line into the engine: false when it is not one we write.
bool Apply(Engine& engine, const std::vector<std::string>& w, const std::function<void(int, int)>& resize) {
    using backend::InputCode;
    auto& input = backend::InputState::Of(engine);
    auto& pointer = ui::PointerDispatcher::Of(engine);
    // Word 0 is the step and word 1 the kind, so arguments start at 2. A line that is too short
    // makes at() throw, which ReplayRecord reports just like a false return.
    auto f = [&](std::size_t i) { return std::stof(w.at(i)); };
    auto n = [&](std::size_t i) { return std::stoi(w.at(i)); };
    const std::string& kind = w.at(1);
    if (kind == "time") {
        engine.FeedRealtime(std::stod(w.at(2)));
    } else if (kind == "window") {
        if (resize) resize(n(2), n(3));
    } else if (kind == "feed") {
        const int device = n(2);
        // The range is checked before the cast, so a damaged line cannot produce a device value
        // outside the three accepted here.
        if (device < 0 || device > 2) return false;
        input.Feed({static_cast<InputCode::Device>(device), n(3)}, n(4) != 0);
    } else if (kind == "motion") {
        input.MouseMotion(f(2), f(3));
    } else if (kind == "touchlook") {
        input.TouchLook(f(2), f(3));
    } else if (kind == "axis") {
        input.SetPadAxis(n(2), f(3));
    } else if (kind == "pad") {
        input.SetGamepadConnected(n(2) != 0);
    } else if (kind == "focus") {
        input.SetFocused(n(2) != 0);
    } else if (kind == "release") {
        input.ReleaseAll();
    } else if (kind == "wheel") {
        input.AddWheel(f(2));
    } else if (kind == "text") {
        input.AddText(Unhex(w.at(2)));
    } else if (kind == "device") {
        const int d = n(2);
        if (d < 0 || d > static_cast<int>(InputDevice::Gamepad)) return false;
        input.NoteDevice(static_cast<InputDevice>(d));
    } else if (kind == "move") {
        pointer.Move(f(2), f(3), f(4), f(5));
    } else if (kind == "button") {
        pointer.Button(n(2), n(3) != 0);
    } else if (kind == "uiwheel") {
        pointer.Wheel(f(2));
    } else if (kind == "finger") {
        const std::string& phase = w.at(2);
        const long id = std::stol(w.at(3));
        if (phase == "down") {
            pointer.FingerDown(id, f(4), f(5), f(6), f(7));
        } else if (phase == "fmove") {
            pointer.FingerMove(id, f(4), f(5), f(6), f(7));
        } else if (phase == "up") {
            pointer.FingerUp(id, f(4), f(5), f(6), f(7));
        } else {
            return false;
        }
    } else if (kind == "cancelfingers") {
        pointer.CancelFingers();
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

}  // namespace

std::string BuildIdentity() {
    Fnv f;
    // On Linux this path leads to the running program's own file, so a rebuilt program with
    // different bytes gets a different identity.
    if (!AddFile(f, "/proc/self/exe")) return "unknown";
    return f.Hex();
}

std::string ContentDigest(const std::filesystem::path& assetsDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the digest depend on the files alone.
    std::sort(files.begin(), files.end());
    Fnv f;
    for (const auto& file : files) {
        // Hashing the path relative to the folder means moving the whole folder keeps the digest,
        // while renaming a file inside it changes it.
        f.Field(std::filesystem::relative(file, assetsDir, ec).generic_string());
        AddFile(f, file);
    }
    return f.Hex();
}

std::string StateDigest(Engine& engine) {
    Fnv store;
    auto entries = engine.prefs().All();
    // Sorted by key, so two stores with the same entries agree whatever order All() lists them in.
    std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    for (const auto& e : entries) store.Field(EntryLine(e));
    Fnv scene;
    scene.Field(engine.activeSceneName());
    for (const auto& root : engine.Roots()) DigestObject(scene, *root);
    return "store " + store.Hex() + " scene " + scene.Hex();
}

GameRecorder::GameRecorder(Engine& engine, std::ostream& out, const RecordHeader& h) : engine_(engine), out_(out) {
    // The header goes out before the sink and the hook are installed, so no step line can come
    // ahead of it.
    out_ << kMagic << '\n'
         << "build " << h.build << '\n'
         << "content " << h.content << '\n'
         << "seed " << h.seed << '\n'
         << "scene " << (h.scene.empty() ? "-" : TapeHex(h.scene)) << '\n';
    for (const auto& e : h.store) out_ << EntryLine(e) << '\n';
    out_ << "steps\n";
    // The sink and the hook both capture this, which is why the recorder cannot be copied and the
    // destructor has to detach both.
    InputTape::Of(engine_).SetSink(
        [this](std::int64_t step, const std::string& line) { out_ << step << ' ' << line << '\n'; });
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] {
        const auto step = engine_.frameCount();
        out_ << step << " time " << Exact(engine_.realtimeSinceStartup()) << '\n';
        const auto size = AppFacts::Of(engine_).screenSize;
        // The stored size starts at 0 by 0, so the first frame with a real size writes a window
        // line; after that only a change does.
        if (size.x != width_ || size.y != height_) {
            width_ = size.x;
            height_ = size.y;
            out_ << step << " window " << static_cast<int>(width_) << ' ' << static_cast<int>(height_) << '\n';
        }
    });
}

GameRecorder::~GameRecorder() {
    // Detached first, so nothing can write a step line after the end line or call into a destroyed
    // recorder. The digest then needs the engine still alive.
    InputTape::Of(engine_).SetSink(nullptr);
    engine_.RemoveFrameHook(hook_);
    out_ << "end " << engine_.frameCount() << '\n' << "digest " << StateDigest(engine_) << '\n';
    out_.flush();
}

std::optional<RecordHeader> ReadRecordHeader(std::istream& in, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a Tarnwick record";
        return std::nullopt;
    }
    RecordHeader h;
    try {
        // The loop consumes the "steps" line itself, leaving the stream at the first recorded
        // step.
        while (std::getline(in, line) && line != "steps") {
            auto w = Words(line);
            if (w.size() < 2) throw std::invalid_argument(line);
            if (w[0] == "build") {
                h.build = w[1];
            } else if (w[0] == "content") {
                h.content = w[1];
            } else if (w[0] == "seed") {
                h.seed = std::stoull(w[1]);
            } else if (w[0] == "scene") {
                h.scene = Unhex(w[1]);
            } else if (w[0] == "pref" && w.size() == 4) {
                const std::string key = Unhex(w[2]);
                if (w[1] == "int") h.store.push_back(PrefEntry::Int(key, std::stoi(w[3])));
                else if (w[1] == "float") h.store.push_back(PrefEntry::Float(key, std::stof(w[3])));
                else if (w[1] == "text") h.store.push_back(PrefEntry::Text(key, Unhex(w[3])));
                else throw std::invalid_argument(line);
            } else {
                throw std::invalid_argument(line);
            }
        }
    } catch (const std::exception&) {
        error = "the record's header is damaged at \"" + line.substr(0, 60) + "\"";
        return std::nullopt;
    }
    // The line differs from "steps" here only when the file ran out before the header was
    // finished.
    if (line != "steps" || h.build.empty() || h.content.empty()) {
        error = "the record's header is incomplete";
        return std::nullopt;
    }
    return h;
}

int ReplayRecord(Engine& engine, std::istream& in, const std::function<void(int, int)>& resize, std::ostream& out,
                 std::ostream& err) {
    std::string line, recorded;
    // Stays negative until an end line is read, which marks a record that was cut off.
    std::int64_t end = -1;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto w = Words(line);
        if (w.empty()) continue;
        try {
            if (w[0] == "end" && w.size() == 2) {
                end = std::stoll(w[1]);
                continue;
            }
            if (w[0] == "digest") {
                // Skips the seven characters of "digest " and keeps the rest with its spaces, to
                // compare with StateDigest as a whole. A bare "digest" makes substr throw and is
                // reported as a bad line.
                recorded = line.substr(7);
                continue;
            }
            if (w.size() < 2) throw std::invalid_argument(line);
            // With frameCount at 2, a line for step 5 runs two frames, to 4, and is then applied.
            // Further lines for step 5 run none, so they all land ahead of the same frame.
            const std::int64_t step = std::stoll(w[0]);
            // What step N consumed goes in just before it runs.
            while (engine.frameCount() + 1 < step) engine.Step();
            if (!Apply(engine, w, resize)) throw std::invalid_argument(line);
        } catch (const std::exception&) {
            err << "tarnwick: replay: line " << number << " of the record is not one it writes\n";
            return 1;
        }
    }
    if (end < 0) {
        err << "tarnwick: replay: the record has no end (the recorded game did not finish writing it)\n";
        return 1;
    }
    while (engine.frameCount() < end) engine.Step();
    // Taken only after the frames up to the end step have run, including those that follow the
    // last input line.
    const std::string digest = StateDigest(engine);
    out << "replay: digest " << digest << '\n';
    if (digest != recorded) {
        out << "replay: the recorded game ended at digest " << recorded << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tw
