/*
 * Registers the quest pointer sample's three component types with the engine through a single
 * call.
 */
#include "game/samples/questpointer/QuestPointerComponents.h"

#include "game/samples/questpointer/QuestPointer_GameHandler.h"
#include "game/samples/questpointer/Window_QuestPointer.h"

void RegisterQuestPointerComponents() {
    Window_QuestPointer::Register();
    QuestPointer_GameHandler::Register();
    QuestCameraPan::Register();
}
