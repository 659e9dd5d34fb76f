/*
 * Keeps a door's animation, colours and path-grid nodes in step with its state. Doors enter a
 * per-scene list on creation, through which a newly built grid can be marked for all of them.
 * Opening or closing sets the animator and the flag, then rewrites the door's nodes on the current
 * grid. The nodes are collected once per grid, along with their walkability before the door
 * touched them.
 */
#include "game/encounters/DoorAnims.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneState.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GameAssets.h"
#include "game/pathfinding/GridPathfinding.h"

using GridPathfindingSystem::GridPathfinding;

namespace {

Engine::SceneLocal<std::vector<Engine::Ref<DoorAnims>>> doors;

const char* ColorLabel(DoorAnims::ColorName c) {
    switch (c) {
        case DoorAnims::ColorName::Green: return "Green";
        case DoorAnims::ColorName::Blue: return "Blue";
        default: return "Red";
    }
}

}  // namespace

void DoorAnims::OnCreate() {
    doorAnimator = Owner().GetComponent<Engine::Animator>();
    doors->push_back(this);
}

void DoorAnims::OnDestroy() {
    // Empty references are dropped along with this door, so the list does not gather dead entries.
    std::erase_if(*doors, [this](const Engine::Ref<DoorAnims>& d) { return !d || d.Get() == this; });
}

const std::vector<Engine::Ref<DoorAnims>>& DoorAnims::All() { return *doors; }

void DoorAnims::WriteReport(nlohmann::json& out) const {
    out["open"] = isOpen;
    out["color"] = ColorLabel(color);
}

void DoorAnims::OpenDoor() {
    if (doorAnimator) doorAnimator->SetBool("Open", true);
    // Set before marking, because MarkOnGrid reads this flag to decide whether the nodes become
    // walkable.
    isOpen = true;
    MarkOnCurrentGrid();
}

void DoorAnims::CloseDoor() {
    if (doorAnimator) doorAnimator->SetBool("Open", false);
    isOpen = false;
    MarkOnCurrentGrid();
}

void DoorAnims::PlayOpenFailAnim() {
    if (doorAnimator) doorAnimator->SetTrigger("OpenFail");
    ++openFailCount;
}

void DoorAnims::SetColor(ColorName colorName) {
    color = colorName;
    GameAssets* assets = GameAssets::i();
    // The colour is already stored, so without assets GetColor still changes while the materials
    // stay as they were.
    if (assets == nullptr) return;
    const Engine::MaterialRef* door = &assets->m_DoorRed;
    const Engine::MaterialRef* keyHole = &assets->m_DoorKeyHoleRed;
    if (colorName == ColorName::Green) {
        door = &assets->m_DoorGreen;
        keyHole = &assets->m_DoorKeyHoleGreen;
    } else if (colorName == ColorName::Blue) {
        door = &assets->m_DoorBlue;
        keyHole = &assets->m_DoorKeyHoleBlue;
    }
    // Relies on the order of PART_NAMES: entries 0 and 1 are the halves, 2 and 3 the key holes. A
    // part that is absent is skipped.
    for (int i = 0; i < 4; ++i) {
        Engine::Transform* part = GetTransform().Find(PART_NAMES[i]);
        if (part == nullptr) continue;
        if (auto* renderer = part->Owner().GetComponent<Engine::SpriteRenderer>())
            renderer->SetMaterial(i < 2 ? *door : *keyHole);
    }
}

void DoorAnims::MarkAllOnGrid(GridPathfinding& grid) {
    for (const Engine::Ref<DoorAnims>& door : *doors)
        if (door) door->MarkOnGrid(grid);
}

void DoorAnims::MarkOnCurrentGrid() {
    if (GridPathfinding::instance != nullptr) MarkOnGrid(*GridPathfinding::instance);
}

// Every node whose point lies within half a node of the blocker's box: a door one node thick still
// covers the row of nodes it stands in.
void DoorAnims::MarkOnGrid(GridPathfinding& grid) {
    // Nodes are collected only on the door's first marking of a grid. Collecting again after a
    // close would read the door's own blocked nodes as walls, and opening would never free them.
    if (markedGrid != &grid) {
        markedGrid = &grid;
        markedNodes.clear();
        Engine::Transform* blocker = GetTransform().Find(BLOCKER_NAME);
        auto* box = blocker != nullptr ? blocker->Owner().GetComponent<Engine::BoxCollider2D>() : nullptr;
        if (box == nullptr) return;
        Engine::Vector3 scale = blocker->LossyScale();
        Engine::Vector3 centre = blocker->TransformPoint({box->Offset().x, box->Offset().y, 0.0f});
        float halfW = std::fabs(box->Size().x * scale.x) * 0.5f;
        float halfH = std::fabs(box->Size().y * scale.y) * 0.5f;
        // A door turned by 90 degrees swaps its extent.
        float angle = std::fmod(std::fabs(blocker->Angle()), 180.0f);
        // An angle of -270 becomes 270, then 90 after fmod, so width and height swap; 180 becomes
        // 0 and keeps them.
        if (angle > 45.0f && angle < 135.0f) std::swap(halfW, halfH);
        float size = grid.GetNodeSize();
        Engine::Vector3 origin = grid.GetWorldOffset();
        float reach = size * 0.5f;
        // With node size 10, origin 0, centre 54 and half width 2, the range is ceil(4.7) = 5 to
        // floor(6.1) = 6. Without the reach of 5 it would be 6 to 5, which is empty.
        int x0 = static_cast<int>(std::ceil((centre.x - halfW - reach - origin.x) / size));
        int x1 = static_cast<int>(std::floor((centre.x + halfW + reach - origin.x) / size));
        int y0 = static_cast<int>(std::ceil((centre.y - halfH - reach - origin.y) / size));
        int y1 = static_cast<int>(std::floor((centre.y + halfH + reach - origin.y) / size));
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                if (grid.GetNode(x, y) != nullptr) markedNodes.push_back({x, y, grid.IsWalkable(x, y)});
    }
    for (const MarkedNode& node : markedNodes) grid.SetWalkable(node.x, node.y, isOpen && node.walkableWithoutDoor);
}

std::vector<std::pair<int, int>> DoorAnims::MarkedNodes() const {
    std::vector<std::pair<int, int>> out;
    for (const MarkedNode& node : markedNodes) out.emplace_back(node.x, node.y);
    return out;
}
