#pragma once
// How a component field is read from scene data. Specialise FieldCodec<T> for a new field type;
// the readers below cover numbers, text, vectors, colours, lists, enums by number or name, and
// references to objects and components by path.
//
//   numbers / bool / text   3, 2.5, true, "text"
//   Vector2, Vector3        [x, y] / [x, y, z]  (z defaults to 0)
//   Color                   "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
//   Ref<SceneObject>        {"ref": "/Root/Child"} or {"ref": "../Sibling"}
//   Ref<SomeComponent>      the same; the target object must carry that component
//   std::vector<T>          [ ...T... ]

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

using Json = nlohmann::json;

// Names of an enumeration's members for scene data; specialise with a table to allow names.
template <typename E>
struct EnumNames {
    static constexpr const char* const* NAMES = nullptr;
    static constexpr int COUNT = 0;
};

template <typename T, typename Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void Read(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) ctx.Fail("expected true or false");
        out = v.get<bool>();
    }
};

// True when a JSON whole number lies in [min, max].
bool WholeNumberFits(const Json& v, long long min, unsigned long long max);
// True when a JSON number is finite and no larger in magnitude than `max`.
bool RealNumberFits(const Json& v, double max);

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& v, T& out, LoadContext& ctx) {
        if (!v.is_number()) ctx.Fail("expected a number");
        // A value the field cannot hold is refused, never wrapped or turned into infinity.
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) ctx.Fail("expected a whole number");
            if (!WholeNumberFits(v, static_cast<long long>(std::numeric_limits<T>::min()),
                                 static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                ctx.Fail("number out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ")");
        } else {
            if (!RealNumberFits(v, static_cast<double>(std::numeric_limits<T>::max()))) ctx.Fail("number out of range");
        }
        out = v.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) ctx.Fail("expected a text");
        out = v.get<std::string>();
    }
};

void ReadFloats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx);

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& v, Vector2& out, LoadContext& ctx) {
        float f[2] = {0, 0};
        ReadFloats(v, f, 2, 2, ctx);
        out = {f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& v, Vector3& out, LoadContext& ctx) {
        float f[3] = {0, 0, 0};
        ReadFloats(v, f, 2, 3, ctx);
        out = {f[0], f[1], f[2]};
    }
};

template <>
struct FieldCodec<Color> {
    static void Read(const Json& v, Color& out, LoadContext& ctx);
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& v, E& out, LoadContext& ctx) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<int>());
            return;
        }
        if (v.is_string()) {
            for (int i = 0; i < EnumNames<E>::COUNT; ++i) {
                if (v.get<std::string>() == EnumNames<E>::NAMES[i]) {
                    out = static_cast<E>(i);
                    return;
                }
            }
            ctx.Fail("unknown name '" + v.get<std::string>() + "'");
        }
        ctx.Fail("expected a member name or number");
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) ctx.Fail("expected a list");
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<T>::Read(v[i], out[i], ctx);
    }
};

// The path of a reference value; fails unless it has the form {"ref": "path"}.
std::string ReferencePath(const Json& v, LoadContext& ctx);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const Json& v, Ref<SceneObject>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        ctx.DeferReference(ReferencePath(v, ctx), [&out](SceneObject& target) {
            out = &target;
            return std::string();
        });
    }
};

template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        ctx.DeferReference(ReferencePath(v, ctx), [&out](SceneObject& target) {
            T* component = target.GetComponent<T>();
            if (component == nullptr) return "object '" + target.Path() + "' has no " + T::TYPE_NAME;
            out = component;
            return std::string();
        });
    }
};

}  // namespace Engine
