#pragma once
// GLSL 3.30 sources of the built-in shaders. Every program is the version line, its variant
// defines (SHADOWS, POINT_LIGHTS, UNLIT), CommonHeader() (the per-frame uniform block and
// the lighting, shadow and fog helpers) and its own body.
// Custom shader files get the same header, so they can call Lighting() and ApplyFog().
#include <string>

namespace lark::gl {

const std::string& CommonHeader();
extern const char* kStandardVertex;
extern const char* kStandardFragment;
extern const char* kTerrainFragment;
extern const char* kPlaceholderFragment;
extern const char* kDepthVertex;
extern const char* kDepthFragment;
extern const char* kSkyVertex;
extern const char* kSkyFragment;
extern const char* kSkyBlitFragment;
extern const char* kParticleVertex;
extern const char* kParticleFragment;

}  // namespace lark::gl
