#pragma once
// Registers the character rigs for scene data.

void RegisterAnimationComponents();
