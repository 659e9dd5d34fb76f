/*
 * Holds the layer collision matrix and the trigger-query flag in one static Settings object, and
 * forwards ray casts, overlap tests and transform syncing to the current PhysicsSystem. Without a
 * current system, queries return an empty result and the other forwarded calls do nothing, while
 * the settings can still be changed. The public calls that change the matrix write it first and
 * then refilter the current system's fixtures. Loading from the config file goes through the text
 * parser, which works on a local matrix and stores it once the whole text has proved valid.
 */
#include "engine/physics/Physics2D.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

constexpr int LAYER_COUNT = 32;

// Bit j of rows[i] is set when layers i and j collide. The matrix is kept symmetric, so a writer
// must change both rows of a pair.
struct Settings {
    std::array<std::uint32_t, LAYER_COUNT> rows;
    bool queriesHitTriggers = false;
    Settings() { rows.fill(0xFFFFFFFFu); }
};

Settings& State() {
    // A function-local static is built on first use, so code running during static initialisation
    // can already reach it.
    static Settings settings;
    return settings;
}

// Box2D keeps existing contacts until they are flagged for filtering, so a changed matrix needs
// this call to affect pairs that already touch.
void RefilterCurrent() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->GetImpl().RefilterAll();
}

// A layer given by number or by a name of the file's own "layers" section.
bool ResolveLayer(const nlohmann::json& value, const nlohmann::json& names, int& out, std::string& error) {
    if (value.is_number_integer()) {
        out = value.get<int>();
        if (out < 0 || out >= LAYER_COUNT) {
            error = "layer number " + std::to_string(out) + " is not in 0..31";
            return false;
        }
        return true;
    }
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (names.is_object()) {
            // nlohmann::json iterates object keys in string order, so a name listed under both "8"
            // and "10" resolves to 10.
            for (const auto& [key, layerName] : names.items()) {
                if (layerName.is_string() && layerName.get<std::string>() == name) {
                    try {
                        out = std::stoi(key);
                    } catch (const std::exception&) {
                        // A key that is not a number, or does not fit an int, becomes -1. That
                        // fails the range check below and the search goes on with the next entry.
                        out = -1;
                    }
                    if (out >= 0 && out < LAYER_COUNT) return true;
                }
            }
        }
        error = "unknown layer name '" + name + "'";
        return false;
    }
    error = "a layer must be a name or a number";
    return false;
}

}  // namespace

namespace PhysicsDetail {
// The pointer leads into the static settings. It stays valid across a reset because ResetSettings
// assigns to the same object in place.
const std::uint32_t* CollisionRows() { return State().rows.data(); }
void ResetSettings() {
    // This also puts the trigger-query flag back to false, which ResetCollisionMatrix leaves
    // alone.
    State() = Settings();
}
}  // namespace PhysicsDetail

SceneObject* RaycastHit2D::Object() const { return collider != nullptr ? &collider->Owner() : nullptr; }
Rigidbody2D* RaycastHit2D::Rigidbody() const { return collider != nullptr ? collider->AttachedRigidbody() : nullptr; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr ? system->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr ? system->OverlapPoint(point, layerMask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    return system != nullptr ? system->OverlapCircle(center, radius, layerMask) : nullptr;
}

bool Physics2D::QueriesHitTriggers() { return State().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { State().queriesHitTriggers = value; }

// Out-of-range layers are ignored. Ignoring 3 and 5 clears bit 5 in row 3 (0xFFFFFFDF) and bit 3
// in row 5 (0xFFFFFFF7). With equal layers both statements touch the same bit, which turns off
// collisions within that layer.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) return;
    auto& rows = State().rows;
    auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    if (ignore) {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    } else {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    }
    RefilterCurrent();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // An invalid layer counts as not ignored, whereas GetLayerCollisionMask reports it as
    // colliding with nothing (0).
    if (layerA < 0 || layerA >= LAYER_COUNT || layerB < 0 || layerB >= LAYER_COUNT) return false;
    return !PhysicsDetail::LayersCollide(layerA, layerB);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return 0;
    // A full row of 32 set bits converts to -1, the same value as ALL_LAYERS.
    return static_cast<int>(State().rows[static_cast<std::size_t>(layer)]);
}

void Physics2D::ResetCollisionMatrix() {
    State().rows.fill(0xFFFFFFFFu);
    RefilterCurrent();
}

// Text without a "collisions" section is valid and yields the full matrix, so pairs ignored
// earlier collide again. On failure the current matrix is left untouched.
bool Physics2D::ParseCollisionMatrix(const std::string& jsonText, std::string& error) {
    nlohmann::json data;
    if (!JsonFile::Parse(jsonText, "", data, error)) return false;
    if (!data.is_object()) {
        error = "not a JSON object";
        return false;
    }
    std::array<std::uint32_t, LAYER_COUNT> rows;
    rows.fill(0xFFFFFFFFu);
    if (data.contains("collisions")) {
        const nlohmann::json& collisions = data["collisions"];
        if (!collisions.is_object()) {
            error = "\"collisions\" must be an object {\"ignore\": [[layerA, layerB], ...]}";
            return false;
        }
        for (const auto& [key, value] : collisions.items()) {
            if (key != "ignore") {
                error = "\"collisions\": unknown key '" + key + "' (expected \"ignore\")";
                return false;
            }
            if (!value.is_array()) {
                error = "\"collisions.ignore\" must be a list of [layerA, layerB] pairs";
                return false;
            }
            // Without a "layers" section this is a null value: layer numbers still work, but a
            // name is reported as unknown.
            const nlohmann::json names = data.contains("layers") ? data["layers"] : nlohmann::json();
            for (std::size_t i = 0; i < value.size(); ++i) {
                const nlohmann::json& pair = value[i];
                std::string where = "\"collisions.ignore\"[" + std::to_string(i) + "]: ";
                if (!pair.is_array() || pair.size() != 2) {
                    error = where + "expected [layerA, layerB]";
                    return false;
                }
                int a = 0, b = 0;
                std::string problem;
                // The second layer is resolved only if the first succeeded, so the message
                // describes the first bad entry of the pair.
                if (!ResolveLayer(pair[0], names, a, problem) || !ResolveLayer(pair[1], names, b, problem)) {
                    error = where + problem;
                    return false;
                }
                rows[static_cast<std::size_t>(a)] &= ~(1u << b);
                rows[static_cast<std::size_t>(b)] &= ~(1u << a);
            }
        }
    }
    // Storing the matrix only here keeps a bad pair late in the list from leaving half of the file
    // applied.
    State().rows = rows;
    RefilterCurrent();
    return true;
}

bool Physics2D::LoadCollisionMatrix() {
    const std::string path = "config/layers.json";
    if (!Resources::Exists(path)) {
        ResetCollisionMatrix();
        return false;
    }
    std::string text;
    std::string error;
    if (!Resources::ReadText(path, text, &error) || !ParseCollisionMatrix(text, error)) {
        Log::Error("Physics2D: " + path + ": " + error);
        // A failed parse keeps the previous matrix, so the default has to be restored explicitly.
        ResetCollisionMatrix();
        return false;
    }
    return true;
}

void Physics2D::SyncTransforms() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->SyncTransforms();
}

}  // namespace Engine
