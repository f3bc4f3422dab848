/*
 * Draws a whole frame from the scene: collects visuals into draw items, renders shadows, held
 * weapon, world, sky and particles into an offscreen target, then puts that on the window with the
 * scope and HUD over it. Items of one shape and material are drawn as one instanced batch from a
 * single shared instance buffer. Draw sets the pass fields and GL state that the smaller methods
 * read, so their order matters. On high graphics a cached shadow map of the level is patched each
 * frame with what moves; low graphics skip shadows and draw a smaller frame. GL objects are made
 * in the constructor, so a context must be current by then.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <optional>
#include <unordered_set>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/DrawList.h"
#include "engine/render/Meshes.h"
#include "engine/render/Particles.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkyDome.h"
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

// meshes_ is indexed by the Shape value, so this must cover each shape a visual can have.
constexpr int kShapeCount = 4;
// Counts on Glow being the last enumerator: a material after it would fall outside worldPrograms_,
// where at() throws.
constexpr int kMaterialCount = static_cast<int>(Material::Glow) + 1;
// The level's shadow map: about 0.13 m a texel, larger levels coarser.
constexpr float kShadowTexel = 0.13f;
constexpr int kMaxShadowMapSize = 2048;
constexpr float kShadowMargin = 8.0f;  // metres around the level's casters, for figures at its edge
// Of each side: 1280 x 720 is drawn at 768 x 432, or 36 percent of the pixels.
constexpr float kLowRenderScale = 0.6f;
// The fog's whole distance against the far clip: thin enough at the far
// clip that a figure there still shows through a scope, thick enough that
// the world's edge fades into the sky's haze.
constexpr float kFogMinOfFar = 1.6f, kFogMaxOfFar = 2.0f;
// The sky dome just inside the far clip, so it hides only the world's edge.
constexpr float kDomeOfFar = 0.995f;

// Acts as a gamma of 2: 0.5 becomes 0.25 while 0 and 1 stay. Intensities are multiplied in after
// squaring, so they scale the light evenly.
Vec3 Sq(const Vec3& c) { return {c.x * c.x, c.y * c.y, c.z * c.z}; }

struct ShapeMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    // Vertices, not floats.
    GLsizei count = 0;
};

// A run of neighbours in the instance buffer drawn with one call. first counts instances from the
// start of that buffer, not bytes. Shadow batches may mix materials; theirs is just the first
// item's and goes unread.
struct Batch {
    Shape shape;
    Material material;
    std::size_t first;
    std::size_t count;
};

}  // namespace

class RendererImpl {
public:
    // The engine reference and the UI are set up before anything can fail, so after an early
    // return Draw can still show the HUD on black. The buffers and meshes do not exist then, which
    // is why Draw tests broken_ first.
    RendererImpl(tw::Engine& engine, std::filesystem::path assetsDir) : engine_(engine), ui_(engine, std::move(assetsDir)) {
        try {
            // Fails here, not mid-frame, if the driver refuses.
            WorldProgram(Material::Plain, engine_.prefs().GetInt(kGraphicHighLowKey, kGraphicHighDefault) != 0);
            particles_ = gl::Program("particles", shaders::kParticleVertex, shaders::kParticleFragment);
            sky_ = gl::Program("sky", shaders::kSkyVertex, shaders::kSkyFragment);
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
            // Six floats a vertex, 24 bytes, with the normal 12 bytes in.
            m.count = static_cast<GLsizei>(data.size() / 6);
            glBindVertexArray(m.vao.id());
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
            glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
            // Attributes 2 to 6 advance once per instance. Only the enabling and the divisor are
            // fixed here; DrawBatches aims the pointers, as each batch starts elsewhere in the
            // buffer.
            for (GLuint a = 2; a <= 6; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
        // Has no attributes on purpose: the full-screen passes draw three vertices whose positions
        // the vertex shader must make itself, yet a vertex array still has to be bound.
        screenVao_ = gl::MakeVertexArray();
        {
            const std::vector<float> dome = BuildDome();
            domeVao_ = gl::MakeVertexArray();
            domeBuffer_ = gl::MakeBuffer();
            // Positions only, three floats a vertex.
            domeCount_ = static_cast<GLsizei>(dome.size() / 3);
            glBindVertexArray(domeVao_.id());
            glBindBuffer(GL_ARRAY_BUFFER, domeBuffer_.id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(float)), dome.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        }
        particleVao_ = gl::MakeVertexArray();
        particleBuffer_ = gl::MakeBuffer();
        glBindVertexArray(particleVao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
        glEnableVertexAttribArray(0);
        // The vertex array remembers particleBuffer_ from here on and DrawParticles sets no
        // pointers, so the buffer object must stay the same one. The offsets 0, 12 and 24 follow
        // ParticleVertex and must change with it.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(24));
        glBindVertexArray(0);
        gl::CheckErrors("renderer set-up");
    }

    void Draw(int width, int height);
    const RenderStats& stats() const { return stats_; }

private:
    // One program per material and shadow choice, compiled when first
    // used: the software renderer runs every branch of a shader, so each
    // program carries only its own material's pattern.
    static bool HasContactShade(Material m) {
        return m != Material::Ground && m != Material::Water && m != Material::Glow;
    }
    static bool HasSpecular(Material m) {
        return m == Material::Wall || m == Material::Metal || m == Material::Water || m == Material::Skin;
    }
    // Even slots hold the programs without shadows, odd ones those with: material 3 uses 6 and 7.
    // The first use compiles, which can throw in the middle of a frame; Renderer::Draw catches
    // that.
    const gl::Program& WorldProgram(Material material, bool shadows) {
        const auto index = static_cast<std::size_t>(material);
        auto& program = worldPrograms_.at(index * 2 + (shadows ? 1 : 0));
        if (!program) {
            std::string defines = std::string("#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define CONTACT " +
                                  (HasContactShade(material) ? "1" : "0") + "\n#define SPECULAR " +
                                  (HasSpecular(material) ? "1" : "0") + "\n";
            // Exactly one USES_ switch is 1. The numbers are the Material values, so reordering
            // that enum changes which pattern the fragment shader picks.
            for (int m = 0; m < kMaterialCount; ++m) {
                defines += "#define USES_" + std::to_string(m) + " " + (m == static_cast<int>(index) ? "1" : "0") + "\n";
            }
            program = std::make_unique<gl::Program>("world", shaders::kWorldVertex, defines + shaders::kWorldFragment);
        }
        return *program;
    }
    // The shadow, anti-aliasing, upscale and scope programs are compiled
    // when first needed: each costs the software renderer megabytes.
    static const gl::Program& Lazy(gl::Program& p, const char* name, const char* vertex, const char* fragment) {
        // An id of zero means not compiled yet, or dropped by OnGraphicsChange.
        if (!p.id()) p = gl::Program(name, vertex, fragment);
        return p;
    }
    // A change of graphics setting drops the programs only the other
    // setting draws with; they are compiled again if it comes back.
    void OnGraphicsChange(bool high) {
        if (lastHigh_ == high) return;
        if (lastHigh_) {
            // Odd slots are the shadowed programs, so this frees those whose parity does not match
            // the new setting.
            for (std::size_t i = 0; i < worldPrograms_.size(); ++i)
                if ((i % 2 == 1) != high) worldPrograms_[i].reset();
            if (high) copy_ = gl::Program();
            else {
                fxaa_ = gl::Program(), depth_ = gl::Program();
                // With the level's map gone, Draw finds no framebuffer when high graphics come
                // back and draws the map afresh.
                shadowMap_ = gl::RenderTarget(), levelShadows_ = gl::RenderTarget();
                levelKey_.clear();
            }
#if defined(__GLIBC__)
            // The dropped programs' code goes back to the system before the
            // other setting's are compiled, so the two never add up.
            malloc_trim(0);
#endif
        }
        lastHigh_ = high;
    }
    void Collect(const GameObject& object, bool moving);
    void DrawLevelShadows(const std::vector<const DrawItem*>& casters, const Vec3& sunDir);
    void DrawMovingShadows(const std::vector<const DrawItem*>& casters);
    void BeginShadowPass();
    void EndShadowPass();
    void DrawBatches(const std::vector<Batch>& batches, bool shadowPass);
    std::vector<Batch> Upload(std::vector<const DrawItem*>& items, std::size_t baseOffset, bool byMaterial);
    void SetWorldUniforms(const gl::Program& program);
    void DrawSky(const Mat4& viewProj, const Vec3& eye, float radius);
    void DrawParticles(const Mat4& viewProj, const Vec3& eye, const Quat& rot, float skyRadius);
    void DrawScope(int width, int height);

    tw::Engine& engine_;
    UiRenderer ui_;
    // Once set it stays set: from then on only the HUD is drawn.
    bool broken_ = false;
    std::array<std::unique_ptr<gl::Program>, kMaterialCount * 2> worldPrograms_;
    gl::Program depth_, sky_, particles_, fxaa_, copy_, scope_;
    gl::VertexArray domeVao_;
    gl::Buffer domeBuffer_;
    GLsizei domeCount_ = 0;
    // What the world batches of this pass read.
    Mat4 passViewProj_;
    // Also the point Upload sorts by distance from, so it must be set before any Upload.
    Vec3 passEye_;
    bool passShadows_ = false;
    float passFog_ = 100;
    std::array<ShapeMesh, kShapeCount> meshes_;
    gl::Buffer instances_;
    gl::VertexArray screenVao_, particleVao_;
    gl::Buffer particleBuffer_;
    gl::RenderTarget scene_, shadowMap_;
    // The level's casters drawn once, and the frame's map: the level's
    // copied back where last frame's moving figures were, then this
    // frame's drawn over it.
    gl::RenderTarget levelShadows_;
    // In shadow map texels; x1 and y1 are exclusive, as glBlitFramebuffer takes them.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Where shadowMap_ differs from levelShadows_: the area last drawn over by moving casters.
    TexelRect dirty_;
    std::vector<InstanceData> levelKey_;  // the casters the level's map holds, in scene order
    // The sun direction the level's map was drawn for. Moving casters use it too, so that both
    // share one projection.
    Vec3 levelSun_;
    // Ids are added and not taken out again: a door that has come to rest still counts as moving.
    std::unordered_set<std::uint64_t> movedPieces_;  // level visuals seen moving: drawn each frame since
    // World-space centre of the map and its half extents in metres, set by DrawLevelShadows and
    // used to turn positions into texels.
    Vec3 mapCentre_;
    float mapHalfW_ = 1, mapHalfH_ = 1;
    RenderStats stats_;

    // This frame's gathering.
    std::vector<DrawItem> items_;
    std::vector<Vec3> grenades_;
    // Points into the scene, or at fallbackLighting_, and is found anew each frame; never null
    // once Draw has collected.
    const SceneLighting* lighting_ = nullptr;
    std::vector<InstanceData> upload_;
    std::vector<ParticleVertex> additive_, blended_;  // kept, so their room is reused

    SceneLighting fallbackLighting_;
    Mat4 lightViewProj_;
    ViewModel viewModel_;
    Particles effects_;
    std::optional<double> lastTime_;
    std::optional<bool> lastHigh_;
    bool scoped_ = false;
};

// Fits an orthographic view along the sun to the level's casters, draws them into levelShadows_
// and copies the result to shadowMap_. The projection it leaves in lightViewProj_ serves the
// moving casters and the world shaders until the next call. Expects the depth test, front face and
// passEye_ to be set already.
void RendererImpl::DrawLevelShadows(const std::vector<const DrawItem*>& casters, const Vec3& sunDir) {
    const Quat sunRot = Quat::LookRotation(sunDir);
    const Vec3 fr = sunRot.Right(), fu = sunRot.Up();
    // The casters' bounds across and along the sun.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const DrawItem* d : casters) {
        const Vec3 axes[3] = {fr, fu, sunDir};
        for (int k = 0; k < 3; ++k) {
            const Vec3& a = axes[k];
            const float c = Dot(d->boundsCenter, a);
            // Half the box's length along this axis: each half extent counts by how far it leans
            // that way.
            const float e = std::fabs(a.x) * d->boundsHalf.x + std::fabs(a.y) * d->boundsHalf.y +
                            std::fabs(a.z) * d->boundsHalf.z;
            lo[k] = std::min(lo[k], c - e);
            hi[k] = std::max(hi[k], c + e);
        }
    }
    // With no casters the bounds would stay at 1e30 the wrong way round; a small box keeps the
    // projection finite.
    if (casters.empty()) lo[0] = lo[1] = lo[2] = -1, hi[0] = hi[1] = hi[2] = 1;
    mapHalfW_ = 0.5f * (hi[0] - lo[0]) + kShadowMargin;
    mapHalfH_ = 0.5f * (hi[1] - lo[1]) + kShadowMargin;
    // 0.13 m a texel holds until the map would pass 2048 texels, at about 266 m across. A half
    // width of 60 m gives ceil(120 / 0.13) = 924 texels; one of 200 m gives 2048 texels of about
    // 0.195 m.
    const float texel = std::max(kShadowTexel, 2.0f * std::max(mapHalfW_, mapHalfH_) / kMaxShadowMapSize);
    const int w = std::clamp(static_cast<int>(std::ceil(2.0f * mapHalfW_ / texel)), 64, kMaxShadowMapSize);
    const int h = std::clamp(static_cast<int>(std::ceil(2.0f * mapHalfH_ / texel)), 64, kMaxShadowMapSize);
    // The three axes are square to each other and of unit length, so adding the midpoints along
    // them gives the world position.
    mapCentre_ = fr * (0.5f * (lo[0] + hi[0])) + fu * (0.5f * (lo[1] + hi[1])) + sunDir * (0.5f * (lo[2] + hi[2]));
    // The same depth range as ever, so the shaders' bias keeps its size in metres.
    const float back = std::max(200.0f, 0.5f * (hi[2] - lo[2]) + 20.0f);
    lightViewProj_ = Ortho(-mapHalfW_, mapHalfW_, -mapHalfH_, mapHalfH_, 1.0f, 2.0f * back) *
                     LookFrom(mapCentre_ - sunDir * back, sunRot);
    levelSun_ = sunDir;
    levelKey_.clear();
    // Kept in scene order, because Draw compares it index by index with the next frame's list.
    for (const DrawItem* d : casters) levelKey_.push_back(d->data);
    if (!levelShadows_.Ensure(w, h, false, true, true) || !shadowMap_.Ensure(w, h, false, true, true)) {
        // An empty level map is how Draw knows to leave shadows out of the world pass, and to try
        // again next frame.
        levelShadows_ = gl::RenderTarget();
        return;
    }
    // Upload sorts the list it is given, so it gets a copy.
    std::vector<const DrawItem*> sorted = casters;
    // upload_ and the instance buffer are borrowed here; Draw fills both again for the main
    // passes, so this must run before that.
    upload_.clear();
    const std::vector<Batch> batches = Upload(sorted, 0, false);
    gl::StreamData(GL_ARRAY_BUFFER, instances_, upload_.data(), upload_.size() * sizeof(InstanceData));
    levelShadows_.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    BeginShadowPass();
    DrawBatches(batches, true);
    EndShadowPass();
    // The frame's map starts as the level's.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, levelShadows_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap_.framebuffer());
    // A depth blit takes only nearest filtering and matching formats, which is why both targets
    // are made with the same arguments.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The two maps are now equal, and the old rectangle may belong to a map of another size.
    dirty_ = {};
    ++stats_.levelShadowMaps;
}

// Opens a depth-only pass into whichever target is bound. lightViewProj_ must be current. Pair it
// with EndShadowPass, or the world would be drawn inside out and with the offset still on.
void RendererImpl::BeginShadowPass() {
    glCullFace(GL_FRONT);  // back faces cast: less acne, half the fill
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    Lazy(depth_, "shadow", shaders::kDepthVertex, shaders::kDepthFragment).Use();
    glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, lightViewProj_.data());
}

void RendererImpl::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

// Leaves the shadow pass open: the caller draws the moving batches next, then calls EndShadowPass.
// The casters are taken here only to work out which texels they will touch.
void RendererImpl::DrawMovingShadows(const std::vector<const DrawItem*>& casters) {
    const int w = shadowMap_.width(), h = shadowMap_.height();
    // Last frame's figures give way to the level under them.
    if (!dirty_.Empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, levelShadows_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowMap_.framebuffer());
        glBlitFramebuffer(dirty_.x0, dirty_.y0, dirty_.x1, dirty_.y1, dirty_.x0, dirty_.y0, dirty_.x1, dirty_.y1,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Starts inside out so that the first caster sets all four sides. With no casters it stays
    // empty, and the next frame copies nothing back.
    dirty_ = {w, h, 0, 0};
    const Vec3 sunDir = levelSun_;
    const Quat sunRot = Quat::LookRotation(sunDir);
    const Vec3 fr = sunRot.Right(), fu = sunRot.Up();
    const float cx = Dot(mapCentre_, fr), cy = Dot(mapCentre_, fu);
    for (const DrawItem* d : casters) {
        const float ex = std::fabs(fr.x) * d->boundsHalf.x + std::fabs(fr.y) * d->boundsHalf.y + std::fabs(fr.z) * d->boundsHalf.z;
        const float ey = std::fabs(fu.x) * d->boundsHalf.x + std::fabs(fu.y) * d->boundsHalf.y + std::fabs(fu.z) * d->boundsHalf.z;
        const float x = Dot(d->boundsCenter, fr) - cx, y = Dot(d->boundsCenter, fu) - cy;
        // Maps -half to 0, the centre to size / 2 and +half to size. With half = 60 and size =
        // 924, 10 m right of centre is texel 539.
        auto texel = [](float v, float half, int size) { return (v + half) / (2.0f * half) * static_cast<float>(size); };
        // One texel of room on each side, on top of rounding outward, so no edge of a figure is
        // left behind when the level is copied back.
        dirty_.x0 = std::min(dirty_.x0, static_cast<int>(std::floor(texel(x - ex, mapHalfW_, w))) - 1);
        dirty_.x1 = std::max(dirty_.x1, static_cast<int>(std::ceil(texel(x + ex, mapHalfW_, w))) + 1);
        dirty_.y0 = std::min(dirty_.y0, static_cast<int>(std::floor(texel(y - ey, mapHalfH_, h))) - 1);
        dirty_.y1 = std::max(dirty_.y1, static_cast<int>(std::ceil(texel(y + ey, mapHalfH_, h))) + 1);
    }
    // Figures may stand beyond the map; the copy must not.
    dirty_ = {std::max(dirty_.x0, 0), std::max(dirty_.y0, 0), std::min(dirty_.x1, w), std::min(dirty_.y1, h)};
    shadowMap_.Bind();
    BeginShadowPass();
}

// Walks the tree depth first, parent before children. An inactive object hides everything below
// it, and one live component with an update marks its whole subtree as moving, since children
// follow their parent.
void RendererImpl::Collect(const GameObject& object, bool moving) {
    if (!object.activeSelf()) return;
    if (!moving)
        for (const auto& c : object.components())
            if (!c->destroyed() && c->enabled() && c->HasUpdate()) moving = true;
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        if (const auto* v = dynamic_cast<const MeshVisual*>(c.get())) {
            // Derived from the id, so a visual keeps its variation from frame to frame: id 100
            // gives 3 * 0.137 = 0.411. The values run from 0 to about 13.15.
            const float seed = static_cast<float>(v->id() % 97) * 0.137f;
            items_.push_back(MakeItem(VisualPose(object.transform(), *v), v->color, v->shape, v->material,
                                      v->castsShadow, seed));
            items_.back().moving = moving;
            items_.back().id = v->id();
        } else if (!lighting_ && dynamic_cast<const SceneLighting*>(c.get())) {
            // The first enabled one met in scene order lights the frame; later ones are passed
            // over.
            lighting_ = static_cast<const SceneLighting*>(c.get());
        } else if (dynamic_cast<const Grenade*>(c.get())) {
            grenades_.push_back(object.transform().position());
        }
    }
    for (const auto& child : object.children()) Collect(*child, moving);
}

// Sorts items in place, appends their data to upload_ and returns the runs to draw. baseOffset
// must equal the size of upload_ at the call, since each batch's first is counted from it. Offset
// 10 with two boxes and a sphere gives a batch at 10 of two and one at 12 of one.
std::vector<Batch> RendererImpl::Upload(std::vector<const DrawItem*>& items, std::size_t baseOffset, bool byMaterial) {
    // Large flat surfaces last, so the depth test spares the pixels that
    // props already cover.
    // Within a batch, near to far, for the same reason.
    auto late = [](const DrawItem* d) { return d->material == Material::Ground || d->material == Material::Water; };
    std::sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
        // When exactly one of the two is late, the other goes first.
        if (byMaterial && late(a) != late(b)) return late(b);
        if (byMaterial && a->material != b->material) return a->material < b->material;
        if (a->shape != b->shape) return a->shape < b->shape;
        return (a->boundsCenter - passEye_).SqrLength() < (b->boundsCenter - passEye_).SqrLength();
    });
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = *items[i];
        // Sorting has put equal shapes and materials side by side, so comparing with the last
        // batch is enough.
        if (batches.empty() || batches.back().shape != it.shape || (byMaterial && batches.back().material != it.material)) {
            batches.push_back({it.shape, it.material, baseOffset + i, 0});
        }
        ++batches.back().count;
        upload_.push_back(it.data);
    }
    return batches;
}

// Draws from whatever instances_ holds, so the data must be streamed before the call. In a shadow
// pass the depth program bound by BeginShadowPass stays in use; otherwise each batch binds its
// material's program.
void RendererImpl::DrawBatches(const std::vector<Batch>& batches, bool shadowPass) {
    for (const Batch& b : batches) {
        if (!shadowPass) {
            const gl::Program& program = WorldProgram(b.material, passShadows_);
            // Uniforms belong to a program, and each material has its own, so they are set again
            // for each batch.
            SetWorldUniforms(program);
        }
        const ShapeMesh& m = meshes_[static_cast<std::size_t>(b.shape)];
        glBindVertexArray(m.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        // The draw call always starts at instance 0, so the batch is chosen by moving the pointers
        // to its first instance.
        const std::size_t base = b.first * sizeof(InstanceData);
        for (GLuint a = 0; a < 5; ++a) {
            // Five groups of four floats, 16 bytes apart, for attributes 2 to 6. They must match
            // the layout of InstanceData.
            const std::size_t offsets[5] = {0, 16, 32, 48, 64};
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + offsets[a]));
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(b.count));
    }
}

void RendererImpl::SetWorldUniforms(const gl::Program& program) {
    const SceneLighting& l = *lighting_;
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, passViewProj_.data());
    glUniformMatrix4fv(program.Uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj_.data());
    glUniform3f(program.Uniform("uEye"), passEye_.x, passEye_.y, passEye_.z);
    const Vec3 sun = l.sunDirection.Normalized();
    glUniform3f(program.Uniform("uSunDir"), sun.x, sun.y, sun.z);
    const Vec3 sc = Sq(l.sunColor) * l.sunIntensity;
    glUniform3f(program.Uniform("uSunColor"), sc.x, sc.y, sc.z);
    // Zenith and horizon are averaged before squaring, giving one colour for light from the whole
    // sky.
    const Vec3 sky = Sq(l.skyZenith * 0.5f + l.skyHorizon * 0.5f) * l.ambientIntensity;
    glUniform3f(program.Uniform("uSkyColor"), sky.x, sky.y, sky.z);
    const Vec3 ga = Sq(l.groundAmbient) * l.ambientIntensity;
    glUniform3f(program.Uniform("uGroundAmbient"), ga.x, ga.y, ga.z);
    const Vec3 fc = Sq(l.fogColor);
    glUniform3f(program.Uniform("uFogColor"), fc.x, fc.y, fc.z);
    glUniform1f(program.Uniform("uFogDistance"), passFog_);
    glUniform1f(program.Uniform("uNight"), l.litWindows);
    glUniform1f(program.Uniform("uExposure"), l.exposure);
    // Passed on as it is, unlike the colours above, which are squared.
    glUniform3f(program.Uniform("uFigureFill"), l.figureFill.x, l.figureFill.y, l.figureFill.z);
    // Texture unit 0, where Draw binds the shadow map before the world passes.
    glUniform1i(program.Uniform("uShadowMap"), 0);
}

// Drawn after the world with the depth test still on, so the sky is shaded only where nothing
// nearer has been drawn.
void RendererImpl::DrawSky(const Mat4& viewProj, const Vec3& eye, float radius) {
    const SceneLighting& l = *lighting_;
    sky_.Use();
    glUniformMatrix4fv(sky_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
    glUniform3f(sky_.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform1f(sky_.Uniform("uRadius"), radius);
    const Vec3 z = Sq(l.skyZenith), h = Sq(l.skyHorizon), f = Sq(l.fogColor);
    glUniform3f(sky_.Uniform("uZenith"), z.x, z.y, z.z);
    glUniform3f(sky_.Uniform("uHorizon"), h.x, h.y, h.z);
    glUniform3f(sky_.Uniform("uFogColor"), f.x, f.y, f.z);
    // The eye is inside the dome, so culling could drop the faces it looks at.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(domeVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, domeCount_);
    glEnable(GL_CULL_FACE);
}

void RendererImpl::DrawParticles(const Mat4& viewProj, const Vec3& eye, const Quat& rot, float skyRadius) {
    additive_.clear();
    blended_.clear();
    // The sky's sprites go in ahead of the effects, so smoke is blended over clouds and not under
    // them.
    BuildSkySprites(*lighting_, eye, skyRadius, additive_, blended_);
    effects_.Build(eye, rot.Right(), rot.Up(), additive_, blended_);
    if (additive_.empty() && blended_.empty()) return;
    particles_.Use();
    glUniformMatrix4fv(particles_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
    glBindVertexArray(particleVao_.id());
    glEnable(GL_BLEND);
    // Particles are still hidden by the world but do not hide each other, as they come in no depth
    // order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Both lists go through the same buffer, one after the other, so each must be drawn before the
    // next is streamed.
    auto draw = [&](const std::vector<ParticleVertex>& v) {
        if (v.empty()) return;
        gl::StreamData(GL_ARRAY_BUFFER, particleBuffer_, v.data(), v.size() * sizeof(ParticleVertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    };
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(blended_);
    // Additive ones come second, so smoke does not dim the flashes and sparks.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    draw(additive_);
    // glClear obeys the depth mask: left off, the next frame's depth clears would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Paints over the finished frame on the window. Depth test and culling must already be off, as
// Draw leaves them.
void RendererImpl::DrawScope(int width, int height) {
    const gl::Program& scope = Lazy(scope_, "scope", shaders::kScreenVertex, shaders::kScopeFragment);
    scope.Use();
    const float t = static_cast<float>(engine_.realtimeSinceStartup());
    // Sway in pixels, 0.6 percent of the shorter side: at 720 it is 4.32 across and about 3 up and
    // down. The two sines run at different rates, so the path is not a plain loop.
    const float unit = static_cast<float>(std::min(width, height)) * 0.006f;
    glUniform2f(scope.Uniform("uSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform2f(scope.Uniform("uSway"), unit * std::sin(t * 0.9f), unit * 0.7f * std::sin(t * 1.45f + 1.0f));
    glUniform1f(scope.Uniform("uDepth"), 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(screenVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
}

void RendererImpl::Draw(int width, int height) {
    // Also keeps the aspect ratio below from dividing by zero.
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
    OnGraphicsChange(high);
    const double now = engine_.time();
    // The first frame has no step, a clock that runs backwards counts as none, and a stall of 2 s
    // counts as 0.1 s, so effects do not leap ahead.
    const float dt = lastTime_ ? static_cast<float>(std::clamp(now - *lastTime_, 0.0, 0.1)) : 0.0f;
    lastTime_ = now;

    Camera* camera = nullptr;
    std::vector<Camera*> cameras;
    // The first active, enabled camera wins, taking the roots in order; the list is emptied
    // between roots.
    for (const auto& root : engine_.Roots()) {
        root->GetComponentsInChildren<Camera>(cameras);
        for (Camera* c : cameras)
            if (c->isActiveAndEnabled()) { camera = c; break; }
        if (camera) break;
        cameras.clear();
    }

    // Rounded to whole pixels and never below one, so a tiny window still gets a target.
    const int sw = high ? width : std::max(1, static_cast<int>(std::lround(width * kLowRenderScale)));
    const int sh = high ? height : std::max(1, static_cast<int>(std::lround(height * kLowRenderScale)));
    if (!scene_.Ensure(sw, sh, true, true)) {
        // Without a target there is nothing to draw into, so this gives up for good; later frames
        // show only the HUD.
        broken_ = true;
        return;
    }
    scene_.Bind();
    glEnable(GL_DEPTH_TEST);
    // Equal depth loses, so what is drawn first keeps its pixel.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips +Z forward to GL's -Z, which mirrors the winding.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    items_.clear();
    grenades_.clear();
    // Cleared before collecting, because Collect keeps the first lighting it finds and last
    // frame's may be gone.
    lighting_ = nullptr;
    for (const auto& root : engine_.Roots()) Collect(*root, false);
    if (!lighting_) lighting_ = &fallbackLighting_;

    WeaponManager* weapons = engine_.FindComponent<WeaponManager>();
    auto& queue = engine_.Slot<EffectQueue>();
    for (const EffectEvent& e : queue.events) {
        if (e.kind == EffectKind::Shot && e.byPlayer) viewModel_.OnShot();
        // The muzzle is read before this frame's viewModel_.Build, so it is the one left by
        // earlier frames.
        effects_.Spawn(e, viewModel_.muzzle());
    }
    // Each event is played once. This also happens without a camera, so events do not pile up
    // until one appears.
    queue.events.clear();
    // With no time passing, wisps would be added each frame and none would age away.
    if (dt > 0)
        for (const Vec3& g : grenades_) effects_.Trail(g);
    // After the spawning, so a new particle has already aged by dt when first drawn.
    effects_.Step(dt);

    if (!camera) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // From the window's size, not the scaled frame's, whose rounding could stretch the picture
        // slightly.
        camera->aspect = static_cast<float>(width) / static_cast<float>(height);
        Vec3 eye, scale;
        Quat rot;
        camera->transform().GetWorldPose(eye, rot, scale);
        // At least a metre beyond the near plane, so the projection's divisions stay finite
        // whatever the camera says.
        const float farClip = std::max(camera->nearClipPlane + 1.0f, camera->farClipPlane);
        const Mat4 proj = Perspective(camera->fieldOfView, camera->aspect, camera->nearClipPlane, farClip);
        const Mat4 viewProj = proj * LookFrom(eye, rot);
        const Frustum frustum = Frustum::FromViewProjection(viewProj);
        // The same on both settings: low graphics save their time elsewhere.
        const float fog = std::clamp(lighting_->fogDistance, farClip * kFogMinOfFar, farClip * kFogMaxOfFar);

        // The held weapon joins the list but draws in its own pass.
        const std::size_t worldCount = items_.size();
        // Appends to items_, which may move its storage, so it must come before any pointer into
        // the list is taken.
        if (weapons) viewModel_.Build(*weapons, Affine::Compose(eye, rot, {1, 1, 1}), dt, engine_.realtimeSinceStartup(), items_);
        scoped_ = weapons && weapons->throughScope();

        std::vector<const DrawItem*> visible, held;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const DrawItem& it = items_[i];
            // The held weapon skips the frustum test, as it is drawn with a projection of its own.
            if (i >= worldCount) held.push_back(&it);
            else if (frustum.Touches(it.boundsCenter, it.boundsHalf)) visible.push_back(&it);
        }

        // The level's casters go into a map drawn once for the level; what
        // moves is drawn over a copy of it each frame.
        std::vector<const DrawItem*> levelCasters, casters;
        // Casters are taken from the whole scene, not just the visible part: something behind the
        // eye can still throw its shadow into view.
        if (high) {
            const Vec3 sunDir = lighting_->sunDirection.Normalized();
            for (std::size_t i = 0; i < worldCount; ++i) {
                const DrawItem& it = items_[i];
                if (!it.castsShadow || it.material == Material::Ground || it.material == Material::Water) continue;
                const bool moved = it.moving || (!movedPieces_.empty() && movedPieces_.count(it.id) != 0);
                (moved ? casters : levelCasters).push_back(&it);
            }
            // A changed count, as when a piece appears or vanishes, or a sun that has turned means
            // the cached map cannot be compared piece by piece and is drawn again whole.
            bool same = levelShadows_.framebuffer() != 0 && levelKey_.size() == levelCasters.size() &&
                        (levelSun_ - sunDir).SqrLength() < 1e-12f;
            if (same) {
                // A piece of the level that moved (a door, a pushed crate)
                // is drawn with the figures from now on, so it costs the
                // level's map one more drawing, not one a frame.
                std::size_t kept = 0;
                // Both lists are in scene order. With 200 casters and one opened door, the door
                // goes to casters, 199 are kept and the map is drawn once more. The next frame the
                // door counts as moving from the start, so 199 match 199.
                for (std::size_t i = 0; i < levelCasters.size(); ++i) {
                    if (std::memcmp(&levelKey_[i], &levelCasters[i]->data, sizeof(InstanceData)) != 0) {
                        movedPieces_.insert(levelCasters[i]->id);
                        casters.push_back(levelCasters[i]);
                    } else {
                        levelCasters[kept++] = levelCasters[i];
                    }
                }
                same = kept == levelCasters.size();
                levelCasters.resize(kept);
            }
            if (!same) {
                // Upload, called inside, sorts by distance from it.
                passEye_ = eye;
                DrawLevelShadows(levelCasters, sunDir);
            }
        }

        passEye_ = eye;
        upload_.clear();
        // Three uploads share one buffer. Each offset is the size of upload_ before that call, so
        // the lists lie end to end.
        const std::vector<Batch> mainBatches = Upload(visible, 0, true);
        const std::vector<Batch> heldBatches = Upload(held, upload_.size(), true);
        const std::vector<Batch> shadowBatches = Upload(casters, upload_.size(), false);
        stats_.movingCasters = static_cast<int>(casters.size());
        // Streamed once for the passes below, and after DrawLevelShadows, which overwrites the
        // same buffer.
        gl::StreamData(GL_ARRAY_BUFFER, instances_, upload_.data(), upload_.size() * sizeof(InstanceData));

        if (high) {
            // Opens the shadow pass that the next two lines fill and close. It runs even with no
            // moving casters, to wipe last frame's from the map.
            DrawMovingShadows(casters);
            DrawBatches(shadowBatches, true);
            EndShadowPass();
            // Measured on llvmpipe: the shadow map's rasterisation done
            // before the scene's binning starts makes the frame faster.
            glFinish();
            // The shadow passes left their own target bound.
            scene_.Bind();
        }

        glClear(GL_DEPTH_BUFFER_BIT);  // every pixel gets sky or geometry
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, high ? shadowMap_.depthTexture() : 0);
        // Turned off when the level's map could not be made, which also picks the programs without
        // shadow code.
        passShadows_ = high && levelShadows_.framebuffer() != 0;
        // Held between 1.6 and 2 times the far clip: for 300 m, from 480 to 600.
        passFog_ = fog;
        // The held weapon first, in the front sliver of the depth range, so
        // the world behind it is never shaded; the world in the rest.
        constexpr double kHeldDepth = 0.01;
        if (!held.empty()) {
            glDepthRange(0.0, kHeldDepth);
            // A fixed field of view, so the weapon keeps its size when the camera zooms, and a
            // near plane of 2 cm, so it is not cut off close to the eye.
            passViewProj_ = Perspective(55.0f, camera->aspect, 0.02f, 10.0f) * LookFrom(eye, rot);
            DrawBatches(heldBatches, false);
        }
        // World depth now starts at 0.01, behind anything the held weapon wrote, so the weapon
        // cannot sink into a wall.
        glDepthRange(kHeldDepth, 1.0);
        passViewProj_ = viewProj;
        DrawBatches(mainBatches, false);
        DrawSky(viewProj, eye, farClip * kDomeOfFar);
        // Sun, moon and clouds just inside the dome: the world's far edge
        // stays in front of them.
        DrawParticles(viewProj, eye, rot, farClip * kDomeOfFar * 0.99f);
        // The next frame's shadow passes need the full range again.
        glDepthRange(0.0, 1.0);
    }

    // Onto the window: anti-aliased at full size, or scaled up from the
    // smaller frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Back to GL's default, as the world's mirrored winding does not apply to what follows.
    glFrontFace(GL_CCW);
    // A HUD flash over the whole screen (the pain flash) is blended here
    // rather than as one more full-screen pass; not under a scope, which
    // draws between the frame and the HUD.
    ui_.Gather(width, height);
    // Zero adds no flash. Under a scope the tint is not taken here and is left to the HUD.
    float tint[4] = {0, 0, 0, 0};
    if (!(camera && scoped_)) ui_.TakeScreenTint(tint);
    // Anti-aliased at full size, or the smaller frame scaled up: the same
    // pass over the frame's texture, with one shader or the other.
    const gl::Program& post = high ? Lazy(fxaa_, "fxaa", shaders::kScreenVertex, shaders::kFxaaFragment)
                                   : Lazy(copy_, "copy", shaders::kScreenVertex, shaders::kCopyFragment);
    post.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colorTexture());
    glUniform1i(post.Uniform("uFrame"), 0);
    glUniform4fv(post.Uniform("uTint"), 1, tint);
    glUniform1f(post.Uniform("uDepth"), 0.0f);
    glBindVertexArray(screenVao_.id());
    // One triangle, large enough to cover the window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (camera && scoped_) DrawScope(width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    gl::CheckErrors("frame");
    // Draws what Gather prepared above, last of all so the HUD lies over frame and scope.
    ui_.Submit(width, height);
}

Renderer::Renderer(tw::Engine& engine, std::filesystem::path assetsDir)
    : impl_(std::make_unique<RendererImpl>(engine, std::move(assetsDir))) {}
// Defined here because deleting the RendererImpl needs its full definition.
Renderer::~Renderer() = default;
const RenderStats& Renderer::stats() const { return impl_->stats(); }

void Renderer::Draw(int drawableWidth, int drawableHeight) {
    // A shader the driver refuses when first needed ends this frame's
    // drawing with one logged line; the game goes on.
    try {
        impl_->Draw(drawableWidth, drawableHeight);
    } catch (const std::exception& e) {
        // failureLogged_ is not reset here, so a failure that repeats each frame is logged once,
        // while the next frame still tries to draw.
        if (!failureLogged_) Log::Error(std::string("renderer: ") + e.what());
        failureLogged_ = true;
    }
}

}  // namespace tw::render
