/*
 * Walks the listed resource folders file by file, unwraps each container with SaveSystem::FileData
 * and passes its decompressed payload to the caller's parse callback.
 */
#include "game/animation/AnimationLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/animation/AnimLoadError.h"
#include "game/animation/SaveSystem.h"
#include "game/animation/V_Animation.h"

namespace V_AnimationSystem::AnimationLoader {

int LoadFolders(const std::string& folderList, const std::function<void(const std::string& payload)>& parse) {
    int loaded = 0;
    for (const std::string& folder : V_Animation::SplitString(folderList, ",")) {
        if (folder.empty()) continue;
        std::string resourceFolder = "AnimationData/" + folder;
        for (const std::string& file : Engine::Resources::ListFiles(resourceFolder)) {
            std::string bytes;
            std::string problem;
            if (!Engine::Resources::ReadText(resourceFolder + "/" + file, bytes, &problem)) {
                Engine::Log::Error("Load Failed: " + resourceFolder + "/" + file + " " + problem);
                continue;
            }
            // Unwrapping and parsing share one try block, so a bad container or a parser that
            // throws AnimLoadError costs just this file. The count rises after parse returns,
            // which leaves failed files out; an exception of another type ends the whole load.
            try {
                parse(SaveSystem::FileData::Load(bytes).save);
                ++loaded;
            } catch (const AnimLoadError& error) {
                Engine::Log::Error("Load Failed: " + resourceFolder + "/" + file + ": " + error.what());
            }
        }
    }
    return loaded;
}

}  // namespace V_AnimationSystem::AnimationLoader
