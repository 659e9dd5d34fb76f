/*
 * Tells this screen's load from an earlier one by comparing the loader's shared operation with the
 * one held at creation, and draws only once they differ.
 */
#include "game/flow/LoadingProgressBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "game/flow/Loader.h"

void LoadingProgressBar::OnCreate() {
    image = Owner().GetComponent<Engine::Image>();
    earlierLoad = *Loader::loadingAsyncOperation;
}

void LoadingProgressBar::OnUpdate() {
    Engine::Image* bar = image.Get();
    const std::shared_ptr<Engine::AsyncOperation>& load = *Loader::loadingAsyncOperation;
    if (bar == nullptr || !load || load == earlierLoad) return;
    // Taking the larger value keeps the bar from dropping: at a fill of 0.2, a progress of 0.1
    // still shows 0.2.
    bar->fillAmount = std::max(bar->fillAmount, Loader::GetLoadingProgress());
}

void LoadingProgressBar::WriteReport(nlohmann::json& out) const {
    if (image) out["fillAmount"] = image->fillAmount;
}
