/*
 * Steps a set of animation tracks and turns the frames they show into one mesh of quads. The
 * constructor clones the given tracks and routes their triggers to one shared sink; Update then
 * advances the tracks, and Refresh writes their current frames to the mesh, so visible movement
 * needs both. The track list, its length, the name map and the arrays describe the same set and
 * must change together, as SetAnimsArr does.
 */
#include "game/animation/V_Skeleton_Updater.h"

#include <algorithm>
#include <utility>

namespace V_AnimationSystem {
namespace {
const std::vector<Engine::Vector2> NO_UV;  // a frame without a rectangle

}  // namespace

V_Skeleton_Updater::V_Skeleton_Updater(Engine::MeshRef mesh, const std::vector<AnimPtr>& loadAnims, float frameRateMod,
                                       float frameRateModModifier, TriggerHandler onAnimTrigger,
                                       const TriggerList& onAnyAnimTrigger, int id, bool show)
    : id(id), mesh(std::move(mesh)), sink(std::make_shared<TriggerSink>()) {
    // The clones' callbacks each hold a share of the sink, which keeps it alive for a track that
    // outlives this player.
    sink->own = std::move(onAnimTrigger);
    onAnyAnimTrigger.HandlersInto(sink->any);
    anims.reserve(loadAnims.size());
    for (const AnimPtr& source : loadAnims) {
        AnimPtr clone = source->Clone();
        if (!hasVariableSortingOrder && clone->HasVariableSortingOrder()) hasVariableSortingOrder = true;
        clone->SetFrameRateMod(frameRateMod * frameRateModModifier);
        // Bound once: a replay changes what the sink calls, not the tracks' callbacks.
        clone->onAnimTrigger = [shared = sink](const std::string& trigger) { (*shared)(trigger); };
        anims.push_back(std::move(clone));
    }
    // A separate list in load order: sorting, replacing or removing in anims leaves it untouched,
    // so Replay can restore both the tracks and their order.
    ownTracks = anims;
    animsLength = static_cast<int>(anims.size());
    RebuildNameMap();
    AllocateArrays();
    if (show) Play();
}

bool V_Skeleton_Updater::Replay(const std::vector<AnimPtr>& loadAnims, float frameRateMod, float frameRateModModifier,
                                TriggerHandler onAnimTrigger, const TriggerList& onAnyAnimTrigger) {
    // All checks come before the first change, so a false return leaves the player as it was.
    if (loadAnims.size() != ownTracks.size()) return false;
    for (std::size_t i = 0; i < loadAnims.size(); ++i)
        if (ownTracks[i]->frames != loadAnims[i]->frames || !ownTracks[i]->bodyPart.Equals(loadAnims[i]->bodyPart) ||
            ownTracks[i]->bodyPart.preset != loadAnims[i]->bodyPart.preset)
            return false;
    sink->own = std::move(onAnimTrigger);
    onAnyAnimTrigger.HandlersInto(sink->any);
    // Worked out again from the restarted tracks, so a value given to SetHasVariableSortingOrder
    // does not survive a replay.
    hasVariableSortingOrder = false;
    for (std::size_t i = 0; i < loadAnims.size(); ++i) {
        V_Skeleton_Anim& track = *ownTracks[i];
        track.RestartFrom(*loadAnims[i]);
        if (!hasVariableSortingOrder && track.HasVariableSortingOrder()) hasVariableSortingOrder = true;
        track.SetFrameRateMod(frameRateMod * frameRateModModifier);
    }
    anims.assign(ownTracks.begin(), ownTracks.end());
    animsLength = static_cast<int>(anims.size());
    RebuildNameMap();
    AllocateArrays();
    Play();
    return true;
}

bool V_Skeleton_Updater::Update(float deltaTime) {
    if (hasVariableSortingOrder) {
        // An exchange sort, lowest order first, so higher orders get later quads: 3, 1, 2 becomes
        // 1, 3, 2 after the first pass, then 1, 2, 3. It reads the frames as they stand before
        // this step, so an order reached below counts from the next call.
        for (int i = 0; i + 1 < animsLength; ++i)
            for (int j = i + 1; j < animsLength; ++j)
                if (anims[j]->currentAnimFrame->sortingOrder < anims[i]->currentAnimFrame->sortingOrder)
                    std::swap(anims[i], anims[j]);
    }
    // A callback may change the track set; the copy keeps the stepping track alive meanwhile.
    for (std::size_t i = 0; i < anims.size(); ++i) {
        AnimPtr track = anims[i];
        track->UpdateInStep(deltaTime);
    }
    // An empty track set also gives true.
    for (const AnimPtr& track : anims)
        if (!track->looped) return false;
    return true;
}

// Track k owns vertices and UVs from 4k and indices from 6k, so track 2 fills 8 to 11 and 12 to
// 17; the arrays must already be sized for this track count. The corner offsets are added after
// the frame's turn, so they do not rotate with it.
void V_Skeleton_Updater::Refresh() {
    for (int k = 0; k < animsLength; ++k) {
        const V_Skeleton_Frame& f = *anims[k]->currentAnimFrame;
        AddSquare(4 * k, verticesArr, 4 * k, uvsArr, 6 * k, trianglesArr, f.pos, f.v00 + f.v00offset, f.v01 + f.v01offset,
                  f.v10 + f.v10offset, f.v11 + f.v11offset, f.uvType ? f.uvType->uvs : NO_UV);
    }
    if (!mesh) return;
    mesh->Clear();
    mesh->SetVertices(verticesArr);
    mesh->SetUv(uvsArr);
    mesh->SetTriangles(trianglesArr);
}

// Null both for a name never seen and for an entry RebuildNameMap has emptied.
V_Skeleton_Updater::AnimPtr V_Skeleton_Updater::GetAnimWithBodyPartName(const std::string& bodyPartName) const {
    auto it = bodyPartNameAnimDic.find(bodyPartName);
    return it != bodyPartNameAnimDic.end() ? it->second : nullptr;
}

// The number of tracks stays the same, so the arrays still fit; the mesh shows the new track at
// the next Refresh. The map files it under its own body part name, which may differ from the one
// searched for.
bool V_Skeleton_Updater::TryReplaceAnimOnBodyPart(const std::string& bodyPartName, const AnimPtr& anim) {
    if (!anim) return false;
    bool replaced = false;
    for (AnimPtr& track : anims) {
        if (track->bodyPart.customName != bodyPartName) continue;
        if (track != anim) track = anim;
        replaced = true;
    }
    if (replaced) {
        auto it = bodyPartNameAnimDic.find(anim->bodyPart.customName);
        if (it != bodyPartNameAnimDic.end()) it->second = anim;
        else bodyPartNameAnimDic.emplace(anim->bodyPart.customName, anim);
    }
    return replaced;
}

void V_Skeleton_Updater::RemoveAnimBodyPart(const std::string& bodyPartName) {
    std::vector<AnimPtr> rest;
    for (const AnimPtr& track : anims)
        if (track->bodyPart.customName != bodyPartName) rest.push_back(track);
    SetAnimsArr(std::move(rest));
}

// The track is not cloned and keeps its own rate and trigger callback. Its quad comes last until a
// sort moves it.
void V_Skeleton_Updater::AddAnim(const AnimPtr& skeletonAnim) {
    std::vector<AnimPtr> more = anims;
    more.push_back(skeletonAnim);
    SetAnimsArr(std::move(more));
}

// Play must stay last: Refresh loops to animsLength and writes into the arrays by index, so both
// have to match the new set first.
void V_Skeleton_Updater::SetAnimsArr(std::vector<AnimPtr> newAnims) {
    anims = std::move(newAnims);
    animsLength = static_cast<int>(anims.size());
    RebuildNameMap();
    AllocateArrays();
    Play();
}

void V_Skeleton_Updater::TestFirstFrameTrigger() {
    for (std::size_t i = 0; i < anims.size(); ++i) {
        // A copy, since a trigger callback may drop the track from anims while it runs.
        AnimPtr track = anims[i];
        track->TestFirstFrameTrigger();
    }
}

// If several previous tracks match one track, the last of them wins; a track without a match keeps
// its index.
void V_Skeleton_Updater::SetFramesToSame(const std::vector<AnimPtr>& previousAnims) {
    for (const AnimPtr& previous : previousAnims)
        for (const AnimPtr& track : anims)
            if (track->bodyPart.Equals(previous->bodyPart)) track->currentFrame = previous->currentFrame;
    Play();
}

void V_Skeleton_Updater::RebuildNameMap() {
    // Names no track carries any more keep an empty entry, which reads as absent: the map keeps its
    // nodes, so a rebuild over names seen before allocates nothing.
    for (auto& entry : bodyPartNameAnimDic) entry.second = nullptr;
    // With duplicate names the last track wins.
    for (const AnimPtr& track : anims) bodyPartNameAnimDic[track->bodyPart.customName] = track;
}

// Sizes and clears in one go: three tracks give 12 vertices, 12 UVs and 18 indices.
void V_Skeleton_Updater::AllocateArrays() {
    verticesArr.assign(4 * anims.size(), Engine::Vector3{});
    uvsArr.assign(4 * anims.size(), Engine::Vector2{});
    trianglesArr.assign(6 * anims.size(), 0);
}

// For i = 8 the triangles are 8, 9, 10 and 10, 9, 11; both run clockwise with y up, so the two
// halves face the same way.
void V_Skeleton_Updater::AddSquare(int i, std::vector<Engine::Vector3>& verticesArr, int uvsIndex,
                                   std::vector<Engine::Vector2>& uvsArr, int t, std::vector<int>& trianglesArr,
                                   Engine::Vector3 localPos, Engine::Vector3 v00, Engine::Vector3 v01, Engine::Vector3 v10,
                                   Engine::Vector3 v11, const std::vector<Engine::Vector2>& squareUV) {
    verticesArr[i] = localPos + v01;
    verticesArr[i + 1] = localPos + v11;
    verticesArr[i + 2] = localPos + v00;
    verticesArr[i + 3] = localPos + v10;
    int triangle[6] = {i, i + 1, i + 2, i + 2, i + 1, i + 3};
    std::copy(triangle, triangle + 6, trianglesArr.begin() + t);
    // A quad has four corners: a rectangle with fewer reads the missing ones as the origin, extra
    // ones are ignored rather than written past the quad.
    for (int m = 0; m < 4; ++m)
        uvsArr[uvsIndex + m] = static_cast<std::size_t>(m) < squareUV.size() ? squareUV[m] : Engine::Vector2{};
}

// Indices count from the vertices already there, so quads can be appended one after another.
// squareUV goes in whole and must hold four entries for UVs and vertices to stay paired.
void V_Skeleton_Updater::AddSquare(std::vector<Engine::Vector3>& vertices, std::vector<Engine::Vector2>& uvs,
                                   std::vector<int>& triangles, Engine::Vector3 localPos, Engine::Vector3 v00,
                                   Engine::Vector3 v01, Engine::Vector3 v10, Engine::Vector3 v11,
                                   const std::vector<Engine::Vector2>& squareUV) {
    int i = static_cast<int>(vertices.size());
    vertices.push_back(localPos + v01);
    vertices.push_back(localPos + v11);
    vertices.push_back(localPos + v00);
    vertices.push_back(localPos + v10);
    triangles.insert(triangles.end(), {i, i + 1, i + 2, i + 2, i + 1, i + 3});
    uvs.insert(uvs.end(), squareUV.begin(), squareUV.end());
}

}  // namespace V_AnimationSystem
