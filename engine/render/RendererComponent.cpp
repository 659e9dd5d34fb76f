/*
 * Keeps the list of enabled renderers, which OnEnable and OnDisable maintain, and gives a renderer
 * its own material copy only when asked for one.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<RendererComponent*>& LiveList() {
    static std::vector<RendererComponent*> live;
    return live;
}
}  // namespace

const MaterialRef& RendererComponent::SharedMaterial() const {
    return material != nullptr ? material : Material::DefaultSprite();
}

void RendererComponent::SetSharedMaterial(MaterialRef value) {
    material = std::move(value);
    ownsMaterial = false;
}

Material& RendererComponent::GetMaterial() {
    if (!ownsMaterial) {
        // The copy starts from SharedMaterial, so a renderer with no material set copies the
        // default sprite material.
        material = std::make_shared<Material>(*SharedMaterial());
        ownsMaterial = true;
    }
    return *material;
}

const std::vector<RendererComponent*>& RendererComponent::Live() { return LiveList(); }

// A world torn down as a whole deletes its components without disabling them first.
RendererComponent::~RendererComponent() { OnDisable(); }

void RendererComponent::OnEnable() { LiveList().push_back(this); }

void RendererComponent::OnDisable() {
    auto& live = LiveList();
    // Removing an absent pointer does nothing, so the destructor may repeat this after a normal
    // disable.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

}  // namespace Engine
