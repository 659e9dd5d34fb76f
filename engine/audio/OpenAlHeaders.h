#pragma once
// OpenAL's headers with the extension names the backend uses. OpenAL Soft declares them in alext.h;
// the browser's OpenAL has the per-source distance model without naming it, and no loopback device.

#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define ROLLFIRE_AL_LOOPBACK 1
#else
#define ROLLFIRE_AL_LOOPBACK 0
#ifndef AL_SOURCE_DISTANCE_MODEL
#define AL_SOURCE_DISTANCE_MODEL 0x200
#endif
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
