#pragma once
// Registers the quest pointer sample's components.

void RegisterQuestPointerComponents();
