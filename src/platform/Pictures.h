#pragma once
// The pixels of the pictures known to this run, by picture name: generated
// art, decoded downloads. The renderer draws a Sprite from here; a name with
// no pixels draws as a plain rectangle of the image's colour. Kept per engine.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PictureSizes.h"

namespace tw {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    std::uint64_t version = 0;       // bumped on every Set, so a renderer re-uploads
};

class Pictures {
public:
    static Pictures& Of(Engine& engine) { return engine.Slot<Pictures>(); }

    // Stores (or replaces) a picture and its size for layout. Pixels whose
    // count does not match the size are refused (returns false).
    bool Set(Engine& engine, std::string_view name, int width, int height, std::vector<std::uint8_t> rgba) {
        if (width <= 0 || height <= 0 ||
            rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
            return false;
        }
        auto pic = std::make_shared<Picture>();
        pic->width = width;
        pic->height = height;
        pic->rgba = std::move(rgba);
        pic->version = ++versions_;
        pictures_.insert_or_assign(std::string(name), std::move(pic));
        ui::PictureSizes::Of(engine).Set(name, width, height);
        return true;
    }
    void Forget(Engine& engine, std::string_view name) {
        if (auto it = pictures_.find(name); it != pictures_.end()) pictures_.erase(it);
        ui::PictureSizes::Of(engine).Forget(name);
    }
    // Null when the name has no pixels.
    std::shared_ptr<const Picture> Find(std::string_view name) const {
        auto it = pictures_.find(name);
        return it == pictures_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    std::uint64_t versions_ = 0;
};

}  // namespace tw
