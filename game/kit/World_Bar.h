#pragma once
// A bar in the world made of white sprites (health bars): an optional outline and background and a
// coloured part that shrinks toward its left end.
//
//   World_Bar (root)
//     Outline     localScale + outline size, sorting order - 1   (optional)
//     Background  localScale                                      (optional)
//     Bar         pivot at the left end, scale (sizeRatio, 1, 1)
//       BarIn     localScale, sorting order + 1, the bar colour

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Quillfen::Utils {

class World_Bar {
public:
    struct Outline {
        float size = 1.0f;
        Engine::Color color = Engine::Color::Black();
    };

    World_Bar(Engine::Transform* parent, Engine::Vector3 localPosition, Engine::Vector3 localScale,
              std::optional<Engine::Color> backgroundColor, Engine::Color barColor, float sizeRatio, int sortingOrder,
              std::optional<Outline> outline = std::nullopt);

    static int GetSortingOrder(Engine::Vector3 position, int offset, int baseSortingOrder = 5000);

    void SetSize(float sizeRatio);
    void SetColor(Engine::Color color);
    void SetRotation(float rotation);
    void SetLocalScale(Engine::Vector3 localScale);
    void Show();
    void Hide();
    void DestroySelf();

    // None once the bar was destroyed (with its parent, say).
    Engine::SceneObject* RootObject() const { return rootObject.Get(); }
    Engine::SceneObject* Bar() const { return bar.Get(); }
    Engine::SceneObject* BarIn() const { return barIn.Get(); }
    Engine::SceneObject* Background() const { return background.Get(); }

    std::optional<Outline> outline;

private:
    Engine::Ref<Engine::SceneObject> rootObject;
    Engine::Ref<Engine::SceneObject> outlineObject;
    Engine::Ref<Engine::SceneObject> background;
    Engine::Ref<Engine::SceneObject> bar;
    Engine::Ref<Engine::SceneObject> barIn;
};

}  // namespace Quillfen::Utils
