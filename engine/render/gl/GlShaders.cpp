/*
 * Holds the GLSL text the renderer compiles, split into one shared header and the vertex and
 * fragment bodies that follow it. The standard vertex body feeds the standard, terrain and
 * placeholder fragments, so those three declare the same five inputs whether they read them or
 * not. The depth pair fills the map that ShadowAt() in the header later samples, so it has to run
 * before lit surfaces are drawn. Lit bodies share one colour path: square the stored colour, light
 * it, bring it back with Display(), then mix in fog. Sky, particles and unlit surfaces stay in
 * display colour throughout.
 */
#include "render/gl/GlShaders.h"

namespace lark::gl {

// The string is built on the first call and lives until exit, so the returned reference stays
// valid for callers that keep it.
const std::string& CommonHeader() {
  // The Frame block must match the uploaded bytes member for member. With only mat4 and vec4
  // members std140 adds no padding: three matrices take 192 bytes, twelve vectors another 192, so
  // u_lightPos starts at 384 and the block ends at 896. The light loop does not clamp
  // u_lightCount.x, which must stay within 0 to 8. Point light falls off to exactly zero at its
  // range: at distance 5 of range 10, x is 0.75 and att 0.5625. Shadows fade over the last fifth
  // of their distance: with 100, a point at 90 gets fade 0.5. FogFactor is 1 for clear and 0 for
  // full fog.
  static const std::string s = R"(
#ifndef SHADOWS
#define SHADOWS 1
#endif
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 1
#endif
layout(std140) uniform Frame {
  mat4 u_viewProj;
  mat4 u_view;
  mat4 u_lightViewProj;
  vec4 u_cameraPos;     // xyz, w: time in seconds
  vec4 u_cameraRight;
  vec4 u_cameraUp;
  vec4 u_sunDir;        // xyz: the way sunlight travels, w: 1 with a sun
  vec4 u_sunColor;      // linear
  vec4 u_ambientSky;    // linear
  vec4 u_ambientGround;
  vec4 u_fogColor;      // sRGB, w: 1 when fog is on
  vec4 u_fogParams;     // x start, y end
  vec4 u_shadowParams;  // x on, y strength, z distance, w world units per texel
  vec4 u_lightCount;
  vec4 u_snow;          // x settled snow 0..1
  vec4 u_lightPos[8];   // xyz, w range
  vec4 u_lightColor[8]; // linear rgb, w type: 0 directional, 1 point, 2 spot
  vec4 u_lightDir[8];   // xyz, w cos of the outer half angle
  vec4 u_lightSpot[8];  // x cos of the inner half angle
};
uniform sampler2DShadow u_shadowMap;

// Variants are compiled with and without shadows and point lights, because a software
// renderer pays for skipped branches too.
float ShadowAt(vec3 wp, vec3 n) {
#if SHADOWS
  float d = length(wp - u_cameraPos.xyz);
  if (d >= u_shadowParams.z) return 1.0;  // beyond the shadow distance: faded out anyway
  float texel = u_shadowParams.w;
  float ndl = dot(n, -u_sunDir.xyz);
  // Push the lookup off the surface, more on surfaces turned away from the sun.
  vec3 p = wp + n * texel * (1.0 + 2.0 * (1.0 - clamp(ndl, 0.0, 1.0)));
  vec4 ls = u_lightViewProj * vec4(p, 1.0);
  vec3 c = ls.xyz / ls.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  vec2 ts = 1.0 / vec2(textureSize(u_shadowMap, 0));
  float z = c.z - 0.0004;
  float sum = texture(u_shadowMap, vec3(c.xy + vec2(-0.75, -0.75) * ts, z));
  sum += texture(u_shadowMap, vec3(c.xy + vec2(0.75, -0.75) * ts, z));
  sum += texture(u_shadowMap, vec3(c.xy + vec2(-0.75, 0.75) * ts, z));
  sum += texture(u_shadowMap, vec3(c.xy + vec2(0.75, 0.75) * ts, z));
  sum *= 0.25;
  float fade = clamp((u_shadowParams.z - d) / (u_shadowParams.z * 0.2), 0.0, 1.0);
  return mix(1.0, mix(1.0, sum, u_shadowParams.y), fade);
#else
  return 1.0;
#endif
}

// Linear albedo and normal in, linear light out (Blinn-Phong with hemisphere ambient).
vec3 Lighting(vec3 albedo, vec3 N, vec3 wp, float specularStrength, float shininess, float receiveShadows) {
  vec3 V = normalize(u_cameraPos.xyz - wp);
  vec3 diffuse = mix(u_ambientGround.rgb, u_ambientSky.rgb, N.y * 0.5 + 0.5);
  vec3 highlight = vec3(0.0);
  if (u_sunDir.w > 0.5) {
    vec3 L = -u_sunDir.xyz;
    float ndl = dot(N, L);
    if (ndl > 0.0) {
      float sh = receiveShadows > 0.5 ? ShadowAt(wp, N) : 1.0;
      diffuse += u_sunColor.rgb * ndl * sh;
      vec3 H = normalize(L + V);
      highlight += u_sunColor.rgb * pow(max(dot(N, H), 0.0), shininess) * specularStrength * sh;
    }
  }
#if POINT_LIGHTS
  int count = int(u_lightCount.x);
  for (int i = 0; i < count; ++i) {
    vec3 L;
    float att = 1.0;
    float type = u_lightColor[i].w;
    if (type < 0.5) {
      L = -u_lightDir[i].xyz;
    } else {
      vec3 d = u_lightPos[i].xyz - wp;
      float dist = length(d);
      L = d / max(dist, 1e-4);
      float x = clamp(1.0 - (dist * dist) / (u_lightPos[i].w * u_lightPos[i].w), 0.0, 1.0);
      att = x * x;
      if (type > 1.5) att *= smoothstep(u_lightDir[i].w, u_lightSpot[i].x, dot(-L, u_lightDir[i].xyz));
    }
    float ndl = max(dot(N, L), 0.0);
    diffuse += u_lightColor[i].rgb * ndl * att;
    vec3 H = normalize(L + V);
    highlight += u_lightColor[i].rgb * pow(max(dot(N, H), 0.0), shininess) * specularStrength * att * step(0.0001, ndl);
  }
#endif
  return albedo * diffuse + highlight;
}

// Settled snow over a linear albedo: faces turned up whiten as the cover grows, the flattest
// first, in soft patches (smooth noise in world space, drifts and tufts) before it closes.
float SnowHash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float SnowNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(SnowHash(i), SnowHash(i + vec2(1, 0)), f.x), mix(SnowHash(i + vec2(0, 1)), SnowHash(i + vec2(1, 1)), f.x),
             f.y);
}
vec3 SnowOver(vec3 albedo, vec3 N, vec3 wp) {
  float cover = u_snow.x;
  if (cover <= 0.0) return albedo;
  float ragged = 0.65 * SnowNoise(wp.xz * 0.07) + 0.35 * SnowNoise(wp.xz * 0.6 + 17.0);
  float lie = smoothstep(0.45, 0.85, N.y) * smoothstep(ragged - 0.08, ragged + 0.08, cover * 1.25 - 0.12);
  return mix(albedo, vec3(0.80, 0.83, 0.88), lie);
}

