#pragma once
// In the "Loading" scene: fills its image with the progress of the load this screen started. Until
// that load begins the bar keeps its authored fill, and it never moves backwards.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

class LoadingProgressBar : public Engine::Component {
    ROLLFIRE_COMPONENT(LoadingProgressBar)
public:
    void OnCreate() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

private:
    Engine::Ref<Engine::Image> image;
    // The loader's operation when this screen came up: an earlier load, not this screen's.
    std::shared_ptr<Engine::AsyncOperation> earlierLoad;
};
