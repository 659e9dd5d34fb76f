/*
 * Draws render queues with OpenGL 3.3 or OpenGL ES 3 into an offscreen target and copies that to
 * the window. After Init, a frame is BeginFrame, one DrawQueue per view, then EndFrame, with the
 * GL context current throughout. DrawQueue joins batched vertices and separate meshes into one
 * stream, uploads it once and issues the calls in queue order. Textures are uploaded on first use,
 * and their handle, owner and version are stored on the Texture itself.
 */
#include "engine/render/GlBackend.h"

#include "engine/platform/GlHeaders.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {
// Must cover every ShaderKind value, because the kind is used directly as an index into programs.
constexpr int SHADER_KINDS = 4;

// Defaults of properties a material leaves unset.
constexpr Color DEFAULT_EDGE_COLOR{1.0f, 0.55f, 0.1f, 1.0f};
constexpr float DEFAULT_EDGE_WIDTH = 0.08f;
constexpr float DEFAULT_NOISE_SCALE = 48.0f;
constexpr float DEFAULT_INTENSITY = 1.5f;

struct Program {
    // An id of 0 means not created yet, which the destructor checks.
    GLuint id = 0;
    // -1 marks a uniform the program does not have; GL ignores writes to that location.
    GLint view = -1, mainTexST = -1, mainTex = -1, color = -1, tint = -1, dissolve = -1, edgeWidth = -1,
          noiseScale = -1, edgeColor = -1, emission = -1, intensity = -1;
};

