/*
 * Supplies the shader text for drawing shadow depth, lit instanced shapes, sky and particles, then
 * for finishing the frame on a screen-covering triangle. Stages link by name, so an out in a
 * vertex string must match the in of its fragment string in type, name and flatness. The depth
 * pass has to run before a world program built with SHADOWS, which compares vLight against
 * uShadowMap. Depth and world vertices read the pose rows from the same attribute locations, 2 to
 * 4. World and sky light is mixed in linear values and stored as square roots, so the passes that
 * read uFrame work on already encoded colours.
 */
#pragma once
// GLSL sources of the renderer's passes (the "#version" line is added when
// compiling).
namespace tw::render::shaders {

// Instanced shapes: per instance three rows of the pose, a colour and the
// world size along each local axis.
inline constexpr const char* kWorldVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 iRow0;
layout(location=3) in vec4 iRow1;
layout(location=4) in vec4 iRow2;
layout(location=5) in vec4 iColor;
layout(location=6) in vec4 iScale;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDir;
uniform vec3 uSkyColor;
uniform vec3 uGroundAmbient;
// Flat: every shape is low-poly and faceted, and the pixels stay cheap.
// vLit: the sky light and the sun's angle on the face (rgb, a).
flat out vec4 vLit;
out vec3 vWorld;
flat out vec3 vNormal;
out vec3 vLocal;
flat out vec3 vLocalN;
flat out vec3 vColor;
out vec3 vLight;
flat out vec4 vSize;
flat out vec3 vFace;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 ns = aNormal / max(iScale.xyz * iScale.xyz, vec3(1e-6));
    vNormal = normalize(vec3(dot(iRow0.xyz, ns), dot(iRow1.xyz, ns), dot(iRow2.xyz, ns)));
    vWorld = w;
    vLocal = aPos * iScale.xyz;
    vLocalN = aNormal;
    vColor = iColor.rgb * iColor.rgb;  // linear
    vSize = vec4(iScale.xyz * 0.5, iScale.w);  // half sizes, and the seed
    // The face: 1 for a side (not a top or bottom), whether its u runs
    // along z, and its half width along u.
    bool alongZ = abs(aNormal.x) > 0.5;
    vFace = vec3(abs(aNormal.y) < 0.5 ? 1.0 : 0.0, alongZ ? 1.0 : 0.0, alongZ ? vSize.z : vSize.x);
    vLit = vec4(mix(uGroundAmbient, uSkyColor, vNormal.y * 0.5 + 0.5), max(dot(vNormal, -uSunDir), 0.0));
    vLight = (uLightViewProj * vec4(w + vNormal * 0.08, 1.0)).xyz * 0.5 + 0.5;  // orthographic: w is 1
    vLight.z -= 0.0015;  // the compare's bias, once a vertex
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Compiled once per material and shadow choice: USES_n (1 for the
// tw::Material value n the program shades, 0 for the others), SHADOWS,
// CONTACT and SPECULAR (0 or 1) are defined ahead of this text, so a
// program carries only its own material's pattern.
inline constexpr const char* kWorldFragment = R"(
in vec3 vWorld;
flat in vec3 vNormal;
in vec3 vLocal;
flat in vec3 vLocalN;
flat in vec3 vColor;
in vec3 vLight;
flat in vec4 vSize;
flat in vec3 vFace;
flat in vec4 vLit;
out vec4 oColor;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform float uNight;
uniform float uExposure;
uniform vec3 uFigureFill;
uniform sampler2DShadow uShadowMap;

// Value noise: random values on the integer lattice, blended linearly
// between. Worked out here rather than read from a texture, which costs a
// software renderer more.
float lattice(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = p - i;
    float a = lattice(i), b = lattice(i + vec2(1.0, 0.0));
    float c = lattice(i + vec2(0.0, 1.0)), d = lattice(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float hash(vec2 p) { return fract(dot(fract(p * vec2(0.1031, 0.1030)), vec2(33.33, 71.7)) * 17.13); }

void main() {
    vec3 n = vNormal;
    vec3 base = vColor;
    vec3 emissive = vec3(0.0);
    float specular = 0.0;
    float shine = 24.0;
    float ao = 1.0;
    vec3 h = vSize.xyz;
    vec3 ln = vLocalN;
    bool side = vFace.x > 0.5;
    // Face coordinates in metres: u across the face, v up from its bottom.
    float u = vFace.y > 0.5 ? vLocal.z : vLocal.x;
    float hu = vFace.z;
    float v = vLocal.y + h.y;
    vec2 top = vLocal.xz;

#if USES_1
    {  // ground
        base *= 0.75 + 0.45 * noise(vWorld.xz * 0.35);
    }
#endif
#if USES_2
    {  // walls with windows
        if (side) {
            vec2 cell = vec2((u + hu) / 3.0, v / 3.2);
            vec2 f = fract(cell);
            float win = step(0.28, f.x) * step(f.x, 0.72) * step(0.3, f.y) * step(f.y, 0.78);
            win *= step(1.0, cell.y) * step(v, 2.0 * h.y - 1.0) * step(0.9, hu - abs(u));
            float lit = step(hash(floor(cell) * vec2(7.0, 3.0) + vec2(vSize.w * 11.0, ln.x * 5.0 + ln.z * 9.0)), uNight);
            vec3 glass = mix(vec3(0.02, 0.025, 0.035), uSkyColor * 0.35, 0.5 + 0.5 * n.y);
            base = mix(base, glass, win);
            emissive += win * lit * vec3(1.0, 0.72, 0.38) * 0.9;
            specular += win * 0.6;
            base *= mix(0.78, 1.0, step(0.45, v));                      // plinth
            base *= mix(1.0, 1.12, step(2.0 * h.y - 0.35, v));          // coping
        } else {
            base *= 0.78;
        }
    }
#endif
#if USES_3
    {  // concrete panels
        vec2 f = fract(vec2(u, v) / vec2(2.0, 1.5));
        float seam = min(step(0.97, f.x) + step(0.96, f.y), 1.0);
        base *= side ? 1.0 - 0.18 * seam : 0.85;
    }
#endif
#if USES_4
    {  // crate planks and frame
        float w = side ? u : top.x;
        float plank = fract((side ? v : top.y) / 0.22);
        base *= mix(0.7, 1.0, step(0.08, plank)) * (0.92 + 0.16 * hash(vec2(floor((side ? v : top.y) / 0.22), vSize.w * 7.0)));
        float edge = min(side ? hu - abs(u) : min(h.x - abs(top.x), h.z - abs(top.y)), side ? min(v, 2.0 * h.y - v) : 1.0);
        base *= mix(0.62, 1.0, step(0.1, edge));
    }
#endif
#if USES_5
    {  // sandbags
        float row = floor(v / 0.24);
        float along = (side ? u : top.x) / 0.55 + row * 0.5;
        float fx = fract(along), fy = fract(v / 0.24);
        float bulge = 4.0 * fx * (1.0 - fx) * 4.0 * fy * (1.0 - fy);
        base *= 0.55 + 0.5 * sqrt(bulge);
    }
#endif
#if USES_6
    {  // corrugated metal
        base *= side ? 0.82 + 0.18 * abs(fract(u * 4.5) * 2.0 - 1.0) : 0.9;
        specular = 0.5;
        shine = 40.0;
    }
#endif
#if USES_7
    {  // foliage
        base *= 0.6 + 0.7 * noise(vLocal.xy * 3.0 + vLocal.zx * 2.0 + vSize.w * 13.0);
    }
#endif
#if USES_8
    {  // water
        float wv = noise(vWorld.xz * 0.4 + vec2(0.0, vSize.w)) - 0.5;
        n = normalize(vec3(wv * 0.3, 1.0, noise(vWorld.zx * 0.35) * 0.3 - 0.15));
        specular = 1.2;
        shine = 60.0;
    }
#endif
#if USES_9
    {  // uniform camouflage
        float c = noise(vLocal.xy * 7.0 + vLocal.zy * 5.0 + vSize.w * 17.0);
        base *= c > 0.62 ? 0.62 : (c < 0.3 ? 1.15 : 1.0);
    }
#endif
#if USES_10
    {  // head: face under a helmet
        float t = v / (2.0 * h.y);
        vec3 helmet = vec3(0.09, 0.1, 0.07);
        base = mix(base, helmet, step(0.62, t));
        if (ln.z > 0.5) base = mix(base, vec3(0.02), step(0.45, t) * step(t, 0.55));
        specular = step(0.62, t) * 0.2;
    }
#endif
#if USES_11
    {  // glowing
        emissive = base * 1.6;
        base = vec3(0.0);
    }
#endif

#if CONTACT == 1
    // Darker near the ground and at vertical edges; not for flat ground,
    // water or lamps.
    float contact = mix(0.55, 1.0, clamp(vWorld.y / 1.4, 0.0, 1.0));
    if (side) contact *= mix(0.8, 1.0, clamp((hu - abs(u)) / 0.35, 0.0, 1.0));
    ao *= contact;
#endif

    vec3 l = -uSunDir;
#if USES_8
    // Water's normal moves per pixel.
    float ndl = max(dot(n, l), 0.0);
    vec3 amb = mix(uGroundAmbient, uSkyColor, n.y * 0.5 + 0.5);
#else
    float ndl = vLit.a;
    vec3 amb = vLit.rgb;
#endif
    float shadow = 1.0;
#if SHADOWS == 1
    shadow = texture(uShadowMap, vLight);
#endif
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 e = toEye / max(dist, 1e-4);
    vec3 col = base * (amb * ao + uSunColor * (ndl * shadow)) + emissive;
#if SPECULAR == 1
    float hl = max(dot(n, normalize(l + e)), 0.0);
    float h2 = hl * hl, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8, h32 = h16 * h16;
    col += uSunColor * (specular * shadow * (shine > 30.0 ? h32 * h16 : h16 * h8));
#endif
#if USES_9 || USES_10
    // Figures: a soft fill from the viewer's side, strongest on the faces
    // turned to the eye, so they read in shade and at night.
    col += base * uFigureFill * (0.4 + 0.6 * max(dot(n, e), 0.0));
#endif
#if USES_8
    {
        float rim = 1.0 - max(dot(n, e), 0.0);
        col = mix(col, uSkyColor * 1.3, 0.35 * rim * rim * rim);
    }
#endif

    // Clear up close, thickening to whole at the fog distance.
    float fd = clamp((dist - 0.3 * uFogDistance) / (0.7 * uFogDistance), 0.0, 1.0);
    float fog = fd * fd * (3.0 - 2.0 * fd);
    float g = max(dot(-e, l), 0.0);
    g *= g;
    g *= g;
    vec3 fc = uFogColor + uSunColor * (0.25 * g * g);
    col = mix(col * uExposure, fc, fog);
    oColor = vec4(sqrt(max(col, vec3(0.0))), 1.0);
}
)";

// Shadow casters: depth only.
inline constexpr const char* kDepthVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=2) in vec4 iRow0;
layout(location=3) in vec4 iRow1;
layout(location=4) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
    vec4 p = vec4(aPos, 1.0);
    gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";
// The body is empty because the fixed-function stage writes the depth and there is no colour to
// output. The vertex stage above places a shape with the same three row products as kWorldVertex;
// a change to one must be made in the other, or shadows drift off their shapes. It adds no bias,
// since kWorldVertex applies both offsets on the reading side: 0.08 along the normal and 0.0015 in
// depth. With the default depth range, a light-space z of 0.2 is stored as 0.6; the same z read
// without the normal offset gives 0.2 * 0.5 + 0.5 - 0.0015 = 0.5985.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// A triangle that covers the screen; vUv 0..1.
inline constexpr const char* kScreenVertex = R"(
out vec2 vUv;
uniform float uDepth;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, uDepth, 1.0);
}
)";

