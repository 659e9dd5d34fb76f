#pragma once
// A shield field powered by transformers: a destroyed transformer takes its power lines with it, and
// the field goes when none of its transformers is left alive.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "game/encounters/ShieldFieldTransformer.h"

class ShieldField : public Engine::Component {
    ROLLFIRE_COMPONENT(ShieldField)
public:
    struct ShieldFieldTransformerPowerLines {
        std::vector<Engine::Ref<Engine::SceneObject>> powerLineArray;
    };
    struct ShieldFieldTransformerLink {
        Engine::Ref<ShieldFieldTransformer> shieldFieldTransformer;
        ShieldFieldTransformerPowerLines shieldFieldTransformerPowerLines;
    };

    std::vector<ShieldFieldTransformerLink> shieldFieldTransformerLinkArray;

    void OnStart() override;
    void OnDestroy() override;

    // The first link of that transformer, or none.
    ShieldFieldTransformerLink* GetShieldFieldTransformerLink(const ShieldFieldTransformer* shieldFieldTransformer);
    // True once the field has been asked to go.
    bool IsDown() const { return down; }

private:
    void TransformerDestroyed(const ShieldFieldTransformer* transformer);
    void TestField();

    struct Subscription {
        Engine::Ref<ShieldFieldTransformer> transformer;
        Engine::SubscriptionId id;
    };
    std::vector<Subscription> subscriptions;
    bool down = false;
};

template <>
struct Engine::FieldCodec<ShieldField::ShieldFieldTransformerPowerLines> {
    static void Read(const Json& v, ShieldField::ShieldFieldTransformerPowerLines& out, LoadContext& ctx);
};

template <>
struct Engine::FieldCodec<ShieldField::ShieldFieldTransformerLink> {
    static void Read(const Json& v, ShieldField::ShieldFieldTransformerLink& out, LoadContext& ctx);
};
