/*
 * Draws a FramePlan with OpenGL 3.3 core. Init builds the programs and shared buffers; after that
 * a frame runs BeginFrame, Render for a view, then EndFrame, which copies an intermediate
 * framebuffer to the window when one was used. Render uploads the frame's uniforms and instances
 * first, then draws shadows, opaque batches, sky, transparent batches and particles, since the
 * later passes read what the earlier ones left in buffers and depth. Meshes and textures are
 * mirrored on the GPU on first use and refreshed when their version number changes. The member
 * target_ holds the framebuffer that passes return to, which lets RenderOffscreen reuse Render
 * unchanged.
 */
#include "render/gl/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>

#include "core/Log.h"
#include "core/Paths.h"
#include "render/MeshClusters.h"
#include "render/MeshLod.h"
#include "render/Terrain.h"
#include "render/gl/GlShaders.h"

namespace lark::gl {

namespace {

// LARK_GL_PROFILE=1 prints how long each pass of a frame takes (waiting for the GPU after
// each, so it slows the frame down; for finding what is expensive).
class PassTimer {
 public:
  // The variable's presence is what counts, not its value, so LARK_GL_PROFILE=0 turns timing on as
  // well.
  PassTimer() : on_(std::getenv("LARK_GL_PROFILE") != nullptr), last_(Now()) {}
  // Prints the time since the previous Mark, or since construction for the first one, so the calls
  // must sit right after the pass they name. With last_ at 1.000 s and now at 1.004 s the line
  // reads 4.00 ms.
  void Mark(const char* pass) {
    if (!on_) return;
    glFinish();
    double t = Now();
    std::fprintf(stderr, "%-12s %7.2f ms\n", pass, (t - last_) * 1000.0);
    last_ = t;
  }

 private:
  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  bool on_;
  double last_;
};

// Mirrors the Frame uniform block (std140: only mat4 and vec4 members, so no padding).
struct FrameBlock {
  // Member order is the layout: UploadFrame copies the struct as raw bytes, so a change here needs
  // the same change in the shaders' Frame block. The size is 3 matrices (192 bytes), 12 vectors
  // (192 bytes) and 4 arrays of 8 vectors (512 bytes), 896 bytes in all. Spare w components carry
  // flags and scalars, such as the time in cameraPos.w.
  glm::mat4 viewProj, view, lightViewProj;
  glm::vec4 cameraPos, cameraRight, cameraUp, sunDir, sunColor, ambientSky, ambientGround, fogColor, fogParams,
      shadowParams, lightCount, snow;
  glm::vec4 lightPos[8], lightColor[8], lightDir[8], lightSpot[8];
};

// Twelve floats make a 48-byte stride, with attributes at byte offsets 0, 12, 24 and 32. The
// pointer setup and the packing loop in GlBackend::Mesh both depend on this order.
constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4

// On success the caller owns the shader in `out`. On failure the shader is already deleted and
// `out` is 0, so the caller has nothing to release, and `log` holds the driver's text.
bool CompileStage(GLenum stage, const std::string& src, GLuint& out, std::string& log) {
  out = glCreateShader(stage);
  const char* p = src.c_str();
  glShaderSource(out, 1, &p, nullptr);
  glCompileShader(out);
  GLint ok = 0;
  glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(out, GL_INFO_LOG_LENGTH, &len);
    // At least one byte is kept even when the driver reports an empty log. The reported length
    // counts the terminating NUL, which the assignment through c_str() below drops again.
    std::string l(std::max(len, 1), '\0');
    glGetShaderInfoLog(out, len, nullptr, l.data());
    log = l.c_str();
    glDeleteShader(out);
    out = 0;
    return false;
  }
  return true;
}

// First line of a compiler log, without the trailing newline (the error is one log line).
std::string FirstLine(const std::string& s) {
  auto end = s.find('\n');
  return s.substr(0, end == std::string::npos ? s.size() : end);
}

// Reads the whole file without newline translation. Returns false if it cannot be opened and
// leaves `out` as it was.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

// Owns a linked program and remembers its uniform locations. The backend holds these through
// unique_ptr, which keeps the delete in the destructor to a single run; a copy would delete the
// same id twice.
struct GlBackend::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  // A name the program lacks gives -1, and that is cached too, so a missing uniform costs one
  // driver query rather than one per draw.
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, name);
    locations.emplace(name, l);
    return l;
  }
  // glUniform writes to the program in use, so this program must be bound with glUseProgram first.
  // Names the shader does not declare, or that the linker removed, are skipped without an error.
  void Set(const char* name, const glm::vec4& v) {
    GLint l = Loc(name);
    if (l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
  }
  ~Program() {
    if (id) glDeleteProgram(id);
  }
};

// GPU copy of a mesh. The weak_ptr lets the mesh die while its buffers are still cached; Purge
// later finds the expired pointer and drops the entry. `version` is the mesh version last
// uploaded.
struct GlBackend::MeshGpu {
  std::weak_ptr<lark::Mesh> source;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  ~MeshGpu() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
  }
};

