#pragma once
// The sky as geometry: a dome around the eye coloured per vertex (zenith to
// horizon, fog below), and sprites for the sun, clouds and stars. Cheap to
// fill, which matters on software renderers.
#include <vector>

#include "engine/render/Particles.h"
#include "platform/Visual.h"

namespace tw::render {

// Unit directions of the dome's triangles (three floats a vertex).
std::vector<float> BuildDome();

// Sun glow and stars (added light) and clouds (blended), placed `radius`
// from the eye.
void BuildSkySprites(const SceneLighting& look, const Vec3& eye, float radius, std::vector<ParticleVertex>& additive,
                     std::vector<ParticleVertex>& blended);

}  // namespace tw::render
