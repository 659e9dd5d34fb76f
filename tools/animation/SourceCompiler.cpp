/*
 * Compiles JSON sources into animations and animation types and writes them as container files.
 * AddSource resolves the views, then builds generated actions, explicit animations and types, in
 * that order, because types find their animations by name. An action is worked out once per
 * direction: parts are placed in an unmirrored view, then flipped and turned into frames. Views
 * and mirror tables carry over from one source to the next, so the order of the AddSource calls
 * matters. Write comes last and stores everything gathered.
 */
#include "tools/animation/SourceCompiler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "game/animation/SaveSystem.h"

namespace AnimTool {

using V_AnimationSystem::BodyPart;
using V_AnimationSystem::UnitAnim;
using V_AnimationSystem::UnitAnimType;
using V_AnimationSystem::UVType;
using V_AnimationSystem::V_Skeleton_Anim;
using V_AnimationSystem::V_Skeleton_Frame;
using Json = nlohmann::json;

namespace {
// How one direction of a generated animation is drawn: which view's base pose, mirrored left-right
// or upside down, and which way "forward" points in the unmirrored view.
struct Direction {
    // Matched against the names in an action's "directions" or "names", and appended to the
    // action's name when "directions" is used.
    const char* suffix;
    // Negates x and rotation after placement and swaps sprites by the mirror table.
    bool mirror;
    // Negates y and rotation after placement; the sprite stays the same.
    bool invertV;
    // Multiplied by a key's "fwd". With fwd 2, Down moves a part by (0, -1). Left first moves it
    // by (2, 0), which the mirroring turns into (-2, 0).
    Engine::Vector2 forward;
    // The view to use for "body", and the suffix tried for other view names.
    const char* bodyView;
};

const Direction DIRECTIONS[] = {
    {"Down", false, false, {0.0f, -0.5f}, "Down"},       {"Up", false, false, {0.0f, 0.5f}, "Up"},
    {"Left", true, false, {1.0f, 0.0f}, "Right"},        {"Right", false, false, {1.0f, 0.0f}, "Right"},
    {"DownLeft", true, false, {0.85f, -0.35f}, "Right"}, {"DownRight", false, false, {0.85f, -0.35f}, "Right"},
    {"UpLeft", true, false, {0.85f, 0.35f}, "Right"},    {"UpRight", false, false, {0.85f, 0.35f}, "Right"},
    {"RightInvertV", false, true, {1.0f, 0.0f}, "Right"}};

const Direction& FindDirection(const std::string& name) {
    for (const Direction& d : DIRECTIONS)
        if (name == d.suffix) return d;
    throw std::runtime_error("unknown direction '" + name + "'");
}

// A per-key value: a number for every key, or a list whose last entry holds for the remaining keys.
float KeyValue(const Json& holder, const char* field, std::size_t key, float fallback) {
    if (!holder.contains(field)) return fallback;
    const Json& v = holder[field];
    if (v.is_number()) return v.get<float>();
    // With [0, 5, 10] and five keys the values are 0, 5, 10, 10, 10. An empty list gives the
    // fallback.
    if (v.is_array() && !v.empty()) return v[std::min(key, v.size() - 1)].get<float>();
    return fallback;
}

std::string KeyText(const Json& holder, const char* field, std::size_t key, const std::string& fallback) {
    if (!holder.contains(field)) return fallback;
    const Json& v = holder[field];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_array() && !v.empty()) return v[std::min(key, v.size() - 1)].get<std::string>();
    return fallback;
}

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees gives (0, 1).
Engine::Vector2 Rotate(Engine::Vector2 v, float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

Engine::Vector2 Pair(const Json& v, Engine::Vector2 fallback) {
    // A missing field reaches this as a null value from the callers and so gives the fallback.
    // Entries after the second are ignored.
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// "@gun" is replaced by the value of "gun" in the action's vars. The result is not looked up
// again, so a variable cannot name another one.
std::string Substitute(std::string sprite, const Json& vars) {
    if (!sprite.empty() && sprite[0] == '@') {
        std::string var = sprite.substr(1);
        if (!vars.contains(var)) throw std::runtime_error("sprite variable '" + sprite + "' is not set");
        return vars[var].get<std::string>();
    }
    return sprite;
}

// Seconds per stored frame: a duration of 0 or less would make the track loop for ever when played.
float FrameRate(const Json& holder) {
    float rate = holder.at("frameRate").get<float>();
    // Written as "not above 0" so that NaN fails as well; infinity needs its own test.
    if (!(rate > 0.0f) || !std::isfinite(rate)) throw std::runtime_error("frameRate " + holder.at("frameRate").dump() + " is not above 0");
    return rate;
}

BodyPart PartOf(const std::string& name) {
    // A negative result means the name is no preset part, so it becomes a part known by its name
    // alone.
    int preset = BodyPart::OldBodyPartFromName(name);
    return preset >= 0 ? BodyPart(preset) : BodyPart(name);
}

// A part's placement at one key, in the unmirrored view.
struct Placement {
    Engine::Vector2 pos;
    float rot = 0;
    float scaleX = 1, scaleY = 1;
    std::string sprite;
};
}  // namespace

std::shared_ptr<UVType> SourceCompiler::Rect(const std::string& sprite, const std::string& textureName) {
    // Frames that use the same sprite and texture share one rectangle. The texture is compared
    // too, since sources can name different ones.
    for (const auto& [name, rect] : rects)
        if (name == sprite && rect->textureName == textureName) return rect;
    const SpriteRect& r = layout.Find(sprite);
    // Corner order is y1 before y0 and, within each, x0 before x1; AddExplicit keeps the same
    // order. Ids count up from 10000 with the size of the list, so entries must not be removed
    // from it.
    auto rect = std::make_shared<UVType>(
        std::vector<Engine::Vector2>{{r.x0, r.y1}, {r.x1, r.y1}, {r.x0, r.y0}, {r.x1, r.y0}}, sprite,
        10000 + static_cast<int>(rects.size()), textureName, layout.width, layout.height);
    rects.emplace_back(sprite, rect);
    return rect;
}

void SourceCompiler::AddAnimation(std::shared_ptr<UnitAnim> animation) {
    // The name is both the key by which types find the animation and its file name in Write, so it
    // has to be unique over all sources.
    for (const auto& existing : animations)
        if (existing->name == animation->name) throw std::runtime_error("animation '" + animation->name + "' is defined twice");
    // Writing an animation registers it, so that the types of the sources find it by name.
    animation->Save();
    animations.push_back(std::move(animation));
}

Json SourceCompiler::ResolveViews(const Json& source) {
    const Json own = source.value("views", Json::object());
    Json resolved = Json::object();
    // A view that extends another takes all of its parts and then adds or replaces its own; the
    // base may be a view of this source or of a source read before it.
    std::function<const Json&(const std::string&, int)> resolve = [&](const std::string& name, int depth) -> const Json& {
        // Each view is resolved once. The source's own views are tried before the known ones, so a
        // view here hides an earlier one of the same name.
        if (resolved.contains(name)) return resolved[name];
        if (!own.contains(name)) {
            if (knownViews.contains(name)) return knownViews[name];
            throw std::runtime_error("unknown view '" + name + "'");
        }
        // A view enters resolved only after its base is done, so a cycle would recurse without
        // end. Nine nested unresolved views pass; the tenth, at depth 9, is reported.
        if (depth > 8) throw std::runtime_error("view '" + name + "' extends itself");
        const Json& view = own[name];
        Json parts = Json::object();
        if (view.contains("extends")) parts = resolve(view["extends"].get<std::string>(), depth + 1);
        // A part is replaced as a whole: fields of the base's part that the view does not repeat
        // are lost.
        for (const auto& [part, base] : view.items())
            if (part != "extends") parts[part] = base;
        resolved[name] = parts;
        return resolved[name];
    };
    for (const auto& [name, view] : own.items()) resolve(name, 0);
    Json all = knownViews;
    all.update(resolved);
    return all;
}

void SourceCompiler::AddSource(const Json& sourceIn, const std::string& sourceName) {
    try {
        // Views and mirrored sprites of earlier sources serve later ones, so that a source of one
        // character set builds on the base poses of another.
        Json source = sourceIn;
        // The copy carries the merged views and mirror table, so BuildAction needs only the source
        // and not the compiler's state.
        source["views"] = ResolveViews(sourceIn);
        Json mirror = knownMirror;
        mirror.update(sourceIn.value("mirror", Json::object()));
        source["mirror"] = mirror;
        for (const Json& action : source.value("actions", Json::array())) {
            if (!action.contains("variants")) {
                AddAction(source, action);
                continue;
            }
            // One motion for several weapons, names or directions: each variant overrides fields
            // of the action.
            for (const Json& variant : action["variants"]) {
                // Fields are replaced whole, not merged inside: a variant with its own "parts"
                // drops all the parts of the action.
                Json merged = action;
                merged.erase("variants");
                merged.update(variant);
                AddAction(source, merged);
            }
        }
        // Kept only after the actions are built, so a source that fails there leaves the known
        // views unchanged.
        knownViews = source["views"];
        knownMirror = mirror;
        for (const Json& animation : source.value("animations", Json::array()))
            AddExplicit(animation, source.value("textureName", std::string("Characters")));
        // Must follow the actions and animations above: the directions can only be filled from
        // animations already registered by AddAnimation.
        for (const Json& type : source.value("types", Json::array())) {
            auto linked = UnitAnimType::CreateNew(type.at("name").get<std::string>());
            linked->TryFillDirections();
            for (const auto& a : linked->singleAnimDic)
                if (!a) throw std::runtime_error("type '" + linked->name + "' lacks a direction");
            types.push_back(linked);
        }
    } catch (const std::exception& e) {
        // Messages gain context on the way out: source name, then action name, then the cause.
        throw std::runtime_error(sourceName + ": " + e.what());
    }
}

void SourceCompiler::AddAction(const Json& source, const Json& action) {
    const std::string name = action.at("name").get<std::string>();
    try {
        BuildAction(source, action, name);
    } catch (const std::exception& e) {
        throw std::runtime_error("action '" + name + "': " + e.what());
    }
}

// For each direction this picks the view, sorts its parts, places every part at every key, applies
// the flips and hands the finished tracks to AddAnimation.
void SourceCompiler::BuildAction(const Json& source, const Json& action, const std::string& name) {
    const std::string viewName = action.value("view", std::string("body"));
    const Json& views = source.at("views");
    const Json mirrorSprites = source.value("mirror", Json::object());
    const Json vars = action.value("vars", Json::object());
    const std::string textureName = source.value("textureName", std::string("Characters"));
    const float scale = source.value("scale", 1.0f);
    const float frameRate = FrameRate(action);
    // One stored frame count per key. The length of this list sets the number of keys for every
    // part; the motion lists stretch to it.
    const std::vector<int> keys = action.at("keys").get<std::vector<int>>();
    const Json parts = action.value("parts", Json::object());
    // Part names to keep; empty keeps the whole view. The host of an attached part has to be
    // listed too, or placing that part throws.
    const std::vector<std::string> only = action.value("only", std::vector<std::string>{});

    std::vector<std::pair<std::string, std::string>> variants;  // direction, animation name
    // "names" gives each direction a full animation name. Otherwise the name is built, so "Walk"
    // with "Left" becomes "WalkLeft".
    if (action.contains("names")) {
        for (const auto& [dir, animName] : action["names"].items()) variants.emplace_back(dir, animName.get<std::string>());
    } else {
        for (const std::string& dir : action.at("directions").get<std::vector<std::string>>()) variants.emplace_back(dir, name + dir);
    }

    for (const auto& [dirName, animName] : variants) {
        const Direction& dir = FindDirection(dirName);
        // "body" is the Down, Up or Right view by direction; a name with views <name>Down,
        // <name>Up and <name>Right is such a set of its own; any other name is one view.
        std::string viewKey = viewName;
        // For DownLeft, "body" gives "Right", and a set named "rider" gives "riderRight" unless a
        // view called just "rider" exists.
        if (viewName == "body") viewKey = dir.bodyView;
        else if (!views.contains(viewName)) viewKey = viewName + dir.bodyView;
        if (!views.contains(viewKey)) throw std::runtime_error("unknown view '" + viewKey + "'");
        const Json& view = views.at(viewKey);
        // Parts in draw order: by sorting order, then by name.
        std::vector<std::string> order;
        for (const auto& [part, base] : view.items())
            if (only.empty() || std::find(only.begin(), only.end(), part) != only.end()) order.push_back(part);
        // The JSON object lists its parts by name, and the stable sort keeps that for equal
        // orders, so the output does not vary between runs.
        std::stable_sort(order.begin(), order.end(), [&view](const std::string& a, const std::string& b) {
            return view[a].value("order", 0) < view[b].value("order", 0);
        });

        std::map<std::string, std::vector<Placement>> placed;
        auto place = [&](const std::string& part) {
            const Json& base = view[part];
            // A part without motion gets an empty object, so each lookup falls back and the part
            // holds its base pose at every key.
            const Json motion = parts.value(part, Json::object());
            Engine::Vector2 basePos = Pair(base.value("pos", Json()), {});
            Engine::Vector2 baseScale = Pair(base.value("scale", Json()), {1.0f, 1.0f});
            std::vector<Placement> list;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Placement p;
                float s = KeyValue(motion, "s", k, 1.0f);
                // The factors multiply: base 1, s 2 and sx 0.5 give 1 across, while the height
                // stays at 2.
                p.scaleX = baseScale.x * s * KeyValue(motion, "sx", k, 1.0f);
                p.scaleY = baseScale.y * s * KeyValue(motion, "sy", k, 1.0f);
                p.rot = base.value("rot", 0.0f) + KeyValue(motion, "rot", k, 0.0f);
                p.sprite = Substitute(KeyText(motion, "sprite", k, base.at("sprite").get<std::string>()), vars);
                // "fwd" follows the direction; x, y and "lift" follow the axes of the unmirrored
                // view, so x is turned round as well when the direction is mirrored. DownRight
                // with fwd 2 adds (1.7, -0.7).
                p.pos = basePos + dir.forward * KeyValue(motion, "fwd", k, 0.0f) +
                        Engine::Vector2{KeyValue(motion, "x", k, 0.0f), KeyValue(motion, "y", k, 0.0f) + KeyValue(motion, "lift", k, 0.0f)};
                if (base.contains("attach")) {
                    // Sits on a named point of the part it is attached to (the muzzle of the weapon).
                    const std::string host = base["attach"].get<std::string>();
                    // An attached part may itself be a host, but only for parts that come after it
                    // in draw order.
                    if (!placed.count(host)) throw std::runtime_error(part + " is attached to '" + host + "', placed later");
                    const Placement& h = placed[host][k];
                    const SpriteRect& r = layout.Find(h.sprite);
                    // Points and pivots are fractions of the sprite, so a sprite without the named
                    // point is attached at its middle.
                    Engine::Vector2 point = r.points.count("Muzzle") ? r.points.at("Muzzle") : Engine::Vector2{0.5f, 0.5f};
                    // The distance from the host's pivot to the point, in units. With pivot 0.5,
                    // point 1, 64 pixels across, 32 pixels per unit and both scales 1, it is 0.5 *
                    // 64 / 32 = 1. Rotating it by the host's angle keeps the part on the point.
                    Engine::Vector2 offset{(point.x - r.pivot.x) * r.widthPx / layout.pixelsPerUnit * scale * h.scaleX,
                                           (point.y - r.pivot.y) * r.heightPx / layout.pixelsPerUnit * scale * h.scaleY};
                    p.pos = p.pos + h.pos + Rotate(offset, h.rot);
                }
                float spin = KeyValue(action, "spin", k, 0.0f);
                if (spin != 0.0f && !base.value("fixed", false)) {
                    Engine::Vector2 centre{0.0f, action.value("spinCentreY", -1.0f)};
                    // A positive spin turns clockwise. Around the default centre (0, -1), a part
                    // at (0, 0) with spin 90 goes to (1, -1) and its rotation drops by 90.
                    p.pos = centre + Rotate(p.pos - centre, -spin);
                    p.rot -= spin;
                }
                list.push_back(p);
            }
            placed[part] = list;
        };
        // Two passes: parts that stand alone first, so that their placements exist when the
        // attached ones look them up.
        for (const std::string& part : order)
            if (!view[part].contains("attach")) place(part);
        for (const std::string& part : order)
            if (view[part].contains("attach")) place(part);

        std::vector<std::shared_ptr<V_Skeleton_Anim>> tracks;
        for (const std::string& part : order) {
            std::vector<std::shared_ptr<V_Skeleton_Frame>> frames;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                Placement p = placed[part][k];
                if (dir.invertV) p.pos.y = -p.pos.y, p.rot = -p.rot;
                if (dir.mirror) {
                    p.pos.x = -p.pos.x;
                    p.rot = -p.rot;
                    // Looked up after variables are replaced, so the table is keyed by real sprite
                    // names. A sprite without an entry is used as it is.
                    p.sprite = mirrorSprites.value(p.sprite, p.sprite);
                }
                std::string trigger;
                // "key" is an index into keys, not a frame number. If several triggers name the
                // same key and part, the last one wins.
                for (const Json& t : action.value("triggers", Json::array()))
                    if (t.at("key").get<std::size_t>() == k && t.at("part").get<std::string>() == part)
                        trigger = t.at("name").get<std::string>();
                const SpriteRect& r = layout.Find(p.sprite);
                // Half the sprite's width in units: 64 pixels at 32 per unit and scale 1 give 1.
                float size = r.widthPx * 0.5f / layout.pixelsPerUnit * scale;
                // From 0..1 to -1..1: a pivot of 0.5 becomes 0, and 0 becomes -1.
                Engine::Vector2 pivot{r.pivot.x * 2.0f - 1.0f, r.pivot.y * 2.0f - 1.0f};
                // Stored rotations are whole degrees.
                float rot = std::round(p.rot);
                // Counts are multiplied and the track's rate is divided by the same factor, so a
                // key still lasts keys[k] * frameRate seconds.
                frames.push_back(V_Skeleton_Frame::Loaded(keys[k] * UnitAnim::ANIMATION_FRAME_MULTIPLIER,
                                                          Engine::Vector3(p.pos), size, rot, trigger, Rect(p.sprite, textureName),
                                                          p.scaleX, p.scaleY, view[part].value("order", 0), pivot, {}));
            }
            auto track = std::make_shared<V_Skeleton_Anim>(std::move(frames), PartOf(part),
                                                           frameRate / UnitAnim::ANIMATION_FRAME_MULTIPLIER);
            // Fills in the frames between the keys. It has to run before AddAnimation, which saves
            // the animation at once.
            track->RemakeTween();
            tracks.push_back(track);
        }
        AddAnimation(UnitAnim::Create(animName, std::move(tracks)));
    }
}

