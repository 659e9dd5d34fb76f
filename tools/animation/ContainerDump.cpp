/*
 * Loads a container from bytes, prints its header as "#" lines and then its payload in the form
 * the mode asks for. Animations become JSON built from the bottom up: rectangle, keyframe, track,
 * animation. The stored flag runs through these helpers and picks between the units and keys of
 * the source form and the tweened frames as held in memory. The JSON type keeps insertion order,
 * so the order of the assignments is the order of the output.
 */
#include "tools/animation/ContainerDump.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/animation/AnimLoadError.h"
#include "game/animation/SaveSystem.h"
#include "game/animation/UnitAnim.h"
#include "game/animation/UnitAnimType.h"
#include "game/animation/V_Animation.h"

namespace AnimTool {

using Json = nlohmann::ordered_json;
using namespace V_AnimationSystem;

namespace {
// A float as the shortest decimal that reads back to it (0.035, not 0.03500000014901161).
double Num(float value) { return std::strtod(V_Animation::FloatToString(value).c_str(), nullptr); }
Json Vec(Engine::Vector3 v) { return Json::array({Num(v.x), Num(v.y), Num(v.z)}); }
Json Vec(Engine::Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

// Names the sprite if the layout knows these texture coordinates; otherwise, or without a layout,
// writes the raw coordinates and the texture. SourceCompiler::AddExplicit reads both forms.
Json Rect(const UVType* rect, const SpriteLayout* layout) {
    Json j;
    if (rect == nullptr) return j;
    Engine::Vector2 v00, v11;
    rect->GetUVCoords(v00, v11);
    std::string name = layout != nullptr ? layout->NameOf(v00.x, v00.y, v11.x, v11.y) : "";
    if (!name.empty()) {
        j["sprite"] = name;
        return j;
    }
    j["uv"] = Json::array({Num(v00.x), Num(v00.y), Num(v11.x), Num(v11.y)});
    j["texture"] = {{"customName", rect->customName}, {"id", rect->id}, {"name", rect->textureName},
                    {"width", rect->textureWidth}, {"height", rect->textureHeight}};
    return j;
}

// In memory, frame counts are multiplied by ANIMATION_FRAME_MULTIPLIER. The source form divides it
// out again, because the compiler multiplies when it reads.
Json Keyframe(const V_Skeleton_Frame& f, const SpriteLayout* layout, bool stored) {
    Json k;
    k["frames"] = stored ? f.frameCount / UnitAnim::ANIMATION_FRAME_MULTIPLIER : f.frameCount;
    k["pos"] = Vec(f.pos);
    k["size"] = Num(f.size);
    k["rot"] = Num(f.rot);
    if (!f.trigger.empty()) k["trigger"] = f.trigger;
    k.update(Rect(f.uvType.get(), layout));
    k["scale"] = Json::array({Num(f.scaleX), Num(f.scaleY)});
    k["order"] = f.sortingOrder;
    k["pivot"] = Vec(f.pivot);
    // Left out when all four are zero. One non-zero offset writes all four, since the reader takes
    // them by position.
    if (!(f.v00offset == Engine::Vector3{}) || !(f.v01offset == Engine::Vector3{}) || !(f.v10offset == Engine::Vector3{}) ||
        !(f.v11offset == Engine::Vector3{}))
        k["offsets"] = Json::array({Vec(f.v00offset.XY()), Vec(f.v01offset.XY()), Vec(f.v10offset.XY()), Vec(f.v11offset.XY())});
    if (!stored) k["corners"] = Json::array({Vec(f.v00), Vec(f.v01), Vec(f.v10), Vec(f.v11)});
    return k;
}

Json Animation(const UnitAnim& anim, const SpriteLayout* layout, bool stored) {
    Json a;
    a["name"] = anim.name;
    a["tracks"] = Json::array();
    for (const auto& track : anim.anims) {
        Json t;
        t["part"] = track->bodyPart.customName;
        t["preset"] = track->bodyPart.preset;
        // The inverse of the compiler's division by the multiplier, so that a dumped rate compiles
        // back to the same track.
        t["frameRate"] = Num(stored ? track->frameRateOriginal * UnitAnim::ANIMATION_FRAME_MULTIPLIER : track->frameRate);
        t[stored ? "keys" : "frames"] = Json::array();
        // Tweened frames are skipped in the source form; the compiler makes them again from the
        // keys with RemakeTween.
        for (const auto& frame : track->frames)
            if (!stored || frame->IsKeyframe()) t[stored ? "keys" : "frames"].push_back(Keyframe(*frame, layout, stored));
        a["tracks"].push_back(t);
    }
    return a;
}

// The stored text with a line break after every list separator.
std::string Readable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each separator is recognised when its last character arrives, by comparing the end of
        // the output. The added line break then keeps the other tokens from matching at the same
        // place.
        out += text[i];
        for (const char* token : {"#SKELETONFRAMELIST#", "#SKELETONANIMLIST#", "#ANIMATION#"}) {
            std::string t = token;
            if (out.size() >= t.size() && out.compare(out.size() - t.size(), t.size(), t) == 0) out += "\n";
        }
    }
    return out;
}
}  // namespace

bool DumpContainer(const std::string& bytes, DumpMode mode, const SpriteLayout* layout, std::ostream& out, std::ostream& err) {
    SaveSystem::FileData data;
    try {
        data = SaveSystem::FileData::Load(bytes);
    } catch (const AnimLoadError& e) {
        err << "Load Failed: " << e.what() << "\n";
        return false;
    }
    // Written before the payload is parsed, so out can already hold these lines when the function
    // returns false.
    out << "# fileType " << static_cast<int>(data.fileType) << "\n"
        << "# saveByteLength " << data.headerData.saveByteLength << "\n"
        << "# animationVersion " << data.headerData.animationVersion << "\n"
        << "# date " << data.headerData.date << "\n"
        << "# headerDataVersion " << data.headerData.headerDataVersion << "\n";
    // Returns before any parsing, so a payload that does not parse can still be looked at.
    if (mode == DumpMode::Text) {
        out << Readable(data.save) << "\n";
        return true;
    }
    try {
        // A type holds only names, so Source and Frames print the same for it.
        if (data.fileType == SaveSystem::FileType::AnimationType) {
            std::vector<std::string> f = V_Animation::SplitString(data.save, "#UNITANIMTYPE#");
            Json type;
            type["name"] = f[0];
            static const char* DIRS[] = {"Down", "Up", "Left", "Right", "DownLeft", "DownRight", "UpLeft", "UpRight"};
            // Field 0 is the type's name, so direction d is field d + 1: "Down" is field 1 and
            // "UpRight" field 8. Fields missing at the end print as empty strings.
            for (std::size_t d = 0; d < 8; ++d) type["directions"][DIRS[d]] = d + 1 < f.size() ? f[d + 1] : "";
            out << type.dump(2) << "\n";
            return true;
        }
        std::shared_ptr<UnitAnim> anim = UnitAnim::Load(data.save);
        Json doc;
        // Wrapped in an "animations" list, the shape SourceCompiler::AddSource reads; the tweened
        // form stands alone.
        if (mode == DumpMode::Source) doc["animations"] = Json::array({Animation(*anim, layout, true)});
        else doc = Animation(*anim, layout, false);
        out << doc.dump(2) << "\n";
    } catch (const AnimLoadError& e) {
        err << "Load Failed: " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace AnimTool
