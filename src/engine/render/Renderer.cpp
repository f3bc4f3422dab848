#include "engine/render/Renderer.h"

#include "engine/render/ui/UiRenderer.h"

namespace tw::render {

class RendererImpl {
public:
    RendererImpl(tw::Engine& engine, std::filesystem::path assetsDir) : ui(engine, std::move(assetsDir)) {}
    UiRenderer ui;
};

Renderer::Renderer(tw::Engine& engine, std::filesystem::path assetsDir)
    : impl_(std::make_unique<RendererImpl>(engine, std::move(assetsDir))) {}
Renderer::~Renderer() = default;

void Renderer::Draw(int drawableWidth, int drawableHeight) { impl_->ui.Draw(drawableWidth, drawableHeight); }

}  // namespace tw::render