// The header goes in as the first of two strings because #version must come before any other code.
// Returns 0 on failure, with the shader already deleted.
GLuint Compile(GLenum type, const char* header, const char* body, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {header, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error != nullptr) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Asks HasProperty first, so a property deliberately set to zero or black is kept and not replaced
// by the default.
Color ColorOr(const Material& m, const char* name, Color fallback) { return m.HasProperty(name) ? m.GetColor(name) : fallback; }
float FloatOr(const Material& m, const char* name, float fallback) { return m.HasProperty(name) ? m.GetFloat(name) : fallback; }
void SetColorUniform(GLint location, Color c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Backends are told apart by an id that is never reused (a new backend may get a dead one's address).
std::uint64_t NextBackendId() {
    // Ids start at 1, so 0 never names a backend.
    static std::uint64_t next = 0;
    return ++next;
}

class GlBackend : public RenderBackend {
public:
    // Makes no GL calls; everything that can fail is in Init.
    explicit GlBackend(bool gles) : gles(gles), id(NextBackendId()) {}
    ~GlBackend() override;

    bool Init(std::string* error);
    const char* Name() const override { return gles ? "gles3" : "gl33"; }
    void BeginFrame(int width, int height) override;
    void DrawQueue(const CameraView& view, const RenderQueue& queue, bool clear, Color clearColor) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    void EnsureTarget(int width, int height);
    void Bind(const Texture& texture);
    void UseMaterial(const Material& material);
    void AppendMesh(const DrawCall& call);

    bool gles;
    std::uint64_t id;
    Program programs[SHADER_KINDS];
    // Each drawn queue streams into the next buffer set of a ring (with fresh storage every time), so
    // that filling a set does not wait for the draws that still read it. Measured on llvmpipe: the
    // ring with new storage beat one buffer (same CPU, less wall time) and rewriting kept storage
    // (stalls).
    struct StreamBuffers {
        // Zero names are ignored by the glDelete functions, so the destructor also works after an
        // Init that stopped early.
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    static constexpr int STREAM_RING = 4;
    StreamBuffers ring[STREAM_RING];
    int nextStream = 0;
    GLuint fbo = 0, colorBuffer = 0;
    int targetWidth = 0, targetHeight = 0;
    // Whether the target holds a drawn image. DrawQueue sets it, a new target size clears it, and
    // ReadPixels refuses to read without it.
    bool frameDrawn = false;
    // Members and not locals, so that their capacity is reused from one queue to the next.
    std::vector<Vertex> streamVertices;
    std::vector<std::uint32_t> streamIndices;
    // One entry per draw call, in queue order, counted in indices and not bytes.
    std::vector<std::uint32_t> callFirstIndex;
    // Texture names this backend created and has not deleted yet, for the destructor.
    std::vector<GLuint> ownTextures;
    std::vector<std::uint8_t> readBuffer;
};

bool GlBackend::Init(std::string* error) {
    const char* header = gles ? "#version 300 es\n" : "#version 330 core\n";
    // One vertex shader is compiled and linked into every program, so it is deleted only after the
    // loop or on an early return.
    GLuint vertex = Compile(GL_VERTEX_SHADER, header, GlVertexShaderSource(), error);
    if (vertex == 0) return false;
    for (int k = 0; k < SHADER_KINDS; ++k) {
        GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, GlFragmentShaderSource(static_cast<ShaderKind>(k)), error);
        if (fragment == 0) {
            glDeleteShader(vertex);
            return false;
        }
        Program& p = programs[k];
        p.id = glCreateProgram();
        glAttachShader(p.id, vertex);
        glAttachShader(p.id, fragment);
        glLinkProgram(p.id);
        // An attached shader is only marked for deletion here and goes away with its program.
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (ok == GL_FALSE) {
            char log[1024] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            if (error != nullptr) *error = std::string("shader link failed: ") + log;
            glDeleteShader(vertex);
            return false;
        }
        // Looked up once per program after linking. Names that a kind's shader does not use come
        // back as -1.
        p.view = glGetUniformLocation(p.id, "u_View");
        p.mainTexST = glGetUniformLocation(p.id, "_MainTex_ST");
        p.mainTex = glGetUniformLocation(p.id, "_MainTex");
        p.color = glGetUniformLocation(p.id, "_Color");
        p.tint = glGetUniformLocation(p.id, "_Tint");
        p.dissolve = glGetUniformLocation(p.id, "_DissolveAmount");
        p.edgeWidth = glGetUniformLocation(p.id, "_EdgeWidth");
        p.noiseScale = glGetUniformLocation(p.id, "_NoiseScale");
        p.edgeColor = glGetUniformLocation(p.id, "_EdgeColor");
        p.emission = glGetUniformLocation(p.id, "_EmissionColor");
        p.intensity = glGetUniformLocation(p.id, "_Intensity");
        glUseProgram(p.id);
        // Bind puts every texture on unit 0. Uniforms go to the program in use, hence the
        // glUseProgram before it.
        glUniform1i(p.mainTex, 0);
    }
    glDeleteShader(vertex);

    for (StreamBuffers& b : ring) {
        glGenVertexArrays(1, &b.vao);
        // The vertex array remembers the attribute layout and the index buffer set up below, so
        // drawing needs to bind just this object. The GL_ARRAY_BUFFER binding is not part of it,
        // which is why DrawQueue binds the vertex buffer again.
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        // Normalised, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    }
    // Without a depth test the order of the calls alone decides what covers what. Culling is off
    // so that mirrored shapes, whose winding is reversed, still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (glGetError() != GL_NO_ERROR) {
        if (error != nullptr) *error = "GL set-up failed";
        return false;
    }
    return true;
}

// Needs the context still current. Textures that outlive the backend keep its id, which matches no
// later backend, so they are uploaded afresh.
GlBackend::~GlBackend() {
    for (Program& p : programs)
        if (p.id != 0) glDeleteProgram(p.id);
    if (!ownTextures.empty()) glDeleteTextures(static_cast<GLsizei>(ownTextures.size()), ownTextures.data());
    for (StreamBuffers& b : ring) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        glDeleteVertexArrays(1, &b.vao);
    }
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteFramebuffers(1, &fbo);
}

void GlBackend::EnsureTarget(int width, int height) {
    if (fbo != 0 && width == targetWidth && height == targetHeight) return;
    if (fbo == 0) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorBuffer);
    }
    // The names are kept and only the storage is replaced. Its contents are then undefined, hence
    // the reset of frameDrawn.
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    targetWidth = width;
    targetHeight = height;
    frameDrawn = false;
}

