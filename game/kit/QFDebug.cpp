/*
 * Thin shortcuts that forward to the UtilsClass world popup, with the mouse form resolving the
 * pointer's position first.
 */
#include "game/kit/QFDebug.h"

#include "game/kit/UtilsClass.h"

namespace Quillfen::Utils {

void QFDebug::TextPopup(const std::string& text, Engine::Vector3 position) { UtilsClass::CreateWorldTextPopup(text, position); }

void QFDebug::TextPopupMouse(const std::string& text) { TextPopup(text, UtilsClass::GetMouseWorldPosition()); }

}  // namespace Quillfen::Utils
