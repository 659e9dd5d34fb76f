/*
 * Builds a horizontal bar from tinted white sprites under one root object and changes it
 * afterwards through refs to those objects. The fill hangs on a pivot at the bar's left edge, so
 * scaling the pivot shortens the fill from the right. Moving, turning, hiding or destroying the
 * root affects all parts together. Each setter skips a part whose ref is null, such as a
 * background that was not asked for.
 */
#include "game/kit/World_Bar.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/kit/Assets.h"
#include "game/kit/UtilsClass.h"

namespace Quillfen::Utils {

using Engine::Vector3;

namespace {
Engine::SpriteRef WhiteSprite() {
    Assets* assets = Assets::i();
    return assets != nullptr ? assets->s_White : nullptr;
}
}  // namespace

World_Bar::World_Bar(Engine::Transform* parent, Vector3 localPosition, Vector3 localScale, std::optional<Engine::Color> backgroundColor,
                     Engine::Color barColor, float sizeRatio, int sortingOrder, std::optional<Outline> outline_)
    : outline(outline_) {
    Engine::SceneObject* root = Engine::SceneObject::Create("World_Bar", parent);
    root->GetTransform().SetLocalPosition(localPosition);
    rootObject = root;
    Engine::Transform* rootTransform = &root->GetTransform();
    Engine::SpriteRef white = WhiteSprite();
    if (outline) {
        // The size is added to the whole width and height, so half of it shows on each side: a 10
        // × 2 bar with size 1 gets an 11 × 3 outline. It draws one order below the background, and
        // the fill one above.
        outlineObject = UtilsClass::CreateWorldSprite(rootTransform, "Outline", white, Vector3::Zero(),
                                                      localScale + Vector3{outline->size, outline->size, 0.0f}, sortingOrder - 1,
                                                      outline->color);
    }
    if (backgroundColor) {
        background = UtilsClass::CreateWorldSprite(rootTransform, "Background", white, Vector3::Zero(), localScale, sortingOrder,
                                                   *backgroundColor);
    }
    Engine::SceneObject* pivot = Engine::SceneObject::Create("Bar", rootTransform);
    // For width 10 the pivot sits at -5 and the fill's centre 5 to its right, so a full bar is
    // centred on the root. At ratio 0.3 the fill's centre moves to -3.5 and its width is 3,
    // covering -5 to -2.
    pivot->GetTransform().SetLocalPosition({-localScale.x * 0.5f, 0.0f, 0.0f});
    pivot->GetTransform().SetLocalScale(Vector3::One());
    bar = pivot;
    barIn = UtilsClass::CreateWorldSprite(&pivot->GetTransform(), "BarIn", white, {localScale.x * 0.5f, 0.0f, 0.0f}, localScale,
                                          sortingOrder + 1, barColor);
    // Must follow the assignment of bar, which SetSize works on.
    SetSize(sizeRatio);
}

int World_Bar::GetSortingOrder(Vector3 position, int offset, int baseSortingOrder) {
    return UtilsClass::GetSortingOrder(position, offset, baseSortingOrder);
}

void World_Bar::SetSize(float sizeRatio) {
    // The ratio is not clamped; above 1 the fill runs past the background.
    if (Engine::SceneObject* pivot = bar.Get()) pivot->GetTransform().SetLocalScale({sizeRatio, 1.0f, 1.0f});
}

void World_Bar::SetColor(Engine::Color color) {
    if (Engine::SceneObject* inner = barIn.Get()) inner->GetComponent<Engine::SpriteRenderer>()->color = color;
}

void World_Bar::SetRotation(float rotation) {
    if (Engine::SceneObject* root = rootObject.Get()) root->GetTransform().SetLocalAngle(rotation);
}

// Resizes every part but leaves the pivot's own scale alone, so the current fill ratio survives.
// Pivot and fill offsets must change together, or the left edge drifts.
void World_Bar::SetLocalScale(Vector3 localScale) {
    if (Engine::SceneObject* o = outlineObject.Get(); o != nullptr && outline)
        o->GetTransform().SetLocalScale(localScale + Vector3{outline->size, outline->size, 0.0f});
    if (Engine::SceneObject* b = background.Get()) b->GetTransform().SetLocalScale(localScale);
    if (Engine::SceneObject* pivot = bar.Get()) pivot->GetTransform().SetLocalPosition({-localScale.x * 0.5f, 0.0f, 0.0f});
    if (Engine::SceneObject* inner = barIn.Get()) {
        inner->GetTransform().SetLocalPosition({localScale.x * 0.5f, 0.0f, 0.0f});
        inner->GetTransform().SetLocalScale(localScale);
    }
}

void World_Bar::Show() {
    if (Engine::SceneObject* root = rootObject.Get()) root->SetActive(true);
}

void World_Bar::Hide() {
    if (Engine::SceneObject* root = rootObject.Get()) root->SetActive(false);
}

void World_Bar::DestroySelf() {
    if (Engine::SceneObject* root = rootObject.Get()) Engine::World::Current()->Destroy(root);
}

}  // namespace Quillfen::Utils
