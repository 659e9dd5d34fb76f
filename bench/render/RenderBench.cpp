// One frame of a busy level: a particle mesh of 15,000 quads and 100 skeleton-sized meshes (12 quads
// each) rebuilt every frame, submitted and drawn by the GL backend in a window (the X display when
// there is one, else SDL's offscreen driver). Figures: main-thread CPU time for rebuilding the meshes
// and rendering the frame (submission, sorting, batching, uploads, draw calls, swap), its wall-clock
// time, draw calls, and the same frame's CPU time with the null backend (the engine's own share).

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/Figures.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

using namespace Engine;

namespace {

constexpr int PARTICLE_QUADS = 15000;
constexpr int SKELETONS = 100;
constexpr int SKELETON_QUADS = 12;
constexpr int WARM_UP_FRAMES = 20;
constexpr int FRAMES = 300;

// Takes a single name so that it can serve as the predicate of none_of in main. A filter of "draw"
// selects just the draw-call figure, while one found in "bench_render" selects all four.
bool Wanted(const char* figure) {
    const char* filter = std::getenv("BENCH_FILTER");
    return filter == nullptr || filter[0] == '\0' || std::string(figure).find(filter) != std::string::npos ||
           std::string("bench_render").find(filter) != std::string::npos;
}

// CPU time of the calling thread only: time spent blocked, or used by other threads such as a
// driver's, is left out.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A mesh of `quads` quads, rewritten each frame as the game's particle systems and skeletons do:
// arrays kept, values replaced, handed to the mesh.
class QuadMesh {
public:
    QuadMesh(int quads, float spread, std::uint32_t seed)
        : vertices(static_cast<std::size_t>(quads) * 4), uv(vertices.size()), triangles(static_cast<std::size_t>(quads) * 6),
          mesh(std::make_shared<Mesh>()), spread(spread), seed(seed) {
        for (int q = 0; q < quads; ++q) {
            const int b = q * 4;
            // Corners run top left, top right, bottom left, bottom right, and the two triangles
            // share the diagonal between the middle two. Quad 1 starts at vertex 4 and gets 4, 5,
            // 6, 6, 5, 7.
            const int tri[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(tri, tri + 6, triangles.begin() + q * 6);
            const Vector2 corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            // Follows the same corner order; each quad shows one eighth of the texture in each
            // direction, 32 x 32 of its 256 x 256 texels.
            for (int k = 0; k < 4; ++k) uv[static_cast<std::size_t>(b + k)] = corners[k] * 0.125f;
        }
        mesh->MarkDynamic();
        // Set once and far larger than needed: no quad reaches further than spread + 1 units from
        // the origin on either axis.
        mesh->SetBounds({{0, 0, 0}, {10000, 10000, 10000}});
    }

    void Rebuild(int frame) {
        const int quads = static_cast<int>(vertices.size() / 4);
        for (int q = 0; q < quads; ++q) {
            // The unsigned product wraps, which is well defined, and the remainder scaled by 0.001
            // spreads the quads over 0 to 6.282, about a full turn. Each frame then adds 0.01
            // radians, so every angle changes.
            const float a = static_cast<float>((static_cast<std::uint32_t>(q) * 2654435761u + seed) % 6283u) * 0.001f + static_cast<float>(frame) * 0.01f;
            // 97 and 89 share no factor, so a pair of radii repeats only after 8,633 quads.
            const float cx = std::cos(a) * spread * static_cast<float>(q % 97) / 97.0f;
            const float cy = std::sin(a) * spread * static_cast<float>(q % 89) / 89.0f;
            const std::size_t b = static_cast<std::size_t>(q) * 4;
            vertices[b] = {cx - 1, cy + 1};
            vertices[b + 1] = {cx + 1, cy + 1};
            vertices[b + 2] = {cx - 1, cy - 1};
            vertices[b + 3] = {cx + 1, cy - 1};
        }
        mesh->SetVertices(vertices);
        // The UVs and indices never change after construction, but are handed over again so that
        // each frame bears the cost of a full rebuild.
        mesh->SetUv(uv);
        mesh->SetTriangles(triangles);
    }

    const MeshRef& GetMesh() const { return mesh; }

private:
    // Must stay declared before uv, whose initial size is read from this vector.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    MeshRef mesh;
    float spread;
    std::uint32_t seed;
};

struct Figures {
    double cpuMicrosPerFrame;
    double wallMicrosPerFrame;
    int drawCalls;
};

// With GL in a 1280 × 720 window, or with the null backend; false when GL is missing.
bool RunFrames(bool gl, Figures& figures) {
    // Local to the call, so each backend gets a runtime and scene of its own.
    Runtime runtime;
    RenderSystem* installed = nullptr;
    if (gl) {
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.resizable = false;
        std::string error;
        installed = InstallWindowedRenderSystem(runtime, settings, &error);
        if (installed == nullptr) {
            std::fprintf(stderr, "bench_render: no GL (%s)\n", error.c_str());
            return false;
        }
        // With vsync on, the swap could wait for the display and the wall time would measure its
        // refresh rate.
        installed->GetWindow()->SetVsync(false);
    } else {
        // There is no window to take a size from here, so the same 1280 x 720 is set by hand.
        Screen::SetSize(1280, 720);
        installed = &runtime.AddSystem<RenderSystem>(std::make_unique<NullBackend>(), nullptr);
    }
    RenderSystem& system = *installed;
    auto material = std::make_shared<Material>();
    material->SetMainTexture(std::make_shared<Texture>(256, 256, Color(0.6f, 0.1f, 0.1f, 0.8f)));

    auto* camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 60;
    std::vector<QuadMesh> meshes;
    meshes.reserve(SKELETONS + 1);
    meshes.emplace_back(PARTICLE_QUADS, 100.0f, 1u);
    for (int i = 0; i < SKELETONS; ++i) meshes.emplace_back(SKELETON_QUADS, 5.0f, static_cast<std::uint32_t>(i + 2));
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        SceneObject* o = SceneObject::Create(i == 0 ? "Blood" : "Body");
        // Bodies start at index 1, ten to a row: body 25 stands at (10, -30), and body 100 is
        // alone in the top row at y = 66.
        o->GetTransform().SetPosition({i == 0 ? 0.0f : static_cast<float>(i % 10) * 20 - 90, i == 0 ? 0.0f : static_cast<float>(i / 10) * 12 - 54, 0});
        o->AddComponent<MeshFilter>()->mesh = meshes[i].GetMesh();
        auto* renderer = o->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        // The lower a body stands, the higher its order: 5030 at y = -30, 4934 at y = 66. The
        // particles at -100 sort below them all.
        renderer->sortingOrder = i == 0 ? -100 : static_cast<int>(5000 - o->GetTransform().Position().y);
    }

