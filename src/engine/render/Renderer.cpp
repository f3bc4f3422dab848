#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Meshes.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Shaders.h"
#include "engine/render/ViewModel.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/ui/UiRenderer.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Visual.h"
#include "platform/player/Grenade.h"
#include "platform/player/WeaponManager.h"

namespace tw::render {
namespace {

constexpr int kShapeCount = 4;
constexpr int kShadowMapSize = 1024;
constexpr float kLowRenderScale = 0.75f;
constexpr float kLowFogScale = 0.6f;
constexpr float kShadowReach = 70.0f;  // metres around the view the sun's shadows cover

Vec3 Sq(const Vec3& c) { return {c.x * c.x, c.y * c.y, c.z * c.z}; }

struct ShapeMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    GLsizei count = 0;
};

struct Batch {
    Shape shape;
    Material material;
    std::size_t first;
    std::size_t count;
};

}  // namespace

class RendererImpl {
public:
    RendererImpl(tw::Engine& engine, std::filesystem::path assetsDir) : engine_(engine), ui_(engine, std::move(assetsDir)) {
        try {
            world_ = gl::Program("world", shaders::kWorldVertex, shaders::kWorldFragment);
            depth_ = gl::Program("shadow", shaders::kDepthVertex, shaders::kDepthFragment);
            sky_ = gl::Program("sky", shaders::kScreenVertex, shaders::kSkyFragment);
            particles_ = gl::Program("particles", shaders::kParticleVertex, shaders::kParticleFragment);
            fxaa_ = gl::Program("fxaa", shaders::kScreenVertex, shaders::kFxaaFragment);
            scope_ = gl::Program("scope", shaders::kScreenVertex, shaders::kScopeFragment);
        } catch (const gl::GlError& e) {
            Log::Error(std::string("renderer: ") + e.what());
            broken_ = true;
            return;
        }
        instances_ = gl::MakeBuffer();
        for (int s = 0; s < kShapeCount; ++s) {
            ShapeMesh& m = meshes_[static_cast<std::size_t>(s)];
            const std::vector<float> data = BuildShape(static_cast<Shape>(s));
            m.vao = gl::MakeVertexArray();
            m.vertices = gl::MakeBuffer();
            m.count = static_cast<GLsizei>(data.size() / 6);
            glBindVertexArray(m.vao.id());
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
            glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
            for (GLuint a = 2; a <= 6; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
        screenVao_ = gl::MakeVertexArray();
        particleVao_ = gl::MakeVertexArray();
        particleBuffer_ = gl::MakeBuffer();
        glBindVertexArray(particleVao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(24));
        glBindVertexArray(0);
        gl::CheckErrors("renderer set-up");
    }

    void Draw(int width, int height);

private:
    void Collect(const GameObject& object, const Affine& parent);
    void DrawBatches(const std::vector<Batch>& batches, bool shadowPass);
    std::vector<Batch> Upload(std::vector<const DrawItem*>& items, std::size_t baseOffset, bool byMaterial);
    void SetWorldUniforms(const Mat4& viewProj, const Vec3& eye, bool shadows, float fogDistance);
    void DrawSky(const Mat4& viewProj, float fogDistance);
    void DrawParticles(const Mat4& viewProj, const Vec3& eye, const Quat& rot);
    void DrawScope(int width, int height);

    tw::Engine& engine_;
    UiRenderer ui_;
    bool broken_ = false;
    gl::Program world_, depth_, sky_, particles_, fxaa_, scope_;
    std::array<ShapeMesh, kShapeCount> meshes_;
    gl::Buffer instances_;
    gl::VertexArray screenVao_, particleVao_;
    gl::Buffer particleBuffer_;
    gl::RenderTarget scene_, shadowMap_;

    // This frame's gathering.
    std::vector<DrawItem> items_;
    std::vector<Vec3> grenades_;
    const SceneLighting* lighting_ = nullptr;
    std::vector<InstanceData> upload_;

    SceneLighting fallbackLighting_;
    Mat4 lightViewProj_;
    ViewModel viewModel_;
    Particles effects_;
    std::optional<double> lastTime_;
    bool scoped_ = false;
};

void RendererImpl::Collect(const GameObject& object, const Affine& parent) {
    if (!object.activeSelf()) return;
    const Transform& t = object.transform();
    const Affine world = parent * Affine::Compose(t.localPosition, t.localRotation, t.localScale);
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (const auto* v = dynamic_cast<const MeshVisual*>(c.get())) {
            const Affine model = world * Affine::Compose(v->center, Quat::Identity(), v->size);
            const float seed = static_cast<float>(v->id() % 97) * 0.137f;
            items_.push_back(MakeItem(model, v->color, v->shape, v->material, v->castsShadow, seed));
        } else if (!lighting_ && dynamic_cast<const SceneLighting*>(c.get())) {
            lighting_ = static_cast<const SceneLighting*>(c.get());
        } else if (dynamic_cast<const Grenade*>(c.get())) {
            grenades_.push_back(world.Column(3));
        }
    }
    for (const auto& child : object.children()) Collect(*child, world);
}

std::vector<Batch> RendererImpl::Upload(std::vector<const DrawItem*>& items, std::size_t baseOffset, bool byMaterial) {
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (a->shape != b->shape) return a->shape < b->shape;
        return byMaterial && a->material < b->material;
    });
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = *items[i];
        if (batches.empty() || batches.back().shape != it.shape || (byMaterial && batches.back().material != it.material)) {
            batches.push_back({it.shape, it.material, baseOffset + i, 0});
        }
        ++batches.back().count;
        upload_.push_back(it.data);
    }
    return batches;
}

