#pragma once
// A plain object of the object system: active logics stepped every frame and related parts (data,
// adapters), found again by type with GetLogic. V_Main steps every live object in creation order.
// Objects belong to the scene they were made in: a scene change forgets them.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "game/animation/objects/V_Main.h"
#include "game/animation/objects/V_ObjectInterfaces.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace V_ObjectSystem {

class V_Object : public std::enable_shared_from_this<V_Object> {
public:
    using PartPtr = std::shared_ptr<V_IObjectPart>;

    explicit V_Object(V_Main::UpdateType updateType);

    static std::shared_ptr<V_Object> CreateObject(V_Main::UpdateType updateType);
    static std::shared_ptr<V_Object> CreateObject(const std::string& name, V_Main::UpdateType updateType);

    void AddActiveLogic(const std::shared_ptr<V_IObjectActiveLogic>& logic);
    void RemoveActiveLogic(const std::shared_ptr<V_IObjectActiveLogic>& logic);

    template <typename T>
    void AddRelatedObject(const std::shared_ptr<T>& obj) {
        AddRelated(MakeEntry(obj));
    }
    template <typename T>
    void RemoveRelatedObject(const std::shared_ptr<T>& obj) {
        RemoveRelated(MakeEntry(obj));
    }

    // The part cached for exactly T, else the first active logic, then related part, that is a T
    // (the answer is cached); null when none.
    template <typename T>
    std::shared_ptr<T> GetLogic() {
        std::type_index key(typeid(T));
        if (auto it = logicDic.find(key); it != logicDic.end()) return Cast<T>(it->second);
        for (const std::vector<Entry>* list : {&allLogicList, &relatedObjectList}) {
            for (const Entry& entry : *list) {
                if (std::shared_ptr<T> found = Cast<T>(entry)) {
                    logicDic[key] = entry;
                    return found;
                }
            }
        }
        return nullptr;
    }

    void Update(float deltaTime);
    void DestroySelf();
    bool IsDestroyed() const { return isDestroyed; }

    void SetIsDisabled(bool disabled) { isDisabled = disabled; }
    bool IsDisabled() const { return isDisabled; }
    float GetDeltaTimeModifier() const { return deltaTimeModifier; }
    void SetDeltaTimeModifier(float modifier) { deltaTimeModifier = modifier; }
    V_Main::UpdateType GetUpdateType() const { return updateType; }
    void SetUpdateType(V_Main::UpdateType type) { updateType = type; }
    int GetId() const { return id; }
    const std::string& GetName() const { return name; }

    static std::shared_ptr<V_Object> GetObject(const std::string& name);
    static void TryDestroyObject(const std::string& name);
    static void CleanUpAllObjects();
    static void SetAllDeltaTimeModifier(float modifier);
    // The reference assembly of an animated object: a "Skeleton" scene object with a mesh filter and
    // renderer at `position`, its transform and body adapters, a skeleton and the skeleton's logic.
    static std::shared_ptr<V_Object> CreateSkeleton(Engine::Vector3 position, const std::shared_ptr<Engine::Material>& material);

    Engine::Event<> OnDestroySelf;
    std::function<Engine::Vector3()> GetPosition;
    std::function<Engine::Transform*()> GetTransform;

    // The live objects of the current scene, in creation order; the next scene starts without them.
    static Engine::SceneLocal<std::vector<std::shared_ptr<V_Object>>> instanceList;

private:
    struct Entry {
        PartPtr part;
        const void* identity = nullptr;
        std::type_index exactType = typeid(void);
    };

    template <typename T>
    static Entry MakeEntry(const std::shared_ptr<T>& obj) {
        if constexpr (std::is_base_of_v<V_IObjectPart, T>) {
            PartPtr part = std::static_pointer_cast<V_IObjectPart>(obj);
            const V_IObjectPart& dynamicPart = *part;  // typeid of a plain reference: no side effect to evaluate
            return {part, dynamic_cast<const void*>(part.get()), std::type_index(typeid(dynamicPart))};
        } else {
            return {std::make_shared<V_PartHolder<T>>(obj), obj.get(), std::type_index(typeid(T))};
        }
    }

    template <typename T>
    static std::shared_ptr<T> Cast(const Entry& entry) {
        if (!entry.part) return nullptr;
        if constexpr (std::is_base_of_v<V_IObjectPart, T>) {
            return std::dynamic_pointer_cast<T>(entry.part);
        } else {
            auto* holder = dynamic_cast<V_PartHolder<T>*>(entry.part.get());
            return holder != nullptr ? holder->value : nullptr;
        }
    }

    void AddRelated(const Entry& entry);
    void RemoveRelated(const Entry& entry);
    void ResetPosition();

    int id;
    std::string name;
    // Replaced as a whole when logics change, so that an update in progress keeps its own list.
    std::shared_ptr<const std::vector<std::shared_ptr<V_IObjectActiveLogic>>> activeLogicArrCopy;
    std::vector<Entry> allLogicList;
    V_Main::UpdateType updateType;
    std::vector<Entry> relatedObjectList;
    std::unordered_map<std::type_index, Entry> logicDic;
    float deltaTimeModifier;
    bool isDisabled = false;
    bool isDestroyed = false;
    const void* positionSource = nullptr;
    const void* transformSource = nullptr;

    static int nextId;
};

}  // namespace V_ObjectSystem
