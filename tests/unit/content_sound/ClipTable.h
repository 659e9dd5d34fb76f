#pragma once
// Every clip the sound manager loads (each member of Sound_Manager::Sound except None, in
// enumeration order), grouped into families of numbered variants, with the length each may have.

#include <ostream>
#include <string>
#include <vector>

namespace SoundCheck {

struct ClipFamily {
    std::vector<std::string> clips;
    double minSeconds;
    double maxSeconds;
};

const std::vector<ClipFamily>& ClipFamilies();

struct ExpectedClip {
    std::string name;
    double minSeconds;
    double maxSeconds;
};

std::vector<ExpectedClip> ExpectedClips();

// Readable test parameters in failure messages.
inline void PrintTo(const ClipFamily& family, std::ostream* out) { *out << family.clips.front() << " family"; }
inline void PrintTo(const ExpectedClip& clip, std::ostream* out) { *out << clip.name; }

}  // namespace SoundCheck