// Reads the form DumpContainer prints in Source mode, where each key is complete: no views,
// directions or mirroring apply.
void SourceCompiler::AddExplicit(const Json& animation, const std::string& textureName) {
    std::vector<std::shared_ptr<V_Skeleton_Anim>> tracks;
    for (const Json& t : animation.at("tracks")) {
        std::vector<std::shared_ptr<V_Skeleton_Frame>> frames;
        for (const Json& k : t.at("keys")) {
            std::shared_ptr<UVType> rect;
            if (k.contains("sprite")) {
                rect = Rect(k["sprite"].get<std::string>(), textureName);
            } else {
                const Json& uv = k.at("uv");
                const Json tex = k.value("texture", Json::object());
                // The list is x0, y0, x1, y1. A raw rectangle is built anew for each key and does
                // not enter the list that Rect searches.
                rect = std::make_shared<UVType>(
                    std::vector<Engine::Vector2>{{uv[0].get<float>(), uv[3].get<float>()}, {uv[2].get<float>(), uv[3].get<float>()},
                                                 {uv[0].get<float>(), uv[1].get<float>()}, {uv[2].get<float>(), uv[1].get<float>()}},
                    tex.value("customName", std::string()), tex.value("id", 0), tex.value("name", textureName),
                    tex.value("width", layout.width), tex.value("height", layout.height));
            }
            // Two numbers are enough; a missing z counts as 0.
            Json pos = k.value("pos", Json::array({0, 0, 0}));
            Engine::Vector2 scaleXY = Pair(k.value("scale", Json()), {1.0f, 1.0f});
            V_Skeleton_Frame::Offsets offsets;
            if (k.contains("offsets")) {
                const Json& o = k["offsets"];
                // Same order as the dump: v00, v01, v10, v11, each with x and y only.
                offsets = {Engine::Vector3(Pair(o[0], {})), Engine::Vector3(Pair(o[1], {})), Engine::Vector3(Pair(o[2], {})),
                           Engine::Vector3(Pair(o[3], {}))};
            }
            // Rotation is cut towards zero here, 2.9 to 2 and -2.9 to -2, whereas BuildAction
            // rounds to the nearest degree.
            frames.push_back(V_Skeleton_Frame::Loaded(
                k.at("frames").get<int>() * UnitAnim::ANIMATION_FRAME_MULTIPLIER,
                {pos[0].get<float>(), pos[1].get<float>(), pos.size() > 2 ? pos[2].get<float>() : 0.0f}, k.at("size").get<float>(),
                std::trunc(k.value("rot", 0.0f)), k.value("trigger", std::string()), rect, scaleXY.x, scaleXY.y,
                k.value("order", 0), Pair(k.value("pivot", Json()), {}), offsets));
        }
        std::string part = t.at("part").get<std::string>();
        // A given preset is taken as it stands together with the name; without one, the name
        // decides as it does for actions.
        BodyPart bodyPart = t.contains("preset") ? BodyPart(t["preset"].get<int>(), part) : PartOf(part);
        auto track = std::make_shared<V_Skeleton_Anim>(std::move(frames), bodyPart,
                                                       FrameRate(t) / UnitAnim::ANIMATION_FRAME_MULTIPLIER);
        track->RemakeTween();
        tracks.push_back(track);
    }
    AddAnimation(UnitAnim::Create(animation.at("name").get<std::string>(), std::move(tracks)));
}

