#pragma once
// Placeholder for the UI pass until the widget renderer lands: same shape,
// draws nothing.
#include <filesystem>

namespace tw {
class Engine;
}

namespace tw::render {

class UiRenderer {
public:
    UiRenderer(tw::Engine&, std::filesystem::path) {}
    void Draw(int, int) {}
};

}  // namespace tw::render
