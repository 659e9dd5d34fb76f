#pragma once
// Reads every container under "AnimationData/<folder>" for a comma-separated list of folders and
// hands each payload to a parser. A file that cannot be read or parsed is reported with
// "Load Failed: " and skipped; the others still load.

#include <functional>
#include <string>

namespace V_AnimationSystem::AnimationLoader {

// Returns the number of resources parsed.
int LoadFolders(const std::string& folderList, const std::function<void(const std::string& payload)>& parse);

}  // namespace V_AnimationSystem::AnimationLoader