// Colours are stored with a gamma of 2 (close to sRGB and much cheaper than pow()).
vec3 ToLinear(vec3 c) { return c * c; }
// Linear light to display colour: a filmic curve, then gamma.
vec3 Display(vec3 c) {
  vec3 x = max(c, vec3(0.0)) * 0.85;
  vec3 t = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
  return sqrt(clamp(t, 0.0, 1.0));
}

float FogFactor(vec3 wp) {
  if (u_fogColor.w < 0.5) return 1.0;
  float d = length(wp - u_cameraPos.xyz);
  return clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 0.001), 0.0, 1.0);
}
// Fog mixes in display space so the fog colour shows exactly as the scene sets it.
vec3 ApplyFog(vec3 displayColor, vec3 wp) { return mix(u_fogColor.rgb, displayColor, FogFactor(wp)); }
)";
  return s;
}

// A mat4 needs four attribute locations, so the model matrix arrives as four columns at 4 to 7 and
// is put together here. The normal goes through the matrix without being normalised; the lit
// fragment bodies do that, which also cancels uniform scale. u_texST scales first and then
// offsets: uv (0.5, 0.5) with (2, 2, 0.25, 0) gives (1.25, 1.0). World position is passed on
// because lighting, shadows, snow and fog all work in world space.
const char* kStandardVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_tint;
uniform vec4 u_texST;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_tint;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec4 wp = model * vec4(a_position, 1.0);
  v_worldPos = wp.xyz;
  v_normal = mat3(model) * a_normal;
  v_uv = a_uv * u_texST.xy + u_texST.zw;
  v_color = a_color;
  v_tint = i_tint;
  gl_Position = u_viewProj * wp;
}
)";

