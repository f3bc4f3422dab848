#include "engine/render/ui/UiRenderer.h"

namespace tw::render {

struct UiRenderer::Impl {};

UiRenderer::UiRenderer(tw::Engine&, std::filesystem::path) : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;
void UiRenderer::Draw(int, int) {}

}  // namespace tw::render
