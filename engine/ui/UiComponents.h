#pragma once
// Registers the UI components (Canvas, RectTransform, Image, Text, CanvasGroup, Button,
// CanvasMeshRenderer, Joystick, Slider, Toggle, Choice, FocusScope) with their scene-data fields,
// named as the members.

namespace Engine {

void RegisterUiComponents();

}  // namespace Engine
