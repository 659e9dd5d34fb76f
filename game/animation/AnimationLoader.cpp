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
            if (!Engine::Resources::ReadText(resourceFolder + "/" + file, bytes)) {
                Engine::Log::Error("Load Failed: cannot read " + resourceFolder + "/" + file);
                continue;
            }
            SaveSystem::FileData data;
            if (!SaveSystem::Load(bytes, data)) continue;
            try {
                parse(data.save);
                ++loaded;
            } catch (const AnimLoadError& error) {
                Engine::Log::Error("Load Failed: " + resourceFolder + "/" + file + ": " + error.what());
            }
        }
    }
    return loaded;
}

}  // namespace V_AnimationSystem::AnimationLoader
