#include "game/flow/LoadingProgressBar.h"

#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.h"
#include "game/flow/Loader.h"

void LoadingProgressBar::OnCreate() { image = Owner().GetComponent<Engine::Image>(); }

void LoadingProgressBar::OnUpdate() { image->fillAmount = Loader::GetLoadingProgress(); }

void LoadingProgressBar::WriteReport(nlohmann::json& out) const {
    if (image) out["fillAmount"] = image->fillAmount;
}
