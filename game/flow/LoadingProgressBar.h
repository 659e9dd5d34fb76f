#pragma once
// In the "Loading" scene: fills its image with the loader's progress every frame.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class LoadingProgressBar : public Engine::Component {
    ROLLFIRE_COMPONENT(LoadingProgressBar)
public:
    void OnCreate() override;
    void OnUpdate() override;
    void WriteReport(nlohmann::json& out) const override;

private:
    Engine::Ref<Engine::Image> image;
};