// CUTOUT and UNLIT have no default, unlike SHADOWS and POINT_LIGHTS in the header, so the
// program's defines must supply both. Alpha is the product of material, tint, texture and, when
// enabled, vertex colour, and the cutoff tests that product: 0.4 against a cutoff of 0.5 is
// dropped. The unlit branch skips both ToLinear() and Display(), so a stored colour shows
// unchanged apart from emission and fog. In the lit branch emission is added after lighting, so
// shadows do not darken it. Normals flip on back faces so that both sides of a thin sheet are lit
// correctly.
const char* kStandardFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_tint;
uniform vec4 u_color;
uniform vec4 u_emission;
uniform vec4 u_material;  // x specular, y shininess, z vertex colours
uniform vec4 u_alpha;     // x cutoff (negative: none), y receive shadows
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
  vec4 base = u_color * v_tint * texture(u_mainTex, v_uv);
  if (u_material.z > 0.5) base *= v_color;
#if CUTOUT
  // Only cut-out materials may discard: a shader that can discard loses the early depth test.
  if (base.a < u_alpha.x) discard;
#endif
#if UNLIT
  vec3 c = clamp(base.rgb + u_emission.rgb, 0.0, 1.0);
#else
  vec3 N = normalize(v_normal);
  if (!gl_FrontFacing) N = -N;
  vec3 lin = Lighting(SnowOver(ToLinear(base.rgb), N, v_worldPos), N, v_worldPos, u_material.x, u_material.y, u_alpha.y);
  vec3 c = Display(lin + ToLinear(u_emission.rgb));
#endif
  o_color = vec4(ApplyFog(c, v_worldPos), base.a);
}
)";

const char* kTerrainFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_tint;
uniform sampler2D u_splat;
uniform sampler2D u_layer0;      // detail: each layer's brightness in one channel, 0.5 = average
uniform vec4 u_layerAverage[4];  // sRGB average colour of each layer (texture x tint)
uniform vec4 u_layerTile;        // x: repeats of the detail per world unit
uniform vec4 u_terrain;          // x basemap distance
out vec4 o_color;
void main() {
  // Three lookups for any number of layers up to four: a software renderer can afford it.
  vec4 w = texture(u_splat, v_uv);
  w /= max(dot(w, vec4(1.0)), 0.001);
  float d = length(v_worldPos - u_cameraPos.xyz);
  float far = smoothstep(u_terrain.x * 0.8, u_terrain.x, d);
  vec2 p = v_worldPos.xz;
  vec4 detail = mix(texture(u_layer0, p * u_layerTile.x) * 2.0, vec4(1.0), far);
  // A slow second look breaks up the repeat (patches of lighter and darker ground).
  vec4 macro = texture(u_layer0, p * u_layerTile.x * 0.071 + 0.37) * 2.0;
  detail *= mix(vec4(1.0), macro, 0.35);
  vec3 c = w.x * u_layerAverage[0].rgb * detail.x + w.y * u_layerAverage[1].rgb * detail.y +
           w.z * u_layerAverage[2].rgb * detail.z + w.w * u_layerAverage[3].rgb * detail.w;
  c = clamp(c, 0.0, 1.0);
  vec3 N = normalize(v_normal);
  vec3 lin = Lighting(SnowOver(ToLinear(c), N, v_worldPos), N, v_worldPos, 0.04, 12.0, 1.0);
  o_color = vec4(ApplyFog(Display(lin), v_worldPos), 1.0);
}
)";

// Cells are half a world unit wide because the position is doubled before floor(): (0.6, 0, 0)
// lands in cell (1, 0, 0), whose odd sum gives magenta. GLSL's mod() follows floor(), so -1 also
// counts as odd and the pattern continues unbroken across the origin. It needs no texture,
// lighting or material uniforms, so it can draw when those are unavailable.
const char* kPlaceholderFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_tint;
out vec4 o_color;
void main() {
  // Magenta and black checks in world space: impossible to mistake for real content.
  vec3 q = floor(v_worldPos * 2.0);
  float odd = mod(q.x + q.y + q.z, 2.0);
  o_color = vec4(mix(vec3(0.05), vec3(1.0, 0.0, 1.0), odd), 1.0);
}
)";

// The matrix columns keep the locations used by kStandardVertex, so the same mesh and instance
// layout serves both passes. Positions go through u_lightViewProj, the matrix ShadowAt() uses for
// its lookup; if the two differed, the stored and compared depths would no longer agree.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  gl_Position = u_lightViewProj * (model * vec4(a_position, 1.0));
}
)";

