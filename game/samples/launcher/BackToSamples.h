#pragma once
// The way back from a sample scene to the "Samples" launcher: a "Samples" button in the top-left
// corner of the screen (on a canvas of its own) and the Escape key. One object with this component
// in a sample's scene file is all a sample needs.

#include <string>

#include "engine/scene/Component.h"

namespace Samples {

class BackToSamples : public Engine::Component {
    ROLLFIRE_COMPONENT(BackToSamples)
public:
    static constexpr const char* LAUNCHER_SCENE = "Samples";

    void OnCreate() override;
    void OnUpdate() override;

    static void Register();
    static void Open();
};

// A kit button that opens a named scene (the main menu's "Samples" button).
class LoadSceneOnClick : public Engine::Component {
    ROLLFIRE_COMPONENT(LoadSceneOnClick)
public:
    std::string scene;

    void OnCreate() override;

    static void Register();
};

}  // namespace Samples