// The sky dome: coloured per vertex, from the fog at the horizon through
// the horizon colour to the zenith.
inline constexpr const char* kSkyVertex = R"(
layout(location=0) in vec3 aDir;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uRadius;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
out vec3 vColor;
void main() {
    float y = clamp(aDir.y, 0.0, 1.0);
    vec3 col = mix(uHorizon, uZenith, y * (2.0 - y));
    col = mix(col, uFogColor, clamp(1.0 - aDir.y * 7.0, 0.0, 1.0));
    vColor = sqrt(col);
    gl_Position = uViewProj * vec4(uEye + aDir * uRadius, 1.0);
}
)";
// Passes the colour straight through because kSkyVertex has already taken the square root; a
// second one here would wash the sky out, turning a linear 0.25 into about 0.71 instead of 0.5.
// The vertex stage expects aDir at unit length, as its y serves as the height. At y = 0.1 the
// zenith's share is 0.1 * 1.9 = 0.19, then fog takes 1 - 0.7 = 0.3 of the result. Fog ends at y =
// 1/7, and directions at or below the horizon are wholly fog. The dome is centred on uEye, so
// moving never brings its wall closer.
inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// Billboards: soft puffs and streaks, in world space.
inline constexpr const char* kParticleVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aUvShape;
layout(location=2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vUvShape;
out vec4 vColor;
void main() {
    vUvShape = aUvShape;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// The quad's uv is centred on zero, with the edges of the shape at 1 and -1. A puff fades as the
// square of 1 - r * r: half way out that is 0.75 * 0.75 = 0.5625. The clamp must come before the
// squaring, since a corner at (1, 1) gives -1, which would square to a solid 1. A streak fades
// along uv.x alone and is not clamped, so uv.x has to stay within -1 to 1. Give each corner of a
// quad the same z, as it is interpolated. The rgb is not multiplied by alpha, so blending must
// scale it by source alpha.
inline constexpr const char* kParticleFragment = R"(
in vec3 vUvShape;
in vec4 vColor;
out vec4 oColor;
void main() {
    vec2 uv = vUvShape.xy;
    float a;
    if (vUvShape.z > 0.5) a = 1.0 - abs(uv.x);                 // streak across its width
    else a = clamp(1.0 - dot(uv, uv), 0.0, 1.0), a *= a;       // round puff
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Anti-aliasing on the finished frame, FXAA-style but lean enough for a
// software renderer: the brightness steps to the pixel above and to its
// right find an edge, and the pixel blends across it by how sharp the step
// is. Green stands for brightness, as in FXAA's cheap form; three
// nearest-texel reads a pixel (llvmpipe reads those faster than texelFetch).
inline constexpr const char* kFxaaFragment = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uFrame;
uniform vec4 uTint;  // a full-screen flash of the HUD, premultiplied
void main() {
    vec3 cM = texture(uFrame, vUv).rgb;
    vec3 cN = textureOffset(uFrame, vUv, ivec2(0, 1)).rgb;
    vec3 cE = textureOffset(uFrame, vUv, ivec2(1, 0)).rgb;
    float dN = abs(cN.g - cM.g), dE = abs(cE.g - cM.g);
    float d = max(dN, dE);
    // The sharper step wins; the blend grows with how much it stands out,
    // and is none below a threshold that rises with brightness. One path
    // for every pixel: a software renderer runs both sides of a branch.
    float w = d < max(0.05, cM.g * 0.12) ? 0.0 : clamp(d * 2.0, 0.0, 0.5) * (1.0 - 0.5 * min(dN, dE) / d);
    vec3 c = mix(cM, dN > dE ? cN : cE, w);
    oColor = vec4(c * (1.0 - uTint.a) + uTint.rgb, 1.0);
}
)";

// Scales the smaller frame up to the window, tinted like the FXAA pass;
// nearest texel, as a filtered read costs a software renderer several times
// more and low graphics are for machines that need the time.
inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uFrame;
uniform vec4 uTint;  // a full-screen flash of the HUD, premultiplied
void main() {
    vec3 c = texture(uFrame, vUv).rgb;
    oColor = vec4(c * (1.0 - uTint.a) + uTint.rgb, 1.0);
}
)";

// The sniper scope: black outside the lens, a fine reticle with mil dots,
// the lens darkening towards its rim.
inline constexpr const char* kScopeFragment = R"(
in vec2 vUv;
out vec4 oColor;
uniform vec2 uSize;
uniform vec2 uSway;
void main() {
    vec2 px = vUv * uSize;
    vec2 c = uSize * 0.5;
    float r = min(uSize.x, uSize.y) * 0.46;
    float d = length(px - c - uSway);
    float outside = smoothstep(r - 1.5, r + 1.5, d);
    float rim = smoothstep(r * 0.72, r, d) * 0.55;
    vec2 q = px - c;
    float line = 0.0;
    float thin = 1.0 - smoothstep(0.4, 1.2, abs(q.y));
    float thinV = 1.0 - smoothstep(0.4, 1.2, abs(q.x));
    float heavy = (1.0 - smoothstep(2.0, 3.0, abs(q.y))) * step(r * 0.5, abs(q.x));
    float heavyV = (1.0 - smoothstep(2.0, 3.0, abs(q.x))) * step(r * 0.5, -q.y);
    line = max(max(thin, thinV), max(heavy, heavyV));
    float mil = r * 0.08;
    vec2 m = vec2(mod(abs(q.x) + mil * 0.5, mil) - mil * 0.5, mod(abs(q.y) + mil * 0.5, mil) - mil * 0.5);
    float dots = (1.0 - smoothstep(1.5, 2.5, length(vec2(m.x, q.y)))) * step(mil * 0.5, abs(q.x)) * step(abs(q.x), r * 0.5);
    dots += (1.0 - smoothstep(1.5, 2.5, length(vec2(q.x, m.y)))) * step(mil * 0.5, abs(q.y)) * step(abs(q.y), r * 0.5);
    float centre = 1.0 - smoothstep(1.2, 2.0, length(q));
    float ink = clamp(max(line, dots), 0.0, 1.0) * (1.0 - outside);
    vec3 col = mix(vec3(0.0), vec3(0.9, 0.1, 0.05), centre);
    float alpha = max(outside, max(ink * 0.9, max(rim, centre)));
    oColor = vec4(col, alpha);
}
)";

}  // namespace tw::render::shaders
