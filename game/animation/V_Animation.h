#pragma once
// Start-up of the whole animation system (presets, animations, types, once) and the text helpers of
// the stored format: splitting at separator tokens, number parsing and writing, vectors and lists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace V_AnimationSystem {

class V_Skeleton_Anim;

class V_Animation {
public:
    static constexpr const char* version = "1.00";
    static constexpr const char* versionDate = "12-05-2018";
    enum class DataLocation { Assets = 0, Resources = 1 };
    static constexpr DataLocation DATA_LOCATION = DataLocation::Resources;
    static constexpr const char* fileExtention_Animation = "hka";
    static constexpr const char* fileExtention_AnimationType = "hkt";

    // UV presets, then animations (and "DefaultAnimation"), then types; once.
    static void Init();
    static bool IsInit();
    // Forgets the registries' contents and the init flag, so that the next Init loads the
    // content again (tests, content reload).
    static void Shutdown();

    // Every piece between the separators, empty pieces kept.
    static std::vector<std::string> SplitString(const std::string& save, const std::string& separator);
    // -1 (or the default) when the text is not a whole number.
    static int Parse_Int(const std::string& txt);
    static int Parse_Int(const std::string& txt, int _default);
    static float Parse_Float(const std::string& txt, float _default);
    // Strict forms for fields that must hold a number: throw AnimLoadError naming `what`.
    static int ParseIntStrict(const std::string& txt, const char* what);
    static float ParseFloatStrict(const std::string& txt, const char* what);
    // The shortest text that reads back to the same single-precision value ("0.05", "1500", "-2").
    static std::string FloatToString(float value);

    static void StringArrPush(std::vector<std::string>& arr, const std::string& value) { arr.push_back(value); }
    // Appends `value` when `index` is not present yet.
    static void StringArrPushIfIndex(std::size_t index, std::vector<std::string>& arr, const std::string& value);

    // Components x 1000, rounded half to even, joined with ",".
    static std::string Save_Vector3(Engine::Vector3 v);
    static Engine::Vector3 Load_Vector3(const std::string& save);
    static std::string Save_Vector3Rounded(Engine::Vector3 v);
    static Engine::Vector3 Load_Vector3Rounded(const std::string& save);
    static std::string Save_Vector2(Engine::Vector2 v, float multiplier);
    static Engine::Vector2 Load_Vector2(const std::string& save, float multiplier);

    // Lists: every element followed by the separator; reading drops the piece after the last one.
    template <typename T>
    static std::string Save_List(const std::vector<T>& list, const std::function<std::string(const T&)>& convert,
                                 const std::string& separator) {
        std::string out;
        for (const T& element : list) out += convert(element) + separator;
        return out;
    }
    template <typename T>
    static std::vector<T> Load_List(const std::string& save, const std::function<T(const std::string&)>& convert,
                                    const std::string& separator) {
        std::vector<T> out;
        std::vector<std::string> pieces = SplitString(save, separator);
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) out.push_back(convert(pieces[i]));
        return out;
    }

    // The tracks of an animation text, with frame counts x multiplier and rates / multiplier, tweened.
    static std::vector<std::shared_ptr<V_Skeleton_Anim>> V_LoadAnimationString(const std::string& readAllText,
                                                                               int animationFrameMultiplier);
};

}  // namespace V_AnimationSystem
