#pragma once
// Assets read from a folder on disk. Names are relative and may not climb
// out of the folder.
#include <filesystem>

#include "platform/Assets.h"

namespace tw {

class FileAssets final : public Assets {
public:
    explicit FileAssets(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> ReadText(std::string_view name) const override;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace tw
