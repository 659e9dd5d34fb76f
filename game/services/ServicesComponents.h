#pragma once
// Registers the services' component types for scene data.

void RegisterServicesComponents();
