/*
 * Keeps a fixed set of arrow markers that point from the view's edge to events outside it. Mark
 * claims a slot, fills it and places it at once; after that the updater made by EnsureDriver ages
 * the used slots and places them again, so arrows follow the camera. Place alone decides whether a
 * marker is shown, and Visible reports its latest result.
 */
#include "game/effects/BorderMarkers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/kit/FunctionUpdater.h"

namespace {
// Indexed by the value of Kind, so the order must match the enum: Shot 0, Spawn 1.
constexpr const char* SPRITES[] = {"Effects#MarkerShot", "Effects#MarkerSpawn"};
constexpr int SORTING_ORDER = 30000;
constexpr float DEG = 57.29578f;
}  // namespace

void BorderMarkers::EnsureDriver() {
    State& s = *state;
    // The updater pointer can be set while its hook object is already gone, so both are tested
    // before the driver is taken as running.
    if (s.updater && s.updater->hookObject) return;
    s.updater = Quillfen::Utils::FunctionUpdater::Create([] { UpdateAll(); });
    for (int kind = 0; kind < 2; ++kind)
        s.sprites[static_cast<std::size_t>(kind)] = Engine::SpriteAtlas::FindSprite(SPRITES[kind]);
}

void BorderMarkers::Mark(Engine::Vector3 position, Kind kind) {
    EnsureDriver();
    State& s = *state;
    // Takes the first unused slot; if there is none, the loop has gone through all of them and
    // slot holds the oldest.
    Marker* slot = &s.markers[0];
    for (Marker& m : s.markers) {
        if (!m.used) {
            slot = &m;
            break;
        }
        if (m.age > slot->age) slot = &m;
    }
    if (!slot->object) {
        // Made once per slot; later marks reuse the object.
        Engine::SceneObject* object = Engine::SceneObject::Create("BorderMarker");
        slot->object = object;
        slot->renderer = object->AddComponent<Engine::SpriteRenderer>();
        slot->renderer->sortingOrder = SORTING_ORDER;
    }
    slot->renderer->sprite = s.sprites[static_cast<std::size_t>(kind)];
    slot->kind = kind;
    slot->target = position;
    slot->age = 0.0f;
    slot->used = true;
    // Needs used and age set first, as Place tests both; calling it here shows the arrow without
    // waiting for the next update.
    Place(*slot);
}

// Off screen: the arrow goes where the line from the view's centre to the target crosses the border
// (moved in by the inset), turned towards the target. On screen: hidden.
void BorderMarkers::Place(Marker& m) {
    Engine::Camera* camera = Engine::Camera::Main();
    m.shown = false;
    if (camera != nullptr && m.used && m.age < LIFETIME) {
        const Engine::Vector3 centre = camera->GetTransform().Position();
        const float halfH = camera->orthographicSize;
        const float halfW = halfH * camera->Aspect();
        const float dx = m.target.x - centre.x, dy = m.target.y - centre.y;
        if (std::fabs(dx) > halfW || std::fabs(dy) > halfH) {
            const float inset = INSET * 2.0f * halfH;
            const float limitX = std::max(0.0f, halfW - inset), limitY = std::max(0.0f, halfH - inset);
            // Shrinks the line to the target until it fits both limits. With a half view of 16 by
            // 10 the inset is 1 and the limits are 15 and 9; a target at (30, 6) from the centre
            // gives min(0.5, 1.5) = 0.5, so the arrow sits at (15, 3). The 1e9 stands in where an
            // offset is zero, which leaves the other axis to decide.
            const float scale =
                std::min(dx != 0.0f ? limitX / std::fabs(dx) : 1e9f, dy != 0.0f ? limitY / std::fabs(dy) : 1e9f);
            m.position = {centre.x + dx * scale, centre.y + dy * scale, 0.0f};
            m.angle = std::atan2(dy, dx) * DEG;
            m.shown = true;
        }
    }
    Engine::SceneObject* object = m.object.Get();
    if (object == nullptr) return;
    object->SetActive(m.shown);
    if (!m.shown || camera == nullptr) return;
    Engine::Transform& t = object->GetTransform();
    t.SetPosition(m.position);
    t.SetAngle(m.angle);
    // The sprite is 48 px at 20 px a unit (2.4 units); sized to a share of the view's height.
    const float size = SIZE * 2.0f * camera->orthographicSize / 2.4f;
    t.SetLocalScale({size, size, 1.0f});
    m.renderer->color.a = 1.0f - m.age / LIFETIME;
}

void BorderMarkers::UpdateAll() {
    const float dt = Engine::Time::DeltaTime();
    for (Marker& m : state->markers) {
        if (!m.used) continue;
        m.age += dt;
        // Cleared before Place, which then hides the object. Skipping Place for an expired marker
        // would leave its arrow on screen.
        if (m.age >= LIFETIME) m.used = false;
        Place(m);
    }
}

// Fills out from the front; entries past the returned count keep their old content.
int BorderMarkers::Visible(std::array<Shown, MAX_MARKERS>& out) {
    int n = 0;
    for (const Marker& m : state->markers)
        if (m.used && m.shown)
            out[static_cast<std::size_t>(n++)] = {m.kind, m.target, m.position, m.angle, 1.0f - m.age / LIFETIME};
    return n;
}
