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
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalN;
out vec3 vColor;
out vec4 vLight;
flat out vec4 vSize;
void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 ns = aNormal / max(iScale.xyz * iScale.xyz, vec3(1e-6));
    vNormal = normalize(vec3(dot(iRow0.xyz, ns), dot(iRow1.xyz, ns), dot(iRow2.xyz, ns)));
    vWorld = w;
    vLocal = aPos * iScale.xyz;
    vLocalN = aNormal;
    vColor = iColor.rgb;
    vSize = vec4(iScale.xyz, iScale.w);
    vLight = uLightViewProj * vec4(w + vNormal * 0.08, 1.0);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline constexpr const char* kWorldFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalN;
in vec3 vColor;
in vec4 vLight;
flat in vec4 vSize;
out vec4 oColor;
uniform int uMaterial;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform float uNight;
uniform float uExposure;
uniform int uShadows;
uniform int uContactShade;
uniform sampler2DShadow uShadowMap;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor * vColor;
    vec3 emissive = vec3(0.0);
    float spec = 0.0;
    float shine = 24.0;
    float ao = 1.0;
    vec3 h = vSize.xyz * 0.5;
    vec3 ln = vLocalN;
    bool side = abs(ln.y) < 0.5;
    // Face coordinates in metres: u across the face, v up from its bottom.
    float u = abs(ln.x) > 0.5 ? vLocal.z : vLocal.x;
    float hu = abs(ln.x) > 0.5 ? h.z : h.x;
    float v = vLocal.y + h.y;
    vec2 top = vLocal.xz;

    if (uMaterial == 1) {  // ground
        float k = noise(vWorld.xz * 0.08) * 0.55 + noise(vWorld.xz * 0.7) * 0.3 + noise(vWorld.xz * 4.0) * 0.15;
        base *= 0.72 + 0.5 * k;
    } else if (uMaterial == 2) {  // walls with windows
        if (side) {
            vec2 cell = vec2((u + hu) / 3.0, v / 3.2);
            vec2 f = fract(cell);
            float win = step(0.28, f.x) * step(f.x, 0.72) * step(0.3, f.y) * step(f.y, 0.78);
            win *= step(1.0, cell.y) * step(v, 2.0 * h.y - 1.0) * step(0.9, hu - abs(u));
            float lit = step(hash(floor(cell) + vec2(vSize.w * 7.0, ln.x * 3.0 + ln.z)), uNight);
            vec3 glass = mix(vec3(0.02, 0.025, 0.035), uSkyColor * 0.35, 0.5 + 0.5 * n.y);
            base = mix(base, glass, win);
            emissive += win * lit * vec3(1.0, 0.72, 0.38) * 0.9;
            spec += win * 0.6;
            base *= mix(0.78, 1.0, step(0.45, v));                      // plinth
            base *= mix(1.0, 1.12, step(2.0 * h.y - 0.35, v));          // coping
            base *= 0.92 + 0.16 * noise(vec2(u * 0.6, v * 2.5) + vSize.w);
        } else {
            base *= 0.7 + 0.15 * noise(top * 0.5);
        }
    } else if (uMaterial == 3) {  // concrete panels
        vec2 f = fract(vec2(u, v) / vec2(2.0, 1.5));
        float seam = step(0.97, f.x) + step(0.96, f.y);
        base *= (side ? 1.0 - 0.18 * min(seam, 1.0) : 0.85) * (0.9 + 0.2 * noise(vec2(u, v) * 0.8));
    } else if (uMaterial == 4) {  // crate planks and frame
        float w = side ? u : top.x;
        float plank = fract((side ? v : top.y) / 0.22);
        base *= 0.9 + 0.12 * noise(vec2(w * 0.8, (side ? v : top.y) * 14.0));
        base *= mix(0.7, 1.0, step(0.08, plank));
        float edge = min(side ? hu - abs(u) : min(h.x - abs(top.x), h.z - abs(top.y)), side ? min(v, 2.0 * h.y - v) : 1.0);
        base *= mix(0.62, 1.0, step(0.1, edge));
    } else if (uMaterial == 5) {  // sandbags
        float row = floor(v / 0.24);
        float along = (side ? u : top.x) / 0.55 + row * 0.5;
        float fx = fract(along), fy = fract(v / 0.24);
        float bulge = sin(3.14159 * fx) * sin(3.14159 * fy);
        base *= 0.55 + 0.5 * sqrt(max(bulge, 0.0));
    } else if (uMaterial == 6) {  // corrugated metal
        base *= side ? 0.82 + 0.18 * sin(u * 28.0) : 0.9;
        spec = 0.5;
        shine = 40.0;
    } else if (uMaterial == 7) {  // foliage
        base *= 0.6 + 0.7 * noise(vLocal.xy * 3.0 + vLocal.zx * 2.0 + vSize.w * 13.0);
    } else if (uMaterial == 8) {  // water
        float wv = noise(vWorld.xz * 0.4 + vec2(0.0, vSize.w)) - 0.5;
        n = normalize(vec3(wv * 0.3, 1.0, noise(vWorld.zx * 0.35) * 0.3 - 0.15));
        spec = 1.2;
        shine = 60.0;
    } else if (uMaterial == 9) {  // uniform camouflage
        float c = noise(vLocal.xy * 7.0 + vLocal.zy * 5.0 + vSize.w * 17.0);
        base *= c > 0.62 ? 0.62 : (c < 0.3 ? 1.15 : 1.0);
    } else if (uMaterial == 10) {  // head: face under a helmet
        float t = v / (2.0 * h.y);
        vec3 helmet = vec3(0.09, 0.1, 0.07);
        base = mix(base, helmet, step(0.62, t));
        if (ln.z > 0.5) base = mix(base, vec3(0.02), step(0.45, t) * step(t, 0.55));
        spec = step(0.62, t) * 0.2;
    } else if (uMaterial == 11) {  // glowing
        emissive = base * 1.6;
        base = vec3(0.0);
    }

    if (uContactShade == 1) {
        ao *= mix(0.55, 1.0, clamp(vWorld.y / 1.4, 0.0, 1.0));
        if (side) ao *= mix(0.8, 1.0, clamp((hu - abs(u)) / 0.35, 0.0, 1.0));
    }

    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
    if (uShadows == 1 && ndl > 0.0) {
        vec3 lp = vLight.xyz / vLight.w * 0.5 + 0.5;
        if (lp.z < 1.0) shadow = texture(uShadowMap, vec3(lp.xy, lp.z - 0.0015));
    }
    vec3 amb = mix(uGroundAmbient, uSkyColor, n.y * 0.5 + 0.5);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 e = toEye / max(dist, 1e-4);
    float sp = spec > 0.0 ? spec * pow(max(dot(n, normalize(l + e)), 0.0), shine) : 0.0;
    vec3 col = base * (amb * ao + uSunColor * ndl * shadow) + uSunColor * sp * shadow + emissive;
    if (uMaterial == 8) col = mix(col, uSkyColor * 1.3, 0.35 * pow(1.0 - max(dot(n, e), 0.0), 3.0));

    float fd = max(dist - 0.3 * uFogDistance, 0.0) / (0.7 * uFogDistance);
    float fog = 1.0 - exp(-3.0 * fd * fd);
    vec3 fc = uFogColor + uSunColor * 0.25 * pow(max(dot(-e, l), 0.0), 8.0);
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