int SourceCompiler::Write(const std::string& contentRoot, const std::string& date) const {
    namespace fs = std::filesystem;
    fs::path animDir = fs::path(contentRoot) / "AnimationData/_Default/Animations";
    fs::path typeDir = fs::path(contentRoot) / "AnimationData/_Default/AnimationTypes";
    for (const fs::path& dir : {animDir, typeDir}) {
        // Both folders are emptied first, so animations and types no longer in the sources
        // disappear. Anything else placed in them goes too.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    int written = 0;
    std::string bytes;
    for (const auto& animation : animations) {
        if (!V_AnimationSystem::SaveSystem::Save((animDir / (animation->name + ".txt")).string(),
                                                 V_AnimationSystem::SaveSystem::FileType::Animation, animation->Save(), bytes, date))
            throw std::runtime_error("cannot write " + animation->name);
        ++written;
    }
    for (const auto& type : types) {
        if (!V_AnimationSystem::SaveSystem::Save((typeDir / (type->name + ".txt")).string(),
                                                 V_AnimationSystem::SaveSystem::FileType::AnimationType, type->Save_Linked(),
                                                 bytes, date))
            throw std::runtime_error("cannot write " + type->name);
        ++written;
    }
    // Animations and types counted together.
    return written;
}

}  // namespace AnimTool
