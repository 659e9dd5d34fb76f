#include "game/flow/LoadingProgressBar.h"

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "game/flow/Loader.h"

void LoadingProgressBar::OnCreate() { image = Owner().GetComponent<Engine::Image>(); }

void LoadingProgressBar::OnUpdate() {
    if (Engine::Image* bar = image.Get()) bar->fillAmount = Loader::GetLoadingProgress();
}

void LoadingProgressBar::WriteReport(nlohmann::json& out) const {
    if (image) out["fillAmount"] = image->fillAmount;
}