// Sky behind everything: horizon to zenith, the sun, clouds, stars at night.
inline constexpr const char* kSkyFragment = R"(
in vec2 vUv;
out vec4 oColor;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uNight;
uniform float uClouds;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 far = uInvViewProj * vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(vUv * 2.0 - 1.0, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    float y = d.y;
    vec3 col = mix(uHorizon, uZenith, pow(clamp(y, 0.0, 1.0), 0.55));
    col = mix(col, uFogColor, exp(-max(y, 0.0) * 14.0));
    if (y < 0.0) col = uFogColor;
    float s = max(dot(d, -uSunDir), 0.0);
    col += uSunColor * (pow(s, 900.0) * 6.0 + pow(s, 12.0) * 0.25);
    if (uClouds > 0.0 && y > 0.02) {
        vec2 c = d.xz / (y + 0.12) * 1.6;
        float k = noise(c) * 0.65 + noise(c * 2.7) * 0.35;
        float cover = smoothstep(1.0 - uClouds, 1.05 - uClouds * 0.5, k) * smoothstep(0.02, 0.2, y);
        vec3 cloud = mix(uHorizon * 1.1, uSunColor, 0.35) * (0.75 + 0.35 * s);
        col = mix(col, cloud, cover * 0.8);
    }
    if (uNight > 0.5 && y > 0.05) {
        vec2 g = floor(vec2(atan(d.x, d.z) * 260.0, y * 260.0));
        col += vec3(step(0.9975, hash(g))) * 0.8 * smoothstep(0.05, 0.3, y);
    }
    oColor = vec4(sqrt(max(col, vec3(0.0))), 1.0);
}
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

// Anti-aliasing on the luminance edges of the finished frame.
inline constexpr const char* kFxaaFragment = R"(
in vec2 vUv;
out vec4 oColor;
uniform sampler2D uFrame;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 cM = texture(uFrame, vUv).rgb;
    float lM = luma(cM);
    float lNW = luma(texture(uFrame, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lNE = luma(texture(uFrame, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lSW = luma(texture(uFrame, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lSE = luma(texture(uFrame, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.05, lMax * 0.125)) { oColor = vec4(cM, 1.0); return; }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uFrame, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uFrame, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float lB = luma(b);
    oColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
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