void RendererImpl::DrawBatches(const std::vector<Batch>& batches, bool shadowPass) {
    for (const Batch& b : batches) {
        const ShapeMesh& m = meshes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(m.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        const std::size_t base = b.first * sizeof(InstanceData);
        for (GLuint a = 0; a < 5; ++a) {
            const std::size_t offsets[5] = {0, 16, 32, 48, 64};
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + offsets[a]));
        }
        if (!shadowPass) {
            glUniform1i(world_.Uniform("uMaterial"), static_cast<GLint>(b.material));
            const bool flat = b.material == Material::Ground || b.material == Material::Water || b.material == Material::Glow;
            glUniform1i(world_.Uniform("uContactShade"), flat ? 0 : 1);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(b.count));
    }
}

void RendererImpl::SetWorldUniforms(const Mat4& viewProj, const Vec3& eye, bool shadows, float fogDistance) {
    const SceneLighting& l = *lighting_;
    world_.Use();
    glUniformMatrix4fv(world_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
    glUniformMatrix4fv(world_.Uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
    glUniform3f(world_.Uniform("uEye"), eye.x, eye.y, eye.z);
    const Vec3 sun = l.sunDirection.Normalized();
    glUniform3f(world_.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    const Vec3 sc = Sq(l.sunColor) * l.sunIntensity;
    glUniform3f(world_.Uniform("uSunColor"), sc.x, sc.y, sc.z);
    const Vec3 sky = Sq(l.skyZenith * 0.5f + l.skyHorizon * 0.5f) * l.ambientIntensity;
    glUniform3f(world_.Uniform("uSkyColor"), sky.x, sky.y, sky.z);
    const Vec3 ga = Sq(l.groundAmbient) * l.ambientIntensity;
    glUniform3f(world_.Uniform("uGroundAmbient"), ga.x, ga.y, ga.z);
    const Vec3 fc = Sq(l.fogColor);
    glUniform3f(world_.Uniform("uFogColor"), fc.x, fc.y, fc.z);
    glUniform1f(world_.Uniform("uFogDistance"), fogDistance);
    glUniform1f(world_.Uniform("uNight"), l.litWindows);
    glUniform1f(world_.Uniform("uExposure"), l.exposure);
    glUniform1i(world_.Uniform("uShadows"), shadows ? 1 : 0);
    glUniform1i(world_.Uniform("uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_.depthTexture() : 0);
}

void RendererImpl::DrawSky(const Mat4& viewProj, float) {
    const SceneLighting& l = *lighting_;
    sky_.Use();
    // The inverse of the view-projection, column by column through Gauss-Jordan.
    std::array<std::array<double, 8>, 4> a{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = viewProj.at(i, j);
        a[static_cast<std::size_t>(i)][static_cast<std::size_t>(4 + i)] = 1;
    }
    for (std::size_t c = 0; c < 4; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        const double d = a[c][c];
        if (std::fabs(d) < 1e-12) return;
        for (double& x : a[c]) x /= d;
        for (std::size_t r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (std::size_t k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Mat4 inv;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) inv.at(i, j) = static_cast<float>(a[static_cast<std::size_t>(i)][static_cast<std::size_t>(4 + j)]);
    glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, inv.data());
    const Vec3 z = Sq(l.skyZenith), h = Sq(l.skyHorizon), f = Sq(l.fogColor), s = Sq(l.sunColor) * l.sunIntensity;
    const Vec3 sun = l.sunDirection.Normalized();
    glUniform3f(sky_.Uniform("uZenith"), z.x, z.y, z.z);
    glUniform3f(sky_.Uniform("uHorizon"), h.x, h.y, h.z);
    glUniform3f(sky_.Uniform("uFogColor"), f.x, f.y, f.z);
    glUniform3f(sky_.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    glUniform3f(sky_.Uniform("uSunColor"), s.x, s.y, s.z);
    glUniform1f(sky_.Uniform("uNight"), l.stars ? 1.0f : 0.0f);
    glUniform1f(sky_.Uniform("uClouds"), l.cloudCover);
    glUniform1f(sky_.Uniform("uDepth"), 1.0f);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(screenVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void RendererImpl::DrawParticles(const Mat4& viewProj, const Vec3& eye, const Quat& rot) {
    std::vector<ParticleVertex> additive, blended;
    effects_.Build(eye, rot.Right(), rot.Up(), additive, blended);
    if (additive.empty() && blended.empty()) return;
    particles_.Use();
    glUniformMatrix4fv(particles_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
    glBindVertexArray(particleVao_.id());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    auto draw = [&](const std::vector<ParticleVertex>& v) {
        if (v.empty()) return;
        gl::StreamData(GL_ARRAY_BUFFER, particleBuffer_, v.data(), v.size() * sizeof(ParticleVertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(blended);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(additive);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void RendererImpl::DrawScope(int width, int height) {
    scope_.Use();
    const float t = static_cast<float>(engine_.realtimeSinceStartup());
    const float unit = static_cast<float>(std::min(width, height)) * 0.006f;
    glUniform2f(scope_.Uniform("uSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform2f(scope_.Uniform("uSway"), unit * std::sin(t * 0.9f), unit * 0.7f * std::sin(t * 1.45f + 1.0f));
    glUniform1f(scope_.Uniform("uDepth"), 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(screenVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

void RendererImpl::Draw(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (broken_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_.Draw(width, height);
        return;
    }
    const bool high = engine_.prefs().GetInt(kGraphicHighLowKey, kGraphicHighDefault) != 0;
    const double now = engine_.time();
    const float dt = lastTime_ ? static_cast<float>(std::clamp(now - *lastTime_, 0.0, 0.1)) : 0.0f;
    lastTime_ = now;

    Camera* camera = nullptr;
    std::vector<Camera*> cameras;
    for (const auto& root : engine_.Roots()) {
        root->GetComponentsInChildren<Camera>(cameras);
        for (Camera* c : cameras)
            if (c->isActiveAndEnabled()) { camera = c; break; }
        if (camera) break;
        cameras.clear();
    }

    const int sw = high ? width : std::max(1, static_cast<int>(std::lround(width * kLowRenderScale)));
    const int sh = high ? height : std::max(1, static_cast<int>(std::lround(height * kLowRenderScale)));
    if (!scene_.Ensure(sw, sh, true, true)) {
        broken_ = true;
        return;
    }
    scene_.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips +Z forward to GL's -Z, which mirrors the winding.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    items_.clear();
    grenades_.clear();
    lighting_ = nullptr;
    for (const auto& root : engine_.Roots()) Collect(*root, Affine{});
    if (!lighting_) lighting_ = &fallbackLighting_;

    WeaponManager* weapons = engine_.FindComponent<WeaponManager>();
    auto& queue = engine_.Slot<EffectQueue>();
    for (const EffectEvent& e : queue.events) {
        if (e.kind == EffectKind::Shot && e.byPlayer) viewModel_.OnShot();
        effects_.Spawn(e, viewModel_.muzzle());
    }
    queue.events.clear();
    if (dt > 0)
        for (const Vec3& g : grenades_) effects_.Trail(g);
    effects_.Step(dt);

    if (!camera) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        camera->aspect = static_cast<float>(width) / static_cast<float>(height);
        Vec3 eye, scale;
        Quat rot;
        camera->transform().GetWorldPose(eye, rot, scale);
        const float farClip = std::max(camera->nearClipPlane + 1.0f, camera->farClipPlane);
        const Mat4 proj = Perspective(camera->fieldOfView, camera->aspect, camera->nearClipPlane, farClip);
        const Mat4 viewProj = proj * LookFrom(eye, rot);
        const Frustum frustum = Frustum::FromViewProjection(viewProj);
        float fog = std::min(lighting_->fogDistance, farClip);
        if (!high) fog *= kLowFogScale;

        // The held weapon joins the list but draws in its own pass.
        const std::size_t worldCount = items_.size();
        if (weapons) viewModel_.Build(*weapons, Affine::Compose(eye, rot, {1, 1, 1}), dt, engine_.realtimeSinceStartup(), items_);
        scoped_ = weapons && weapons->scoped() && weapons->weaponCount() > 0 &&
                  weapons->weapon(weapons->currentWeaponIndex()).stats.isSniper();

        std::vector<const DrawItem*> visible, casters, held;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const DrawItem& it = items_[i];
            if (i >= worldCount) held.push_back(&it);
            else if (frustum.Touches(it.boundsCenter, it.boundsHalf)) visible.push_back(&it);
        }

        // The sun's view: an ortho box over the ground ahead of the eye,
        // snapped to whole texels so shadows do not crawl as the view turns.
        const Vec3 sunDir = lighting_->sunDirection.Normalized();
        const Quat sunRot = Quat::LookRotation(sunDir);
        Vec3 focus = eye + Vec3{rot.Forward().x, 0, rot.Forward().z}.Normalized() * (kShadowReach * 0.5f);
        const float texel = 2.0f * kShadowReach / kShadowMapSize;
        const Vec3 fr = sunRot.Right(), fu = sunRot.Up();
        const float fx = std::floor(Dot(focus, fr) / texel) * texel, fy = std::floor(Dot(focus, fu) / texel) * texel;
        focus = focus + fr * (fx - Dot(focus, fr)) + fu * (fy - Dot(focus, fu));
        const Mat4 lightView = LookFrom(focus - sunDir * 200.0f, sunRot);
        lightViewProj_ = Ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 400.0f) * lightView;
        if (high) {
            const Frustum lightFrustum = Frustum::FromViewProjection(lightViewProj_);
            for (std::size_t i = 0; i < worldCount; ++i) {
                const DrawItem& it = items_[i];
                if (it.castsShadow && it.material != Material::Ground && it.material != Material::Water &&
                    lightFrustum.Touches(it.boundsCenter, it.boundsHalf)) {
                    casters.push_back(&it);
                }
            }
        }

        upload_.clear();
        const std::vector<Batch> mainBatches = Upload(visible, 0, true);
        const std::vector<Batch> heldBatches = Upload(held, upload_.size(), true);
        const std::vector<Batch> shadowBatches = Upload(casters, upload_.size(), false);
        gl::StreamData(GL_ARRAY_BUFFER, instances_, upload_.data(), upload_.size() * sizeof(InstanceData));

        if (high) {
            shadowMap_.Ensure(kShadowMapSize, kShadowMapSize, false, true, true);
            shadowMap_.Bind();
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            depth_.Use();
            glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, lightViewProj_.data());
            DrawBatches(shadowBatches, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glEnable(GL_CULL_FACE);
            scene_.Bind();
        }

        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetWorldUniforms(viewProj, eye, high, fog);
        DrawBatches(mainBatches, false);
        DrawSky(viewProj, fog);
        DrawParticles(viewProj, eye, rot);
        if (!held.empty()) {
            glClear(GL_DEPTH_BUFFER_BIT);
            const Mat4 heldProj = Perspective(55.0f, camera->aspect, 0.02f, 10.0f) * LookFrom(eye, rot);
            SetWorldUniforms(heldProj, eye, high, fog);
            DrawBatches(heldBatches, false);
        }
    }

    // Onto the window: anti-aliased at full size, or scaled up from the
    // smaller frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    if (high) {
        fxaa_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene_.colorTexture());
        glUniform1i(fxaa_.Uniform("uFrame"), 0);
        glUniform2f(fxaa_.Uniform("uTexel"), 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh));
        glUniform1f(fxaa_.Uniform("uDepth"), 0.0f);
        glBindVertexArray(screenVao_.id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (camera && scoped_) DrawScope(width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    gl::CheckErrors("frame");
    ui_.Draw(width, height);
}

Renderer::Renderer(tw::Engine& engine, std::filesystem::path assetsDir)
    : impl_(std::make_unique<RendererImpl>(engine, std::move(assetsDir))) {}
Renderer::~Renderer() = default;

void Renderer::Draw(int drawableWidth, int drawableHeight) { impl_->Draw(drawableWidth, drawableHeight); }

}  // namespace tw::render
