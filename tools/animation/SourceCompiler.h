#pragma once
// Compiles animation sources into containers.
//
// A source (content/animation/*.json) holds:
//   "textureName", "scale"       sheet name written into every rectangle; world size factor of sprites
//   "views"   {view: {part: {"pos": [x, y], "sprite": name, "order": n, "scale": [sx, sy],
//                            "attach": part}}}   base placement of every part per view;
//             "extends": view takes the parts of a view of this or an earlier source first
//   "mirror"  {sprite: mirrored sprite}          used for the left-hand variants
//   "actions" [...]  generated animations: "name", "view" ("body", a view name, or the
//             name of a set of views <name>Down/Up/Right), "directions" or
//             "names" ({direction: animation name}), "vars" ({"weapon": "Pistol"} replaces "@weapon"),
//             "frameRate" (seconds per stored frame), "keys" (stored frame count of every keyframe),
//             "parts" {part: {"fwd","lift","x","y","rot","s","sx","sy": per-key values}}, "spin",
//             "triggers" [{"key", "part", "name"}], "only" [parts], "variants" [{fields overriding
//             the action's}] for one motion under several names
//   "animations" [...] explicit animations as the dump prints them (tracks of keyframes)
//   "types"   [{"name"}]  linked animation types, directions from the animations named name+Dir
// See docs/animation.md for the meaning of every field.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"
#include "tools/animation/SpriteLayout.h"

namespace AnimTool {

class SourceCompiler {
public:
    explicit SourceCompiler(const SpriteLayout& layout) : layout(layout) {}

    // Adds every animation and type of one source; throws std::runtime_error naming what is wrong.
    void AddSource(const nlohmann::json& source, const std::string& sourceName);

    // Writes AnimationData/_Default/Animations/<name>.txt and .../AnimationTypes/<name>.txt under
    // contentRoot, replacing what was there. Returns the number of files written.
    int Write(const std::string& contentRoot, const std::string& date) const;

    const std::vector<std::shared_ptr<V_AnimationSystem::UnitAnim>>& Animations() const { return animations; }
    const std::vector<std::shared_ptr<V_AnimationSystem::UnitAnimType>>& Types() const { return types; }

private:
    std::shared_ptr<V_AnimationSystem::UVType> Rect(const std::string& sprite, const std::string& textureName);
    void AddAction(const nlohmann::json& source, const nlohmann::json& action);
    void BuildAction(const nlohmann::json& source, const nlohmann::json& action, const std::string& name);
    void AddExplicit(const nlohmann::json& animation, const std::string& textureName);
    void AddAnimation(std::shared_ptr<V_AnimationSystem::UnitAnim> animation);
    nlohmann::json ResolveViews(const nlohmann::json& source);

    const SpriteLayout& layout;
    nlohmann::json knownViews = nlohmann::json::object();   // resolved views of the sources read so far
    nlohmann::json knownMirror = nlohmann::json::object();  // their mirrored sprites
    std::vector<std::pair<std::string, std::shared_ptr<V_AnimationSystem::UVType>>> rects;
    std::vector<std::shared_ptr<V_AnimationSystem::UnitAnim>> animations;
    std::vector<std::shared_ptr<V_AnimationSystem::UnitAnimType>> types;
};

}  // namespace AnimTool