// GPU copy of a texture, with the same weak reference and version scheme as MeshGpu.
struct GlBackend::TextureGpu {
  std::weak_ptr<lark::Texture> source;
  std::uint64_t version = 0;
  GLuint id = 0;
  ~TextureGpu() {
    if (id) glDeleteTextures(1, &id);
  }
};

namespace {
// Builds a program from a vertex and fragment body; on failure `error` names the stage.
std::unique_ptr<GLuint> LinkProgram(const std::string& vs, const std::string& fs, std::string& error,
                                    const std::string& defines = "") {
  GLuint v = 0, f = 0;
  std::string log;
  // GLSL wants #version ahead of everything but comments and blank space, so the defines follow
  // it. They still precede the common header, which lets the header and both bodies test them.
  std::string head = "#version 330 core\n" + defines + CommonHeader();
  if (!CompileStage(GL_VERTEX_SHADER, head + vs, v, log)) {
    error = "vertex shader: " + FirstLine(log);
    return nullptr;
  }
  if (!CompileStage(GL_FRAGMENT_SHADER, head + fs, f, log)) {
    // The vertex stage has already compiled here and would leak on this early return.
    glDeleteShader(v);
    error = "fragment shader: " + FirstLine(log);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader just flags it; the driver frees it together with the program.
  // Doing it before the link check covers the success and the failure path at once.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string l(std::max(len, 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, l.data());
    error = "link: " + FirstLine(l.c_str());
    glDeleteProgram(p);
    return nullptr;
  }
  // Ties the Frame block to binding point 0, where Init and UploadFrame bind frameUbo_. Programs
  // that don't use the block report GL_INVALID_INDEX and are left alone.
  GLuint block = glGetUniformBlockIndex(p, "Frame");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(p, block, 0);
  // Gives sampler i texture unit i, so u_mainTex reads unit 0, u_shadowMap unit 1, u_splat unit 2
  // and u_layer0 unit 3. The draw code binds textures by these numbers, so the order of the list
  // matters. Sampler uniforms are program state, hence they are set once here, with the program in
  // use.
  glUseProgram(p);
  const char* samplers[] = {"u_mainTex", "u_shadowMap", "u_splat", "u_layer0", "u_layer1", "u_layer2", "u_layer3"};
  for (int i = 0; i < 7; ++i) {
    GLint l = glGetUniformLocation(p, samplers[i]);
    if (l >= 0) glUniform1i(l, i);
  }
  glUseProgram(0);
  // The unique_ptr serves as an optional number and frees nothing in GL. The caller must hand the
  // id to a Program, whose destructor deletes it.
  return std::make_unique<GLuint>(p);
}
}  // namespace

GlBackend::GlBackend() = default;