// An empty body is enough, since the rasteriser writes depth itself. With no colour output and no
// discard, the depth test can run early.
const char* kDepthFragment = R"(
void main() {}
)";

// Builds one triangle from the vertex number alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), which covers the whole view without a seam. No attributes are read, though a core profile
// still needs a vertex array bound for the draw. With z equal to w the depth is exactly 1, so
// against a buffer cleared to 1 a less-than test would reject it; less-or-equal lets it fill the
// pixels nothing else covered.
const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Layers go on from back to front: gradient, horizon glow, halo, stars, clouds, disc, fog. The
// order matters, as clouds must cover the stars and their density also dims the disc. Stars sit in
// the cells of a grid over the direction, and a hash above 0.975 lights about one cell in forty.
// More cover lowers the noise threshold: cover 0.5 puts the edge at 0.39, full cover at 0.14.
// Adding 0.15 to h keeps the cloud coordinates finite at the horizon. u_towardsSun is normalised,
// so it must not be zero.
const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;  // inverse of projection x view rotation
uniform vec4 u_zenith;       // sRGB
uniform vec4 u_horizon;
uniform vec4 u_ground;
uniform vec4 u_skySunColor;     // rgb, w disc radius (radians)
uniform vec4 u_sunParams;    // x glow, y horizon glow, z stars, w cloud cover
uniform vec4 u_glowColor;    // rgb, w 1 for a moon
uniform vec4 u_cloudColor;   // rgb
uniform vec4 u_cloudShade;   // rgb, w drift speed
uniform vec4 u_towardsSun;
out vec4 o_color;

float Hash3(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = Hash2(i), b = Hash2(i + vec2(1, 0)), c = Hash2(i + vec2(0, 1)), d = Hash2(i + vec2(1, 1));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float Fbm(vec2 p, int octaves) {
  float s = 0.0, a = 0.5, norm = 0.0;
  for (int i = 0; i < octaves; ++i) {
    s += Noise(p) * a;
    norm += a;
    p = p * 2.03 + vec2(1.7, 9.2);
    a *= 0.5;
  }
  return s / norm;
}

void main() {
  vec4 p = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w);
  float h = dir.y;
  float time = u_cameraPos.w;
  vec3 sky;
  if (h >= 0.0) sky = mix(u_horizon.rgb, u_zenith.rgb, smoothstep(0.0, 1.0, pow(h, 0.55)));
  else sky = mix(u_horizon.rgb, u_ground.rgb, smoothstep(0.0, 0.2, -h));

  vec3 S = normalize(u_towardsSun.xyz);
  float cosA = dot(dir, S);
  float sunSide = pow(clamp(cosA * 0.5 + 0.5, 0.0, 1.0), 3.0);
  float band = exp(-abs(h) * 5.0);
  sky = mix(sky, u_glowColor.rgb, clamp(u_sunParams.y * band * sunSide, 0.0, 1.0));
  float halo = pow(max(cosA, 0.0), 48.0) * 0.6 + pow(max(cosA, 0.0), 6.0) * 0.15;
  sky += u_skySunColor.rgb * u_sunParams.x * halo * (u_glowColor.w > 0.5 ? 0.4 : 1.0);

  if (u_sunParams.z > 0.0 && h > 0.0) {
    vec3 q = dir * 260.0;
    vec3 cell = floor(q);
    float r = Hash3(cell);
    if (r > 0.975) {
      vec3 star = cell + vec3(Hash3(cell + 1.7), Hash3(cell + 3.1), Hash3(cell + 5.3));
      float b = smoothstep(0.55, 0.0, length(q - star)) * (r - 0.975) / 0.025;
      float twinkle = 0.75 + 0.25 * sin(time * 2.5 + r * 400.0);
      sky += vec3(0.9, 0.95, 1.0) * b * twinkle * u_sunParams.z * smoothstep(0.02, 0.2, h) * 1.6;
    }
  }

  float cloud = 0.0;
  if (u_sunParams.w > 0.0 && h > 0.0) {
    vec2 uv = dir.xz / (h + 0.15) * 0.9 + vec2(time, time * 0.35) * u_cloudShade.w;
    float n = Fbm(uv * 1.6, 5);
    float cover = u_sunParams.w;
    float edge = 0.64 - cover * 0.5;
    cloud = smoothstep(edge, edge + 0.28, n) * smoothstep(0.0, 0.1, h);
    if (cloud > 0.0) {  // clear sky needs no cloud shading
      float shade = smoothstep(0.45, 1.0, Fbm(uv * 1.6 + S.xz * 0.15, 3));
      vec3 cc = mix(u_cloudColor.rgb, u_cloudShade.rgb, shade * 0.85);
      cc += u_skySunColor.rgb * pow(max(cosA, 0.0), 10.0) * 0.35 * (u_glowColor.w > 0.5 ? 0.2 : 1.0);
      sky = mix(sky, cc, cloud * 0.92);
    }
  }

  float size = max(u_skySunColor.w, 0.0001);
  float disc = smoothstep(cos(size), cos(size * 0.8), cosA);
  if (u_glowColor.w > 0.5) {
    // A pale moon with faint maria.
    vec3 side = normalize(cross(S, vec3(0.0, 1.0, 0.0)));
    vec3 up = cross(side, S);
    vec2 m = vec2(dot(dir, side), dot(dir, up)) / size;
    float maria = Noise(m * 2.5 + 3.0) * 0.35;
    sky = mix(sky, vec3(0.92, 0.93, 0.88) * (1.0 - maria), disc * (1.0 - cloud * 0.8));
  } else {
    sky = mix(sky, vec3(1.0, 0.98, 0.92), disc * (1.0 - cloud * 0.9) * step(0.0, h + size));
  }

  if (u_fogColor.w > 0.5) {
    float f = 1.0 - smoothstep(0.0, 0.22, abs(h));
    sky = mix(sky, u_fogColor.rgb, f * 0.85);
  }
  o_color = vec4(clamp(sky, 0.0, 1.0), 1.0);
}
)";

