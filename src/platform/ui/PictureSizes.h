#pragma once
// Sizes of the pictures known to this run, by picture name, as an image's
// native size lays them out: content registers its shipped art, the
// promotion cache what it decodes. Usually the pixel size; a picture drawn
// at twice its pixels for sharpness registers its layout size. Kept per
// engine.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/Vec2.h"

namespace tw::ui {

class PictureSizes {
public:
    static PictureSizes& Of(Engine& engine) { return engine.Slot<PictureSizes>(); }

    // A size that is not positive forgets the picture instead.
    void Set(std::string_view name, int width, int height) {
        if (width <= 0 || height <= 0) {
            Forget(name);
            return;
        }
        sizes_.insert_or_assign(std::string(name), Vec2(static_cast<float>(width), static_cast<float>(height)));
    }
    void Forget(std::string_view name) {
        if (auto it = sizes_.find(name); it != sizes_.end()) sizes_.erase(it);
    }
    std::optional<Vec2> Find(std::string_view name) const {
        auto it = sizes_.find(name);
        if (it == sizes_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, Vec2, std::less<>> sizes_;
};

}  // namespace tw::ui
