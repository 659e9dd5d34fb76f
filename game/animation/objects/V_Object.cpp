/*
 * Builds and runs plain objects that gather parts and find them again by type. CreateObject puts
 * each object in the scene's instanceList, and the Add methods fill two part lists plus logicDic,
 * the lookup cache GetLogic reads first. Update passes scaled time to the active logics, while
 * related parts may supply the object's position and transform. DestroySelf takes the object out
 * of the list, tells its parts, then raises the event.
 */
#include "game/animation/objects/V_Object.h"

#include <algorithm>

#include "game/animation/objects/V_TimeScaleManager.h"

namespace V_ObjectSystem {

Engine::SceneLocal<std::vector<std::shared_ptr<V_Object>>> V_Object::instanceList;
// Not scene-local like instanceList, so ids keep counting up across scene changes.
int V_Object::nextId = 0;

// The logic list starts empty rather than null, because Update and AddActiveLogic dereference it
// unchecked. The time scale is read once here, so a later SetTimeScale does not reach this object.
V_Object::V_Object(V_Main::UpdateType updateType)
    : id(nextId++),
      activeLogicArrCopy(std::make_shared<const std::vector<std::shared_ptr<V_IObjectActiveLogic>>>()),
      updateType(updateType),
      deltaTimeModifier(V_TimeScaleManager::GetTimeScale()) {
    V_Main::Init();
    ResetPosition();
    GetTransform = [] { return static_cast<Engine::Transform*>(nullptr); };
}

void V_Object::ResetPosition() {
    GetPosition = [] { return Engine::Vector3{}; };
}

std::shared_ptr<V_Object> V_Object::CreateObject(V_Main::UpdateType updateType) {
    auto object = std::make_shared<V_Object>(updateType);
    instanceList->push_back(object);
    return object;
}

std::shared_ptr<V_Object> V_Object::CreateObject(const std::string& name, V_Main::UpdateType updateType) {
    auto object = CreateObject(updateType);
    object->name = name;
    return object;
}

// Copies the list and swaps the copy in, so an Update loop that is running does not step the new
// logic until its next call.
void V_Object::AddActiveLogic(const std::shared_ptr<V_IObjectActiveLogic>& logic) {
    auto list = std::make_shared<std::vector<std::shared_ptr<V_IObjectActiveLogic>>>(*activeLogicArrCopy);
    list->push_back(logic);
    activeLogicArrCopy = list;
    Entry entry = MakeEntry(logic);
    allLogicList.push_back(entry);
    logicDic[entry.exactType] = entry;
}

void V_Object::RemoveActiveLogic(const std::shared_ptr<V_IObjectActiveLogic>& logic) {
    auto list = std::make_shared<std::vector<std::shared_ptr<V_IObjectActiveLogic>>>(*activeLogicArrCopy);
    std::erase(*list, logic);
    activeLogicArrCopy = list;
    Entry entry = MakeEntry(logic);
    std::erase_if(allLogicList, [&entry](const Entry& e) { return e.identity == entry.identity; });
    logicDic[entry.exactType] = Entry{};
}

// The newest part with a role wins. The lambdas hold raw pointers, which relatedObjectList keeps
// valid by owning the part.
void V_Object::AddRelated(const Entry& entry) {
    if (auto* positioned = dynamic_cast<V_IHasWorldPosition*>(entry.part.get())) {
        GetPosition = [positioned] { return positioned->GetPosition(); };
        positionSource = entry.identity;
    }
    if (auto* transform = dynamic_cast<V_IObjectTransform*>(entry.part.get())) {
        GetTransform = [transform] { return transform->GetTransform(); };
        transformSource = entry.identity;
    }
    relatedObjectList.push_back(entry);
    logicDic[entry.exactType] = entry;
}

// Position and transform fall back to their defaults before the part is released, but only if this
// very part supplied them.
void V_Object::RemoveRelated(const Entry& entry) {
    if (positionSource == entry.identity) {
        ResetPosition();
        positionSource = nullptr;
    }
    if (transformSource == entry.identity) {
        GetTransform = [] { return static_cast<Engine::Transform*>(nullptr); };
        transformSource = nullptr;
    }
    auto it = std::find_if(relatedObjectList.begin(), relatedObjectList.end(),
                           [&entry](const Entry& e) { return e.identity == entry.identity; });
    if (it != relatedObjectList.end()) relatedObjectList.erase(it);
    logicDic[entry.exactType] = Entry{};
}

void V_Object::Update(float deltaTime) {
    if (isDestroyed || isDisabled) return;
    std::shared_ptr<const std::vector<std::shared_ptr<V_IObjectActiveLogic>>> logics = activeLogicArrCopy;
    for (const auto& logic : *logics) {
        // With modifier 0.5, a step of 0.02 reaches the logic as 0.01.
        logic->Update(deltaTimeModifier * deltaTime);
        // A logic may destroy this object, and the ones after it must then not run.
        if (isDestroyed) return;
    }
}

void V_Object::DestroySelf() {
    if (isDestroyed) return;
    // Set before any part is called, so a part that destroys the object again returns at once.
    isDestroyed = true;
    std::shared_ptr<V_Object> self = shared_from_this();  // alive until the event has run
    std::erase(*instanceList, self);
    for (const std::vector<Entry>* list : {&allLogicList, &relatedObjectList})
        for (const Entry& entry : std::vector<Entry>(*list))
            if (auto* destroyable = dynamic_cast<V_IDestroySelf*>(entry.part.get())) destroyable->DestroySelf();
    OnDestroySelf.Raise(this);
}

std::shared_ptr<V_Object> V_Object::GetObject(const std::string& name) {
    for (const auto& object : *instanceList)
        if (object->name == name) return object;
    return nullptr;
}

void V_Object::TryDestroyObject(const std::string& name) {
    if (std::shared_ptr<V_Object> object = GetObject(name)) object->DestroySelf();
}

void V_Object::CleanUpAllObjects() {
    // DestroySelf erases from instanceList, which would break a loop over the list itself.
    std::vector<std::shared_ptr<V_Object>> copy = *instanceList;
    for (const auto& object : copy) object->DestroySelf();
}

void V_Object::SetAllDeltaTimeModifier(float modifier) {
    for (const auto& object : *instanceList) object->deltaTimeModifier = modifier;
}

}  // namespace V_ObjectSystem
