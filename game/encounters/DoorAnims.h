#pragma once
// A door's look and motion: its animation state machine ("Open" bool, "OpenFail" trigger), the
// colour of its halves and key holes, and the path-grid nodes under its blocker, which are
// unwalkable while the door is closed so that no route is planned through it.

#include <nlohmann/json_fwd.hpp>
#include <utility>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace GridPathfindingSystem {
class GridPathfinding;
}

class DoorAnims : public Engine::Component {
    ROLLFIRE_COMPONENT(DoorAnims)
public:
    enum class ColorName { Red = 0, Green = 1, Blue = 2 };

    static constexpr const char* PART_NAMES[] = {"DoorLeft", "DoorRight", "DoorKeyHoleLeft", "DoorKeyHoleRight"};
    // The child whose box collider blocks the way while the door is closed.
    static constexpr const char* BLOCKER_NAME = "Blocker";

    void OnCreate() override;
    void OnDestroy() override;
    void WriteReport(nlohmann::json& out) const override;

    void OpenDoor();
    void CloseDoor();
    void PlayOpenFailAnim();
    void SetColor(ColorName colorName);

    bool IsOpen() const { return isOpen; }
    ColorName GetColor() const { return color; }
    int OpenFailCount() const { return openFailCount; }

    // Marks the nodes of every door of the scene on a freshly built grid (walls are marked first).
    static void MarkAllOnGrid(GridPathfindingSystem::GridPathfinding& grid);
    // The doors of the current scene, in creation order.
    static const std::vector<Engine::Ref<DoorAnims>>& All();
    // The grid nodes (x, y) this door covers on the last grid it marked.
    std::vector<std::pair<int, int>> MarkedNodes() const;

private:
    void MarkOnGrid(GridPathfindingSystem::GridPathfinding& grid);
    void MarkOnCurrentGrid();

    struct MarkedNode {
        int x, y;
        bool walkableWithoutDoor;
    };

    Engine::Ref<Engine::Animator> doorAnimator;
    // The nodes under the blocker and what they were before the door was marked (walls stay walls
    // when the door opens); taken on the first marking of a grid.
    const GridPathfindingSystem::GridPathfinding* markedGrid = nullptr;
    std::vector<MarkedNode> markedNodes;
    bool isOpen = false;
    ColorName color = ColorName::Red;
    int openFailCount = 0;
};
