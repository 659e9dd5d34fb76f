#pragma once
// Plays the tracks of one animation on a skeleton's mesh: advances them, re-sorts them by sorting
// order when their frames ask for it, and rebuilds the mesh (one quad per track) from the frames
// shown. The vertex, UV and triangle arrays are sized once per track set and reused, and a player
// can be started again on the same animation (Replay) without building anything.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/animation/Delegate.h"
#include "game/animation/DelegateList.h"
#include "game/animation/V_ISkeleton_Updater.h"

namespace V_AnimationSystem {

class V_Skeleton_Updater : public V_ISkeleton_Updater {
public:
    using TriggerHandler = Delegate<const std::string&>;
    using TriggerList = DelegateList<const std::string&>;

    // Shallow clones of `loadAnims` (frames shared) at rate mod frameRateMod x frameRateModModifier;
    // their triggers call onAnimTrigger, then the onAnyAnimTrigger subscribers as they are now. The
    // mesh shows the first frames at once unless `show` is false (a player made ahead of its Replay).
    V_Skeleton_Updater(Engine::MeshRef mesh, const std::vector<AnimPtr>& loadAnims, float frameRateMod,
                       float frameRateModModifier, TriggerHandler onAnimTrigger, const TriggerList& onAnyAnimTrigger,
                       int id, bool show = true);

    // Puts the player back in the state the constructor leaves it in, for the same `loadAnims`:
    // fresh clones of the tracks at the first frame, this rate and these trigger handlers, without
    // any track added or replaced since. False (and nothing changed) when `loadAnims` no longer holds
    // the tracks this player was built from (other tracks, frames or body parts).
    bool Replay(const std::vector<AnimPtr>& loadAnims, float frameRateMod, float frameRateModModifier,
                TriggerHandler onAnimTrigger, const TriggerList& onAnyAnimTrigger);

    bool Update(float deltaTime) override;
    void Refresh() override;
    void Play() { Refresh(); }
    void SetHasVariableSortingOrder(bool set) override { hasVariableSortingOrder = set; }
    bool HasVariableSortingOrder() const { return hasVariableSortingOrder; }
    const std::vector<AnimPtr>& GetAnims() const override { return anims; }
    AnimPtr GetAnimWithBodyPartName(const std::string& bodyPartName) const override;
    bool TryReplaceAnimOnBodyPart(const std::string& bodyPartName, const AnimPtr& anim) override;
    void RemoveAnimBodyPart(const std::string& bodyPartName) override;
    void AddAnim(const AnimPtr& skeletonAnim) override;
    void SetAnimsArr(std::vector<AnimPtr> newAnims);

    void TestFirstFrameTrigger();
    // Copies each shared body part's frame index from the previous tracks, then rebuilds the mesh.
    void SetFramesToSame(const std::vector<AnimPtr>& previousAnims);

    // One quad: vertices top-left, top-right, bottom-left, bottom-right; two triangles.
    static void AddSquare(int verticesIndex, std::vector<Engine::Vector3>& verticesArr, int uvsIndex,
                          std::vector<Engine::Vector2>& uvsArr, int trianglesIndex, std::vector<int>& trianglesArr,
                          Engine::Vector3 localPos, Engine::Vector3 v00, Engine::Vector3 v01, Engine::Vector3 v10,
                          Engine::Vector3 v11, const std::vector<Engine::Vector2>& squareUV);
    static void AddSquare(std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector2>& uvs,
                          std::vector<int>& triangles, Engine::Vector3 localPos, Engine::Vector3 v00, Engine::Vector3 v01,
                          Engine::Vector3 v10, Engine::Vector3 v11, const std::vector<Engine::Vector2>& squareUV);

    int id;

private:
    // The trigger callback every track of one player shares.
    struct TriggerSink {
        TriggerHandler own;
        std::vector<TriggerList::Handler> any;
        void operator()(const std::string& trigger) const {
            if (own) own(trigger);
            for (const auto& handler : any) handler(trigger);
        }
    };

    void RebuildNameMap();
    void AllocateArrays();

    std::unordered_map<std::string, AnimPtr> bodyPartNameAnimDic;
    Engine::MeshRef mesh;
    bool hasVariableSortingOrder = false;
    std::vector<Engine::Vector3> verticesArr;
    std::vector<Engine::Vector2> uvsArr;
    std::vector<int> trianglesArr;
    std::vector<AnimPtr> anims;
    int animsLength = 0;
    // The clones made at construction, in order, for Replay.
    std::vector<AnimPtr> ownTracks;
    std::shared_ptr<TriggerSink> sink;
};

}  // namespace V_AnimationSystem
