#pragma once
// A game on file: `--record FILE` writes what the logic consumed, step by
// step (input calls, the real time each step read, the window's size),
// after a header naming the build, the content, the seed, the scene asked
// for and the starting store; it ends with the digest of the store and the
// scene. `--replay FILE` feeds the same at the same steps and prints the
// digest it reached beside the recorded one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tw {

struct RecordHeader {
    std::string build;    // a digest of the running program
    std::string content;  // a digest of the assets folder
    std::uint64_t seed = 1;
    std::string scene;    // --scene, or empty
    std::vector<PrefEntry> store;
};

std::string BuildIdentity();
std::string ContentDigest(const std::filesystem::path& assetsDir);
// "store <hex> scene <hex>": the stored settings, and every object's name,
// active flag, local pose and components (type and enabled) in tree order.
std::string StateDigest(Engine& engine);

// Writes the record while it lives; the end line and the digest go out
// when it is destroyed (before the engine).
class GameRecorder {
public:
    GameRecorder(Engine& engine, std::ostream& out, const RecordHeader& header);
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

private:
    Engine& engine_;
    std::ostream& out_;
    int hook_ = 0;
    float width_ = 0, height_ = 0;
};

// Reads the header; an error names what is wrong with the file.
std::optional<RecordHeader> ReadRecordHeader(std::istream& in, std::string& error);

// Plays the rest of the file on `engine`; `resize` sets the window's size.
// Prints "replay: digest ..." and, when they differ, the recorded one;
// 0 when they match.
int ReplayRecord(Engine& engine, std::istream& in, const std::function<void(int, int)>& resize, std::ostream& out,
                 std::ostream& err);

}  // namespace tw