void GlBackend::BeginFrame(int width, int height) {
    auto& released = Texture::ReleasedGpuCopies();
    for (const Texture::Released& r : released) {
        // Handles are plain numbers that are only meaningful to their owner; the same number may
        // name a live texture here.
        if (r.owner != id) continue;
        glDeleteTextures(1, &r.handle);
        // Also dropped from the list, since GL may give the freed name out again and the
        // destructor must not delete it twice.
        ownTextures.erase(std::remove(ownTextures.begin(), ownTextures.end(), r.handle), ownTextures.end());
    }
    released.clear();
    // A window of size 0 still gets a 1x1 target, because a framebuffer with an empty attachment
    // is incomplete.
    EnsureTarget(std::max(width, 1), std::max(height, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, targetWidth, targetHeight);
}

void GlBackend::Bind(const Texture& texture) {
    glActiveTexture(GL_TEXTURE0);
    // The usual path: this backend's copy is current, so binding is enough.
    if (texture.gpuOwner == id && texture.gpuVersion == texture.Version()) {
        glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
        return;
    }
    // A texture new to this backend gets its own name. One with an outdated version keeps its name
    // and has its contents replaced below.
    if (texture.gpuOwner != id) {
        GLuint handle = 0;
        glGenTextures(1, &handle);
        texture.gpuHandle = handle;
        texture.gpuOwner = id;
        ownTextures.push_back(handle);
    }
    glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels());
    // Filter and wrap are applied during an upload only, so a change to them takes effect when
    // Version() changes as well.
    const GLint filter = texture.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture.gpuVersion = texture.Version();
}

void GlBackend::UseMaterial(const Material& material) {
    const Shader& shader = material.GetShader();
    const Program& p = programs[static_cast<int>(shader.Kind())];
    glUseProgram(p.id);
    // Additive blending adds colour and leaves the target's alpha alone. The normal mode weights
    // source alpha by one: 0.5 drawn over 1 gives 0.5 + 0.5 = 1, where weighting it by itself
    // would give 0.75 and leave the target partly transparent.
    if (shader.Blend() == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const Vector2 scale = material.MainTextureScale(), offset = material.MainTextureOffset();
    glUniform4f(p.mainTexST, scale.x, scale.y, offset.x, offset.y);
    SetColorUniform(p.color, material.GetColor());
    // Sets just the uniforms the kind has; the edge, noise and emission values fall back to the
    // defaults at the top.
    switch (shader.Kind()) {
        case ShaderKind::Tint: SetColorUniform(p.tint, material.GetColor("_Tint")); break;
        case ShaderKind::Dissolve:
            glUniform1f(p.dissolve, material.GetFloat("_DissolveAmount"));
            glUniform1f(p.edgeWidth, FloatOr(material, "_EdgeWidth", DEFAULT_EDGE_WIDTH));
            glUniform1f(p.noiseScale, FloatOr(material, "_NoiseScale", DEFAULT_NOISE_SCALE));
            SetColorUniform(p.edgeColor, ColorOr(material, "_EdgeColor", DEFAULT_EDGE_COLOR));
            break;
        case ShaderKind::EmissiveLine:
            SetColorUniform(p.emission, ColorOr(material, "_EmissionColor", Color::White()));
            glUniform1f(p.intensity, FloatOr(material, "_Intensity", DEFAULT_INTENSITY));
            break;
        case ShaderKind::Sprite: break;
    }
}

// Meshes join the frame's vertex stream already placed in view space.
void GlBackend::AppendMesh(const DrawCall& call) {
    const Mesh& mesh = *call.mesh;
    // Taken before any vertex is added, since mesh indices count from the mesh's own start. With
    // 100 vertices already in the stream, index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(streamVertices.size());
    const auto count = static_cast<std::size_t>(mesh.VertexCount());
    // Texture coordinates and colours count only when there is exactly one per vertex. Otherwise
    // the coordinates are 0 and the colour is meshColor.
    const bool hasUv = mesh.Uv().size() == count;
    const bool hasColors = mesh.Colors().size() == count;
    Vertex v;
    v.SetColor(call.meshColor);
    // The colour is converted to bytes once and copied to each vertex. The copy needs r, g, b and
    // a to lie next to each other in Vertex, as the attribute layout in Init does too.
    const std::uint8_t white[4] = {v.r, v.g, v.b, v.a};
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.Vertices()[i];
        const Vector2 w = call.model.Apply(p.x, p.y);
        v.x = w.x;
        v.y = w.y;
        v.u = hasUv ? mesh.Uv()[i].x : 0.0f;
        v.v = hasUv ? mesh.Uv()[i].y : 0.0f;
        if (hasColors) {
            v.SetColor(mesh.Colors()[i] * call.meshColor);
        } else {
            std::memcpy(&v.r, white, 4);
        }
        streamVertices.push_back(v);
    }
    // Recorded before the indices are added, so it points at this mesh's first one.
    callFirstIndex.push_back(static_cast<std::uint32_t>(streamIndices.size()));
    for (int index : mesh.Triangles())
        // An index outside the mesh would read past the buffer: it collapses to the first vertex.
        streamIndices.push_back(index >= 0 && static_cast<std::size_t>(index) < count ? base + static_cast<std::uint32_t>(index) : base);
}