// The sky drawn at a lower resolution, stretched over the view (smoothly: it has no edges).
const char* kSkyBlitFragment = R"(
in vec2 v_ndc;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() { o_color = vec4(texture(u_mainTex, v_ndc * 0.5 + 0.5).rgb, 1.0); }
)";

// Corners are expected to run from -0.5 to 0.5, since adding 0.5 has to give texture coordinates
// from 0 to 1; size is then the full width. Facing mode turns the corner by i_velRot.w in degrees
// and ignores the velocity. Stretched mode does the reverse and lengthens the quad along its
// motion: size 0.2 at speed 10 with 0.05 per speed gives 0.7. A particle almost at rest takes the
// camera's up as its axis, and one moving straight at the camera takes its right as the side,
// because neither has a usable direction to normalise.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 4) in vec4 i_posSize;
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_velRot;
uniform vec4 u_particle;  // x mode (0 facing the camera, 1 stretched along the motion), y length per speed
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
  vec3 c = i_posSize.xyz;
  float size = i_posSize.w;
  vec3 wp;
  if (u_particle.x < 0.5) {
    float r = radians(i_velRot.w);
    float cs = cos(r), sn = sin(r);
    vec2 q = vec2(a_corner.x * cs - a_corner.y * sn, a_corner.x * sn + a_corner.y * cs);
    wp = c + (u_cameraRight.xyz * q.x + u_cameraUp.xyz * q.y) * size;
  } else {
    vec3 v = i_velRot.xyz;
    float speed = length(v);
    vec3 axis = speed > 1e-4 ? v / speed : u_cameraUp.xyz;
    vec3 toCam = normalize(u_cameraPos.xyz - c);
    vec3 side = cross(axis, toCam);
    side = length(side) > 1e-4 ? normalize(side) : u_cameraRight.xyz;
    float len = size + speed * u_particle.y;
    wp = c + side * a_corner.x * size + axis * a_corner.y * len;
  }
  v_uv = a_corner + 0.5;
  v_color = i_color;
  v_worldPos = wp;
  gl_Position = u_viewProj * vec4(wp, 1.0);
}
)";

// Additive sprites fade by alpha instead of mixing towards the fog colour, because adding that
// colour would brighten the fog behind them. At a fog factor of 0.5 an alpha of 0.8 becomes 0.4,
// which dims the sprite as long as the blend function multiplies by source alpha. Other sprites
// mix their colour and keep their alpha, so their outline stays the same in fog. The colours are
// already display colours, so Display() is not applied.
const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec4 u_light;  // rgb multiplier for lit sprites, w 1 when additive
out vec4 o_color;
void main() {
  vec4 c = texture(u_mainTex, v_uv) * v_color * u_color;
  c.rgb *= u_light.rgb;
  if (u_light.w > 0.5) c.a *= FogFactor(v_worldPos);
  else c.rgb = ApplyFog(c.rgb, v_worldPos);
  o_color = c;
}
)";

}  // namespace lark::gl