// Needs the GL context to be current, as the wrappers and the calls below delete GL objects. The
// caches and programs are emptied first, while the body still runs, instead of waiting for member
// destruction. Names that were never generated are 0, which glDelete calls ignore.
GlBackend::~GlBackend() {
  meshes_.clear();
  textures_.clear();
  for (auto& row : standard_) {
    for (auto& p : row) p.reset();
  }
  for (auto& row : terrain_) {
    for (auto& p : row) p.reset();
  }
  for (auto& row : cutout_) {
    for (auto& p : row) p.reset();
  }
  unlit_.reset();
  placeholder_.reset();
  depth_.reset();
  sky_.reset();
  skyBlit_.reset();
  particle_.reset();
  custom_.clear();
  GLuint buffers[] = {frameUbo_, instanceVbo_, particleVbo_, quadVbo_};
  glDeleteBuffers(4, buffers);
  GLuint vaos[] = {particleVao_, emptyVao_};
  glDeleteVertexArrays(2, vaos);
  GLuint fbos[] = {shadowFbo_, msaaFbo_, offFbo_, skyFbo_};
  glDeleteFramebuffers(4, fbos);
  if (skyTex_) glDeleteTextures(1, &skyTex_);
  GLuint rbs[] = {msaaColor_, msaaDepth_, offColor_, offDepth_};
  glDeleteRenderbuffers(4, rbs);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

// Must succeed before anything is drawn. A false return means the driver is too old or a built-in
// shader failed, with the reason in `error` when it is not null.
bool GlBackend::Init(std::string* error) {
  // The version comes as ten times the major number plus the minor one: OpenGL 3.2 gives 32, fails
  // the test, and is printed as "3.2".
  int version = epoxy_gl_version();
  if (version < 33) {
    if (error)
      *error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(version / 10) + "." +
               std::to_string(version % 10);
    return false;
  }
  // Links a built-in program and moves its id into a Program. `out` stays untouched on failure,
  // and the first failure ends Init.
  auto make = [&](const char* name, const char* vs, const char* fs, std::unique_ptr<Program>& out,
                  const std::string& defines = "") {
    std::string why;
    auto id = LinkProgram(vs, fs, why, defines);
    if (!id) {
      if (error) *error = std::string("built-in shader '") + name + "' failed: " + why;
      return false;
    }
    out = std::make_unique<Program>();
    out->id = *id;
    return true;
  };
  // Compiles the shadow and point light choices as separate programs, indexed [shadows][lights],
  // so that DrawBatches picks a variant in place of branching in the shader. Two by two for three
  // kinds makes 12 programs.
  for (int sh = 0; sh < 2; ++sh) {
    for (int pl = 0; pl < 2; ++pl) {
      std::string defines =
          "#define SHADOWS " + std::to_string(sh) + "\n#define POINT_LIGHTS " + std::to_string(pl) + "\n";
      if (!make("standard", kStandardVertex, kStandardFragment, standard_[sh][pl], defines + "#define CUTOUT 0\n") ||
          !make("cutout", kStandardVertex, kStandardFragment, cutout_[sh][pl], defines + "#define CUTOUT 1\n") ||
          !make("terrain", kStandardVertex, kTerrainFragment, terrain_[sh][pl], defines)) {
        return false;
      }
    }
  }
  if (!make("unlit", kStandardVertex, kStandardFragment, unlit_,
            "#define UNLIT 1\n#define SHADOWS 0\n#define POINT_LIGHTS 0\n#define CUTOUT 1\n") ||
      !make("placeholder", kStandardVertex, kPlaceholderFragment, placeholder_) ||
      !make("depth", kDepthVertex, kDepthFragment, depth_) || !make("sky", kSkyVertex, kSkyFragment, sky_) ||
      !make("sky blit", kSkyVertex, kSkyBlitFragment, skyBlit_) ||
      !make("particle", kParticleVertex, kParticleFragment, particle_)) {
    return false;
  }
  glGenBuffers(1, &frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  // Reserves storage without contents; UploadFrame fills it for each view.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &particleVbo_);
  glGenVertexArrays(1, &emptyVao_);

  // Particle quad: corners of a unit square as a triangle strip.
  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // Attributes 4 to 6 advance once per particle, while attribute 0 steps through the four corners.
  // Their pointers are missing here because DrawParticles sets them for each batch.
  for (int i = 4; i <= 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // A tiny map makes shadowTex_ a valid depth texture from the start. DrawBatches binds it to unit
  // 1 even when shadows are off and DrawShadows has not run yet.
  EnsureShadowMap(16);
  return true;
}

std::string GlBackend::DeviceName() const {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "";
}

// Loads the pair shaders/<name>.vert and .frag on first request. Returns null when a file is
// missing or the build fails, and DrawBatches then falls back to placeholder_.
GlBackend::Program* GlBackend::CustomProgram(const std::string& name) {
  auto it = custom_.find(name);
  // A failed load is stored as a null entry, so its error is logged once and the files are not
  // read again for each batch. Successful programs stay cached the same way, which means edited
  // files are not picked up while the backend lives.
  if (it != custom_.end()) return it->second ? it->second.get() : nullptr;
  std::string base = AssetPath("shaders/" + name);
  std::string vs, fs;
  std::unique_ptr<Program> prog;
  if (!ReadText(base + ".vert", vs)) {
    Log::Error("Cannot load shader '" + base + ".vert': file not found; showing the placeholder");
  } else if (!ReadText(base + ".frag", fs)) {
    Log::Error("Cannot load shader '" + base + ".frag': file not found; showing the placeholder");
  } else {
    std::string why;
    auto id = LinkProgram(vs, fs, why);
    if (!id) {
      Log::Error("Cannot load shader '" + base + "' (" + why + "); showing the placeholder");
    } else {
      prog = std::make_unique<Program>();
      prog->id = *id;
    }
  }
  auto& slot = custom_[name];
  slot = std::move(prog);
  return slot.get();
}

// Returns the GPU copy of a mesh, creating or refreshing it when needed. meshes_ owns the result,
// so the pointer must not be kept across frames, where Purge may remove the entry. Vertex array 0
// may be bound on return, so callers bind the returned vao themselves.
GlBackend::MeshGpu* GlBackend::Mesh(const MeshPtr& mesh) {
  auto& slot = meshes_[mesh->id()];
  if (!slot) {
    slot = std::make_unique<MeshGpu>();
    slot->source = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // Attributes 4 to 8 take per-instance data and advance once per instance. BindInstances
    // supplies their pointers before a draw, because the offset depends on the batch.
    for (int i = 4; i <= 8; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribDivisor(i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBindVertexArray(0);
  }
  if (slot->version != mesh->version()) {
    const lark::Mesh& m = *mesh;
    std::vector<glm::vec3> normals = m.normals;
    // Missing normals, or a count that does not match the positions, are rebuilt on a temporary
    // mesh. The source is const here, and the packing loop below needs one normal for each
    // position.
    if (normals.size() != m.positions.size()) {
      lark::Mesh tmp;
      tmp.positions = m.positions;
      tmp.indices = m.indices;
      tmp.RecalculateNormals();
      normals = tmp.normals;
    }
    std::vector<float> data(m.positions.size() * kVertexFloats);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      float* d = &data[i * kVertexFloats];
      const glm::vec3& p = m.positions[i];
      const glm::vec3& n = normals[i];
      // Short or absent uv and colour lists are filled with uv (0, 0) and white, so a mesh with
      // just positions and indices still fills all 12 floats of a vertex.
      glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
      glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1.0f);
      d[0] = p.x, d[1] = p.y, d[2] = p.z, d[3] = n.x, d[4] = n.y, d[5] = n.z, d[6] = uv.x, d[7] = uv.y;
      d[8] = c.x, d[9] = c.y, d[10] = c.z, d[11] = c.w;
    }
    // Indices past the vertex list would read outside the buffer: drop such triangles.
    std::vector<std::uint32_t> idx = m.indices;
    // Bad triangles are collapsed to three equal indices instead of being removed. The list keeps
    // its length, so the index ranges of submeshes and batches still point at the right triangles,
    // and a triangle with no area covers no pixels. With 4 vertices, the triangle (1, 2, 9)
    // becomes (0, 0, 0).
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= m.positions.size() || idx[i + 1] >= m.positions.size() || idx[i + 2] >= m.positions.size()) {
        idx[i] = idx[i + 1] = idx[i + 2] = 0;
      }
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(std::uint32_t), idx.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    slot->version = mesh->version();
  }
  return slot.get();
}

// Returns the GL name for a texture, with white standing in for null. An upload binds the texture
// to the active unit, but a cached one is not bound at all. Callers therefore select the unit
// first and bind the returned name themselves.
unsigned GlBackend::Texture(const TexturePtr& tex) {
  const TexturePtr& t = tex ? tex : lark::Texture::White();
  auto& slot = textures_[t->id()];
  if (!slot) {
    slot = std::make_unique<TextureGpu>();
    slot->source = t;
    glGenTextures(1, &slot->id);
  }
  if (slot->version != t->version()) {
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // A texture whose image is empty shows the placeholder image but keeps its own wrap and filter
    // settings. It is uploaded afresh once its version changes.
    const Image& img = t->image.empty() ? lark::Texture::Placeholder()->image : t->image;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t->filter == TextureFilter::Nearest) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (t->filter == TextureFilter::Bilinear) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
      // Mipmaps are built from the image just uploaded, so this has to follow glTexImage2D. The
      // two filters above do not read mipmaps and skip the cost.
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    slot->version = t->version();
  }
  return slot->id;
}

// Makes the shadow texture size by size, and returns at once when it already is. A change of size
// reallocates the storage under the same texture name, so the old depth contents are lost.
void GlBackend::EnsureShadowMap(int size) {
  if (shadowTex_ && shadowSize_ == size) return;
  if (!shadowTex_) glGenTextures(1, &shadowTex_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Compare mode makes a shadow sampler return the result of the depth test instead of the depth.
  // With linear filtering the driver may blend neighbouring results, which softens the edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // The framebuffer has no colour attachment. Without these two calls OpenGL 3.3 may treat it as
  // incomplete and refuse to draw into it.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowSize_ = size;
}

// Prepares the intermediate framebuffer that BeginFrame draws into and EndFrame blits from.
// Despite the name it also serves scaled rendering, where 0 samples gives ordinary single-sample
// storage.
void GlBackend::EnsureMsaa(int w, int h, int samples) {
  GLint maxSamples = 4;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamping comes before the comparison so that the stored count matches next time. If 16 samples
  // are asked for and the driver allows 8, later calls compare 8 with 8 and keep the buffers
  // instead of rebuilding them each frame.
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (msaaFbo_ && msaaW_ == w && msaaH_ == h && msaaSamples_ == samples) return;
  if (!msaaFbo_) {
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  msaaW_ = w;
  msaaH_ = h;
  msaaSamples_ = samples;
}

// Single-sample colour and depth for RenderOffscreen. Renderbuffers are enough, since the result
// is read back with glReadPixels and not sampled by a shader.
void GlBackend::EnsureOffscreen(int w, int h) {
  if (offFbo_ && offW_ == w && offH_ == h) return;
  if (!offFbo_) {
    glGenFramebuffers(1, &offFbo_);
    glGenRenderbuffers(1, &offColor_);
    glGenRenderbuffers(1, &offDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, offColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, offDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, offColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, offDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  offW_ = w;
  offH_ = h;
}

// Drops GPU copies whose mesh or texture no longer exists. This deletes GL objects, so it runs
// from BeginFrame, before any draw of the frame holds a MeshGpu pointer.
void GlBackend::Purge() {
  std::erase_if(meshes_, [](auto& e) { return e.second->source.expired(); });
  std::erase_if(textures_, [](auto& e) { return e.second->source.expired(); });
  MeshLod::Purge();
  MeshClusters::Purge();
}

// Picks the framebuffer and size for the frame and clears it. The returned size is the one
// actually drawn at, which can be smaller than the window, so viewports should be based on it.
// Sizes below 1 are raised to 1.
glm::ivec2 GlBackend::BeginFrame(int w, int h, int msaa, float scale) {
  counters = {};
  outW_ = std::max(1, w);
  outH_ = std::max(1, h);
  // Scaling applies when multisampling is off, because a blit from a multisampled buffer cannot
  // change the size. Scales from 0.999 up count as full size. A 1920 x 1080 window at 0.75 draws
  // at 1440 x 810, rounded to the nearest pixel.
  const bool scaled = msaa <= 1 && scale > 0.0f && scale < 0.999f;
  frameW_ = scaled ? std::max(1, static_cast<int>(outW_ * scale + 0.5f)) : outW_;
  frameH_ = scaled ? std::max(1, static_cast<int>(outH_ * scale + 0.5f)) : outH_;
  if (++frameNumber_ % 120 == 0) Purge();
  resolve_ = msaa > 1 || scaled;
  if (resolve_) {
    EnsureMsaa(frameW_, frameH_, scaled ? 0 : msaa);
    target_ = msaaFbo_;
  } else {
    target_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glViewport(0, 0, frameW_, frameH_);
  // The scissor test and the depth mask also limit glClear, so both are reset before the clear
  // below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return {frameW_, frameH_};
}

// Brings the intermediate image to the window, if there is one. The scissor test would clip the
// blit too; Render leaves it off.
void GlBackend::EndFrame() {
  if (resolve_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Different sizes come from scaling, where linear filtering smooths the stretch. Resolving
    // samples keeps the size and uses nearest.
    const bool stretch = frameW_ != outW_ || frameH_ != outH_;
    glBlitFramebuffer(0, 0, frameW_, frameH_, 0, 0, outW_, outH_, GL_COLOR_BUFFER_BIT,
                      stretch ? GL_LINEAR : GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, outW_, outH_);
  target_ = 0;
}

// Has to run before the passes of a view, as they read the uniform block and the instance buffers
// filled here. A second Render in the same frame overwrites the data of the first; GL keeps the
// order, so draws already issued still see the old values.
void GlBackend::UploadFrame(const FramePlan& plan) {
  const ViewInfo& v = plan.view;
  FrameBlock f{};
  f.viewProj = v.viewProjection;
  f.view = v.view;
  f.lightViewProj = plan.shadow.viewProjection;
  f.cameraPos = glm::vec4(v.position, plan.time);
  f.cameraRight = glm::vec4(v.right, 0);
  f.cameraUp = glm::vec4(v.up, 0);
  f.sunDir = glm::vec4(plan.sunDirection, plan.hasSun ? 1.0f : 0.0f);
  f.sunColor = glm::vec4(plan.sunColor, 0);
  f.ambientSky = glm::vec4(plan.ambientSky, 0);
  f.ambientGround = glm::vec4(plan.ambientGround, 0);
  f.fogColor = glm::vec4(plan.fogColor, plan.fog ? 1.0f : 0.0f);
  f.fogParams = glm::vec4(plan.fogStart, plan.fogEnd, 0, 0);
  f.shadowParams =
      glm::vec4(plan.shadow.enabled ? 1.0f : 0.0f, plan.shadow.strength, plan.shadow.distance, plan.shadow.texelWorld);
  f.lightCount = glm::vec4(static_cast<float>(plan.lights.size()), 0, 0, 0);
  f.snow = glm::vec4(plan.snowCover, 0, 0, 0);
  for (std::size_t i = 0; i < plan.lights.size() && i < 8; ++i) {
    const LightInfo& l = plan.lights[i];
    // The light kind travels in lightColor.w: 0 for directional, 1 for point, 2 for the remaining
    // kind. Range, cosOuter and cosInner fill other spare components.
    float type = l.type == LightType::Directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
    f.lightPos[i] = glm::vec4(l.position, l.range);
    f.lightColor[i] = glm::vec4(l.color, type);
    f.lightDir[i] = glm::vec4(l.direction, l.cosOuter);
    f.lightSpot[i] = glm::vec4(l.cosInner, 0, 0, 0);
  }
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &f);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);

  // Every instance of the frame in one buffer; batches point into it.
  std::size_t bytes = plan.instances.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) {
    // Grows by half again to avoid resizing on each small increase: 100000 bytes reserve 150000,
    // while small frames get at least 65536. Capacity does not shrink.
    instanceCapacity_ = std::max<std::size_t>(bytes * 3 / 2, 64 * 1024);
  }
  // Passing null each time gives the buffer fresh storage, so the driver need not wait for earlier
  // draws that still read the old contents. The real data is then written into the new storage.
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, plan.instances.data());
  bytes = plan.particles.size() * sizeof(ParticleInstance);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  if (bytes > particleCapacity_) particleCapacity_ = std::max<std::size_t>(bytes * 3 / 2, 64 * 1024);
  glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, plan.particles.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Points attributes 4 to 8 of the bound vertex array at the batch's first instance, so the mesh's
// vao must be bound first. The offset sits in the pointers because OpenGL 3.3 has no draw call
// with a base instance. For first = 3 the data starts at 3 * sizeof(InstanceData).
void GlBackend::BindInstances(std::uint32_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
  GLsizei stride = sizeof(InstanceData);
  for (int c = 0; c < 4; ++c) {
    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
}

// Draws batches in the order given, which matters for blended ones. Program, material and terrain
// are remembered so that runs of batches sharing them skip the state changes. Blending and depth
// writes for the transparent list are switched back by Render afterwards.
void GlBackend::DrawBatches(const FramePlan& plan, const std::vector<DrawBatch>& batches, bool transparent) {
  GLuint currentProgram = 0;
  const Material* currentMaterial = nullptr;
  const Terrain* currentTerrain = nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  for (const DrawBatch& b : batches) {
    if (!b.mesh || b.instanceCount == 0) continue;
    // An explicit index range on the batch wins over the submesh number; a count of 0 means the
    // submesh's own range is used.
    SubMesh sm = b.indexCount ? SubMesh{b.indexStart, b.indexCount} : b.mesh->GetSubMesh(b.submesh);
    if (sm.indexCount == 0) continue;
    Program* prog = nullptr;
    const Material* mat = b.material.get();
    int sh = plan.shadow.enabled && b.receiveShadows ? 1 : 0;
    int pl = plan.lights.empty() ? 0 : 1;
    // Terrain is tested first, and its branches do not touch `mat`, so a terrain batch needs no
    // material.
    if (b.terrain) {
      prog = terrain_[sh][pl].get();
    } else if (mat->shader == ShaderKind::Custom) {
      prog = CustomProgram(mat->shaderFile);
      if (!prog) prog = placeholder_.get();
    } else if (mat->shader == ShaderKind::Unlit) {
      prog = unlit_.get();
    } else if (transparent || mat->blend == BlendMode::Cutout) {
      prog = cutout_[sh][pl].get();
    } else {
      prog = standard_[sh][pl].get();
    }
    if (prog->id != currentProgram) {
      glUseProgram(prog->id);
      currentProgram = prog->id;
      // Uniform values belong to a program, so after a switch the material or terrain has to be
      // sent again even if it is the same object.
      currentMaterial = nullptr;
      currentTerrain = nullptr;
    }
    if (b.terrain && b.terrain != currentTerrain) {
      const Terrain& t = *b.terrain;
      currentTerrain = b.terrain;
      prog->Set("u_texST", glm::vec4(1, 1, 0, 0));
      // The unit is selected before Texture() is called, because an upload inside it binds to the
      // active unit and would otherwise replace another binding, such as the shadow map on unit 1.
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, Texture(t.splatTexture()));
      glActiveTexture(GL_TEXTURE3);
      glBindTexture(GL_TEXTURE_2D, Texture(t.detailTexture()));
      glm::vec4 averages[4];
      for (int i = 0; i < 4; ++i) averages[i] = t.layerAverage(i);
      GLint l = prog->Loc("u_layerAverage");
      if (l >= 0) glUniform4fv(l, 4, glm::value_ptr(averages[0]));
      // The shader gets repeats per unit of length: a tile size of 4 sends 0.25. Without layers
      // the size is 10, and the floor of 0.01 prevents a division by zero.
      float tile = t.layers.empty() ? 10.0f : std::max(t.layers[0].tileSize, 0.01f);
      prog->Set("u_layerTile", glm::vec4(1.0f / tile, 0, 0, 0));
      prog->Set("u_terrain", glm::vec4(t.basemapDistance, 0, 0, 0));
      // A double-sided material drawn earlier may have left culling off.
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    if (!b.terrain && mat != currentMaterial) {
      currentMaterial = mat;
      prog->Set("u_color", mat->color);
      prog->Set("u_emission", glm::vec4(mat->emission, 0));
      prog->Set("u_material",
                glm::vec4(mat->specular, std::max(mat->shininess, 1.0f), mat->vertexColors ? 1.0f : 0.0f, 0.0f));
      prog->Set("u_texST", glm::vec4(mat->textureScale, mat->textureOffset));
      // A custom value named "wave" goes to the uniform u_wave. These come after the built-in
      // ones, so a value named "color" replaces u_color.
      for (auto& [key, value] : mat->values) prog->Set(("u_" + key).c_str(), value);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, Texture(mat->mainTexture));
      if (mat->doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
      if (transparent) {
        glEnable(GL_BLEND);
        if (mat->blend == BlendMode::Additive)
          glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
          glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    if (!b.terrain) {
      // Sent for each batch outside the material check, since receiveShadows belongs to the batch
      // and can differ between two batches of one material. A cutoff of -1 marks a material that
      // is not Cutout.
      prog->Set("u_alpha", glm::vec4(mat->blend == BlendMode::Cutout ? mat->alphaCutoff : -1.0f,
                                     b.receiveShadows ? 1.0f : 0.0f, 0, 0));
    }
    MeshGpu* gpu = Mesh(b.mesh);
    glBindVertexArray(gpu->vao);
    BindInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(sm.indexStart) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++counters.drawCalls;
    // Counts triangles over all instances: 36 indices drawn 10 times add 120. The widening comes
    // before the multiplication.
    counters.triangles += static_cast<long long>(sm.indexCount / 3) * b.instanceCount;
  }
  glBindVertexArray(0);
}

// Fills the shadow map with depth from the light's view. No matrix is set here, so UploadFrame
// must have run. The shadow framebuffer and viewport stay bound at the end, and Render sets its
// own right after.
void GlBackend::DrawShadows(const FramePlan& plan) {
  const ShadowPlan& sp = plan.shadow;
  EnsureShadowMap(sp.mapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // thin and open casters (planes, roofs) still cast
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_->id);
  for (const DrawBatch& b : sp.casters) {
    if (!b.mesh || b.instanceCount == 0) continue;
    SubMesh sm = b.indexCount ? SubMesh{b.indexStart, b.indexCount} : b.mesh->GetSubMesh(b.submesh);
    if (sm.indexCount == 0) continue;
    MeshGpu* gpu = Mesh(b.mesh);
    glBindVertexArray(gpu->vao);
    BindInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::size_t>(sm.indexStart) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++counters.drawCalls;
    counters.triangles += static_cast<long long>(sm.indexCount / 3) * b.instanceCount;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void GlBackend::DrawSky(const FramePlan& plan) {
  const Material& m = *plan.sky;
  const SkyParams& s = m.sky;
  Program& p = *sky_;
  glUseProgram(p.id);
  // Keeping the 3 x 3 part drops the camera's translation, so the sky turns with the view but does
  // not move with it.
  glm::mat4 rotation = glm::mat4(glm::mat3(plan.view.view));
  glm::mat4 inv = glm::inverse(plan.view.projection * rotation);
  GLint l = p.Loc("u_invViewProj");
  if (l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(inv));
  p.Set("u_zenith", glm::vec4(s.zenith, 1));
  p.Set("u_horizon", glm::vec4(s.horizon, 1));
  p.Set("u_ground", glm::vec4(s.ground, 1));
  p.Set("u_skySunColor", glm::vec4(s.sunColor, s.sunSize));
  p.Set("u_sunParams", glm::vec4(s.sunGlow, s.horizonGlow, s.stars, s.clouds));
  p.Set("u_glowColor", glm::vec4(s.horizonGlowColor, s.moon ? 1.0f : 0.0f));
  p.Set("u_cloudColor", glm::vec4(s.cloudColor, 1));
  p.Set("u_cloudShade", glm::vec4(s.cloudShadeColor, s.cloudSpeed));
  p.Set("u_towardsSun", glm::vec4(plan.towardsSun, 0));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  const glm::ivec4 vp = plan.view.viewport;
  // A starry sky keeps its full resolution (the stars are a pixel or two across).
  const bool half = s.stars <= 0.0f && vp.z >= 64 && vp.w >= 64;
  if (half) {
    int w = (vp.z + 1) / 2, h = (vp.w + 1) / 2;
    if (!skyFbo_) {
      glGenFramebuffers(1, &skyFbo_);
      glGenTextures(1, &skyTex_);
    }
    if (skyW_ != w || skyH_ != h) {
      glBindTexture(GL_TEXTURE_2D, skyTex_);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindFramebuffer(GL_FRAMEBUFFER, skyFbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, skyTex_, 0);
      skyW_ = w;
      skyH_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, skyFbo_);
    // The scissor rectangle is in target coordinates and would cut the half-size image, and this
    // framebuffer has no depth buffer to test. Both are turned on again below for the final draw.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, w, h);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Returns to target_ rather than framebuffer 0, as the view may be going to the intermediate
    // or the offscreen buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(skyBlit_->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, skyTex_);
  }
  // The depth buffer was cleared to 1.0, so LEQUAL lets a fragment at exactly that depth pass
  // where LESS would reject it. Opaque pixels drawn before keep their place, and with depth writes
  // off the sky leaves the buffer as it was for the passes after it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++counters.drawCalls;
  ++counters.triangles;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindVertexArray(0);
}

// Draws each batch as instanced quads after the solid scene. Depth testing stays on from Render,
// so solid objects hide particles, while depth writes are off to keep sprites from cutting into
// one another.
void GlBackend::DrawParticles(const FramePlan& plan) {
  if (plan.particleBatches.empty()) return;
  Program& p = *particle_;
  glUseProgram(p.id);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  // Light on lit sprites: the ambient plus part of the sun, in display terms.
  glm::vec3 light = (plan.ambientSky + plan.ambientGround) * 0.5f + plan.sunColor * 0.55f;
  light = glm::sqrt(glm::clamp(light, glm::vec3(0.0f), glm::vec3(1.3f)));
  for (const ParticleBatch& b : plan.particleBatches) {
    const Material& m = *b.material;
    bool additive = m.blend == BlendMode::Additive;
    if (additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    p.Set("u_particle", glm::vec4(b.mode == ParticleRenderMode::Stretched ? 1.0f : 0.0f, b.lengthScale, 0, 0));
    p.Set("u_color", m.color);
    p.Set("u_light", glm::vec4(b.lit ? light : glm::vec3(1.0f), additive ? 1.0f : 0.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture(m.mainTexture ? m.mainTexture : lark::Texture::SoftCircle()));
    // glVertexAttribPointer records the buffer bound at the time of the call, so particleVbo_ must
    // be bound here. The base offset selects the batch's first particle, as in BindInstances.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    std::size_t base = static_cast<std::size_t>(b.first) * sizeof(ParticleInstance);
    GLsizei stride = sizeof(ParticleInstance);
    for (int c = 0; c < 3; ++c) {
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + c * sizeof(glm::vec4)));
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
    ++counters.drawCalls;
    counters.triangles += 2LL * b.count;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one view into target_. The clear, the draws and the final state reset follow a fixed
// order, and the reset at the end leaves plain defaults for whatever uses the context next.
void GlBackend::Render(const FramePlan& plan) {
  PassTimer timer;
  UploadFrame(plan);
  timer.Mark("upload");
  if (plan.shadow.enabled) DrawShadows(plan);
  timer.Mark("shadow");

  const ViewInfo& v = plan.view;
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  // The scissor keeps the clear inside this view's rectangle, so views sharing a target do not
  // wipe each other.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  glDepthMask(GL_TRUE);
  if (v.clear == CameraClear::Skybox || v.clear == CameraClear::SolidColor) {
    glm::vec3 c = glm::vec3(v.background);
    // With a sky the clear colour is the fog colour, or the horizon colour without fog, and the
    // plain background is ignored.
    if (plan.sky) c = plan.fog ? plan.fogColor : plan.sky->sky.horizon;
    glClearColor(c.x, c.y, c.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (v.clear == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  timer.Mark("clear");
  DrawBatches(plan, plan.opaque, false);
  timer.Mark("opaque");
  // Drawn after the opaque batches so that the depth test can skip sky pixels they cover, and
  // before the transparent ones, which blend over it.
  if (plan.sky) DrawSky(plan);
  timer.Mark("sky");
  if (!plan.transparent.empty()) {
    // Transparent surfaces test against depth but do not write it, so one in front does not block
    // another drawn later.
    glDepthMask(GL_FALSE);
    DrawBatches(plan, plan.transparent, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  timer.Mark("transparent");
  DrawParticles(plan);
  timer.Mark("particles");

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glUseProgram(0);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
}

// Renders a plan into its own buffer and returns the pixels with the top row first. It resets the
// counters, as BeginFrame does, so afterwards they describe this image. Reading back waits for the
// GPU to finish.
Image GlBackend::RenderOffscreen(const FramePlan& plan, int w, int h) {
  counters = {};
  EnsureOffscreen(w, h);
  // Render and DrawSky go back to target_, so it is redirected for the call and restored
  // afterwards. Framebuffer 0 is left bound, not the saved target.
  unsigned saved = target_;
  target_ = offFbo_;
  glBindFramebuffer(GL_FRAMEBUFFER, offFbo_);
  glViewport(0, 0, w, h);
  // The whole image is cleared first because the plan's viewport may cover just part of it, or its
  // clear mode may leave the colour alone.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Render(plan);
  Image img(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, offFbo_);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // glReadPixels delivers the bottom row first, so the rows are copied in reverse: with h = 4,
  // image row 0 comes from read row 3.
  for (int y = 0; y < h; ++y) {
    std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<std::size_t>(w) * 4,
                &img.rgba[static_cast<std::size_t>(y) * w * 4]);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target_ = saved;
  // Blending also changes the stored alpha, so it is set to opaque for an image that does not show
  // through.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

// Reads the window's back buffer, flipped and made opaque as in RenderOffscreen. Call it after
// EndFrame, which copies an intermediate image there, and before the buffers are swapped, as the
// back buffer's contents are undefined after that.
Image GlBackend::ReadScreen(int w, int h) {
  Image img(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  for (int y = 0; y < h; ++y) {
    std::copy_n(&rows[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<std::size_t>(w) * 4,
                &img.rgba[static_cast<std::size_t>(y) * w * 4]);
  }
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace lark::gl
