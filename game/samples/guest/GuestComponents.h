#pragma once
// Registers the guest sprite sheet sample's components.

void RegisterGuestComponents();