void GlBackend::DrawQueue(const CameraView& view, const RenderQueue& queue, bool clear, Color clearColor) {
    const float vx = view.viewport.x * static_cast<float>(targetWidth);
    const float vy = view.viewport.y * static_cast<float>(targetHeight);
    // Converted by dropping the fraction: x 0.5 on a target 1281 wide is 640.5 and becomes pixel
    // 640.
    const auto px = static_cast<GLint>(vx), py = static_cast<GLint>(vy);
    const auto pw = static_cast<GLsizei>(view.viewport.width * static_cast<float>(targetWidth));
    const auto ph = static_cast<GLsizei>(view.viewport.height * static_cast<float>(targetHeight));
    glViewport(px, py, pw, ph);
    if (clear) {
        // glClear ignores the viewport and obeys the scissor box, so without it one camera would
        // wipe the others' areas. It is switched off again because it would also cut later draws
        // and the copy in EndFrame.
        glEnable(GL_SCISSOR_TEST);
        glScissor(px, py, pw, ph);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Set before the empty check, since a view that was merely cleared is an image too.
    frameDrawn = true;
    if (queue.DrawCalls().empty()) return;

    // The queue's own geometry goes first, so its indices and each firstIndex hold unchanged.
    // Meshes are added behind it.
    streamVertices.assign(queue.Vertices().begin(), queue.Vertices().end());
    streamIndices.assign(queue.BatchedIndices().begin(), queue.BatchedIndices().end());
    callFirstIndex.clear();
    for (const DrawCall& call : queue.DrawCalls()) {
        if (call.mesh != nullptr)
            AppendMesh(call);
        else
            callFirstIndex.push_back(call.firstIndex);
    }
    StreamBuffers& stream = ring[nextStream];
    nextStream = (nextStream + 1) % STREAM_RING;
    // Must precede the index upload, which goes to whichever index buffer the bound vertex array
    // holds.
    glBindVertexArray(stream.vao);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamVertices.size() * sizeof(Vertex)), streamVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamIndices.size() * sizeof(std::uint32_t)), streamIndices.data(),
                 GL_STREAM_DRAW);

    const float halfWidth = view.HalfWidth(), halfHeight = view.orthographicSize;
    // Scale and offset take world points to -1…1. With centre 10 and half width 5, sx is 0.2 and
    // the offset -2, so x = 15 gives 3 - 2 = 1, the right edge. A zero extent gives scale 0
    // instead of a division by zero.
    const float sx = halfWidth != 0.0f ? 1.0f / halfWidth : 0.0f;
    const float sy = halfHeight != 0.0f ? 1.0f / halfHeight : 0.0f;
    const Material* current = nullptr;
    for (std::size_t i = 0; i < queue.DrawCalls().size(); ++i) {
        const DrawCall& call = queue.DrawCalls()[i];
        // Neighbouring calls with the same material skip the set-up. The view is sent again on
        // each change because every program holds its own uniforms.
        if (call.material != current) {
            current = call.material;
            UseMaterial(*current);
            glUniform4f(programs[static_cast<int>(current->GetShader().Kind())].view, sx, sy, -view.center.x * sx, -view.center.y * sy);
        }
        Bind(*call.texture);
        // With an index buffer bound, the last argument is an offset in bytes: first index 6 is
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(callFirstIndex[i]) * sizeof(std::uint32_t)));
    }
}

void GlBackend::EndFrame() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Framebuffer 0 is the window's. The copy is the same size on both sides, so nothing is
    // scaled, and the offscreen target is bound again afterwards.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

bool GlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // The output arguments are left untouched in this case.
    if (!frameDrawn) return false;
    width = targetWidth;
    height = targetHeight;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    readBuffer.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer.data());
    rgba.resize(readBuffer.size());
    // Rows are turned to start at the top: with height 3, output row 0 comes from buffer row 2.
    for (int y = 0; y < height; ++y)  // GL's first row is the bottom one
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y), readBuffer.data() + row * static_cast<std::size_t>(height - 1 - y), row);
    return true;
}
}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(bool gles, std::string* error) {
    auto backend = std::make_unique<GlBackend>(gles);
    // When Init fails, the backend's destructor releases what was already created.
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace Engine
