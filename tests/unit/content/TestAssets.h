#pragma once
// Assets for the content tests: the shipped folder on disk, or files held
// in memory so a test can break one of them.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Assets.h"

class FolderAssets final : public tw::Assets {
public:
    explicit FolderAssets(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> ReadText(std::string_view name) const override {
        std::ifstream in(root_ / std::filesystem::path(name), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path root_;
};

class MemoryAssets final : public tw::Assets {
public:
    std::map<std::string, std::string, std::less<>> files;

    std::optional<std::string> ReadText(std::string_view name) const override {
        auto it = files.find(name);
        if (it == files.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

// The scenes of the build that story records may name.
inline std::set<std::string> GameSceneNames() {
    std::set<std::string> names{"Loading", "Menu", "Training"};
    for (int story = 1; story <= 5; ++story) {
        names.insert("Story" + std::to_string(story));
        names.insert("Story" + std::to_string(story) + "Cut");
    }
    return names;
}