    std::vector<double> cpu, wall;
    for (int frame = 0; frame < WARM_UP_FRAMES + FRAMES; ++frame) {
        // Read before the CPU clock and again after it, so the wall interval encloses the CPU one.
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadMicros();
        for (QuadMesh& m : meshes) m.Rebuild(frame);
        system.Render();
        const double cpuTime = ThreadMicros() - cpuStart;
        const double wallTime = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
        if (frame < WARM_UP_FRAMES) continue;
        cpu.push_back(cpuTime);
        wall.push_back(wallTime);
    }
    // The draw calls are those of the last frame alone, not a median.
    figures = {Bench::Median(cpu), Bench::Median(wall), system.LastFrame().drawCalls};
    return true;
}

}  // namespace

int main() {
    Log::SetConsoleEnabled(false);
    // Names, values and units are matched by index, so the three arrays must keep the same order.
    const char* const figures[] = {"render_15k_quads_100_meshes_cpu_us_per_frame", "render_draw_calls_per_frame",
                                   "render_15k_quads_100_meshes_wall_us_per_frame", "render_15k_quads_100_meshes_null_cpu_us_per_frame"};
    if (std::none_of(std::begin(figures), std::end(figures), Wanted)) return 0;
    // Has to come before the first RunFrames, which opens the window.
    Window::UseOffscreenWithoutDisplay();
    Figures gl{}, null{};
    // Without GL the null run is skipped and nothing is recorded.
    if (!RunFrames(true, gl) || !RunFrames(false, null)) return 1;
    const double values[] = {gl.cpuMicrosPerFrame, static_cast<double>(gl.drawCalls), gl.wallMicrosPerFrame, null.cpuMicrosPerFrame};
    const char* const units[] = {"us", "calls", "us", "us"};
    for (std::size_t i = 0; i < std::size(figures); ++i)
        if (Wanted(figures[i])) Bench::RecordFigure(figures[i], values[i], units[i]);
    return 0;
}
