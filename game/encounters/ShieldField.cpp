/*
 * Ties the life of a field to the transformers in its link array. OnStart subscribes to each
 * linked transformer and then catches up on those already dead or gone; from there each
 * OnDestroyed event runs TransformerDestroyed, which removes the power lines and lets TestField
 * decide whether the field itself goes. OnDestroy gives the subscriptions back. The two codecs at
 * the end read the links from scene data.
 */
#include "game/encounters/ShieldField.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/encounters/RecordCodec.h"

void ShieldField::OnStart() {
    for (const ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray) {
        ShieldFieldTransformer* transformer = link.shieldFieldTransformer.Get();
        if (transformer == nullptr) continue;
        // The sender arrives as a bare const void*, so the cast is valid only because the
        // transformer raises the event with its own this. Raising it with a pointer to another
        // type would break the lookup.
        Engine::SubscriptionId id = transformer->OnDestroyed.Subscribe(
            [this](const void* sender, const Engine::EventArgs&) { TransformerDestroyed(static_cast<const ShieldFieldTransformer*>(sender)); });
        subscriptions.push_back({transformer, id});
    }
    // Transformers destroyed before this first frame raised their event to nobody.
    for (ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray) {
        // A null transformer is passed on deliberately: it selects the branch that clears the
        // lines of links left without one.
        ShieldFieldTransformer* transformer = link.shieldFieldTransformer.Get();
        if (transformer == nullptr || !transformer->IsAlive()) TransformerDestroyed(transformer);
    }
    // With no links TestField would find nothing alive and remove the field at once; returning
    // here keeps an unlinked field standing.
    if (shieldFieldTransformerLinkArray.empty()) return;
    TestField();
}

void ShieldField::OnDestroy() {
    // The handlers capture this, so they must be gone before the field is. Transformers that no
    // longer exist are skipped.
    for (const Subscription& s : subscriptions)
        if (s.transformer) s.transformer->OnDestroyed.Unsubscribe(s.id);
    subscriptions.clear();
}

ShieldField::ShieldFieldTransformerLink* ShieldField::GetShieldFieldTransformerLink(const ShieldFieldTransformer* shieldFieldTransformer) {
    for (ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray)
        if (link.shieldFieldTransformer.Get() == shieldFieldTransformer) return &link;
    return nullptr;
}

// Runs both as the event handler and from OnStart's catch-up loop. Lines that are unset or already
// gone are skipped, so going over a link again does no harm.
void ShieldField::TransformerDestroyed(const ShieldFieldTransformer* transformer) {
    Engine::World* world = Engine::World::Current();
    if (transformer != nullptr) {
        if (ShieldFieldTransformerLink* link = GetShieldFieldTransformerLink(transformer); link != nullptr && world != nullptr)
            for (const Engine::Ref<Engine::SceneObject>& line : link->shieldFieldTransformerPowerLines.powerLineArray)
                if (line) world->Destroy(line.Get());
    } else if (world != nullptr) {
        // A transformer object that is already gone: the lines of every link left without one go too.
        for (ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray)
            if (!link.shieldFieldTransformer)
                for (const Engine::Ref<Engine::SceneObject>& line : link.shieldFieldTransformerPowerLines.powerLineArray)
                    if (line) world->Destroy(line.Get());
    }
    TestField();
}

// One living transformer is enough to hold the field. With two links, the first death finds the
// second alive and returns; the second death finds none and takes the field down. A transformer
// must therefore already read as dead when its event arrives.
void ShieldField::TestField() {
    if (down) return;
    for (const ShieldFieldTransformerLink& link : shieldFieldTransformerLinkArray)
        if (link.shieldFieldTransformer && link.shieldFieldTransformer->IsAlive()) return;
    // Set before the destroy request, so that later calls stop at the first line and do not ask
    // again.
    down = true;
    if (Engine::World* world = Engine::World::Current()) world->Destroy(&Owner());
}

void Engine::FieldCodec<ShieldField::ShieldFieldTransformerPowerLines>::Read(const Json& v, ShieldField::ShieldFieldTransformerPowerLines& out,
                                                                              LoadContext& ctx) {
    RecordCodec::Object(v, ctx, {"powerLineArray"});
    if (v.contains("powerLineArray")) FieldCodec<std::vector<Ref<SceneObject>>>::Read(v["powerLineArray"], out.powerLineArray, ctx);
}

void Engine::FieldCodec<ShieldField::ShieldFieldTransformerLink>::Read(const Json& v, ShieldField::ShieldFieldTransformerLink& out,
                                                                        LoadContext& ctx) {
    // A new field needs its key in this list and a branch below: without the first, loading
    // reports an unknown key; without the second, the value is silently ignored. Absent keys leave
    // the member as it was.
    RecordCodec::Object(v, ctx, {"shieldFieldTransformer", "shieldFieldTransformerPowerLines"});
    if (v.contains("shieldFieldTransformer")) FieldCodec<Ref<ShieldFieldTransformer>>::Read(v["shieldFieldTransformer"], out.shieldFieldTransformer, ctx);
    if (v.contains("shieldFieldTransformerPowerLines"))
        FieldCodec<ShieldField::ShieldFieldTransformerPowerLines>::Read(v["shieldFieldTransformerPowerLines"], out.shieldFieldTransformerPowerLines, ctx);
}
