/*
 * Covers how a Material stores its properties, how a SpriteRenderer shares or copies one, and how
 * a material is read from JSON. Properties are looked up by kind and name, and unset ones read as
 * defaults. A renderer hands out the shared material until GetMaterial is called, which gives it a
 * copy of its own. Parsing reports trouble through a null result and an error text.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

TEST(Material, UnsetPropertiesReadAsDefaults) {
    Material m;
    EXPECT_EQ(m.GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_EQ(m.GetColor(), Color::White());
    // The default depends on the name: the main colour reads as white, while this one reads as
    // clear.
    EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());
    EXPECT_EQ(m.MainTexture(), nullptr);
    EXPECT_EQ(m.MainTextureScale(), Vector2(1, 1));
    // Reading must not store anything: "_Tint" was read above and still does not count as present.
    EXPECT_FALSE(m.HasProperty("_Tint"));
}

TEST(Material, PropertiesOfDifferentKindsWithOneNameStayApart) {
    Material m;
    m.SetFloat("_X", 2.5f);
    m.SetColor("_X", Color::Red());
    EXPECT_EQ(m.GetFloat("_X"), 2.5f);
    EXPECT_EQ(m.GetColor("_X"), Color::Red());
    m.SetFloat("_X", 3.0f);  // overwrites, does not add
    EXPECT_EQ(m.GetFloat("_X"), 3.0f);
}

TEST(Material, TextureScaleAndOffsetBelongToTheTextureProperty) {
    Material m;
    auto texture = std::make_shared<Texture>(16, 256);
    m.SetMainTexture(texture);
    m.SetMainTextureScale({1, 0.5f});
    m.SetMainTextureOffset({0.25f, 0});
    EXPECT_EQ(m.MainTexture(), texture);
    // The main texture is the property "_MainTex", so its scale can be read by that name too. The
    // last check shows that other texture names keep a scale of (1, 1).
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 0.5f));
    EXPECT_EQ(m.MainTextureOffset(), Vector2(0.25f, 0));
    EXPECT_EQ(m.GetTextureScale("_Other"), Vector2(1, 1));
}

TEST(Material, ACopyChangesIndependently) {
    Material shared(*Shader::Find("Rollfire/Tint"));
    shared.SetName("m_Body");
    shared.SetColor("_Tint", Color(1, 0, 0, 0));
    // Copying takes over the property values but keeps pointing to the same shader. The copy's
    // name gets " (Instance)" added, which tells the two apart.
    Material copy(shared);
    copy.SetColor("_Tint", Color(0, 1, 0, 1));
    EXPECT_EQ(shared.GetColor("_Tint"), Color(1, 0, 0, 0));
    EXPECT_EQ(copy.GetColor("_Tint"), Color(0, 1, 0, 1));
    EXPECT_EQ(&copy.GetShader(), &shared.GetShader());
    EXPECT_EQ(copy.Name(), "m_Body (Instance)");
}

TEST(Material, RendererCopyIsMadeOnceAndLeavesTheSharedMaterialAlone) {
    Runtime runtime;
    auto shared = std::make_shared<Material>(*Shader::Find("Rollfire/Dissolve"));
    auto* a = SceneObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = SceneObject::Create("b")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first call makes the renderer's own copy. Later calls must return that same object, or
    // values set through an earlier reference would be lost.
    Material& own = a->GetMaterial();
    own.SetFloat("_DissolveAmount", 0.7f);
    EXPECT_EQ(&a->GetMaterial(), &own);
    EXPECT_EQ(shared->GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_EQ(b->SharedMaterial(), shared);
    // Once the copy exists, SharedMaterial returns it for this renderer, while the other renderer
    // still sees the original.
    EXPECT_EQ(a->SharedMaterial().get(), &own);

    // The reference `own` must not be used from here on, because the copy it refers to is dropped.
    a->SetMaterial(shared);  // a new material drops the copy
    EXPECT_EQ(a->SharedMaterial(), shared);
    EXPECT_NE(&a->GetMaterial(), shared.get());
}

TEST(Material, RendererWithoutMaterialUsesTheDefaultSpriteMaterial) {
    Runtime runtime;
    auto* r = SceneObject::Create("r")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->SharedMaterial(), Material::DefaultSprite());
    // The default sprite material serves every renderer without one of its own, so the colour has
    // to go into a copy; otherwise all of them would turn red.
    r->GetMaterial().SetColor(Color::Red());
    EXPECT_EQ(Material::DefaultSprite()->GetColor(), Color::White());
}

TEST(Material, ParsesShaderAndProperties) {
    std::string error;
    auto m = Material::Parse(R"({"shader": "Rollfire/EmissiveLine", "mainTextureScale": [2, 0.5],
        "floats": {"_Intensity": 2}, "colors": {"_EmissionColor": "#FF3B30", "_Color": [1, 1, 1, 0.5]}})", &error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->GetShader().Name(), "Rollfire/EmissiveLine");
    // The blend mode comes from the shader; the JSON does not mention it.
    EXPECT_EQ(m->GetShader().Blend(), BlendMode::Additive);
    EXPECT_EQ(m->MainTextureScale(), Vector2(2, 0.5f));
    EXPECT_EQ(m->GetFloat("_Intensity"), 2.0f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::FromBytes(0xFF, 0x3B, 0x30));
    EXPECT_EQ(m->GetColor().a, 0.5f);
}

// Two limits are tested. 1e39 is a valid double that no float can hold, so the material's own
// checks refuse it. 1e400 is too large even for a double, so the JSON parser stops first and
// reports the place: column 19 is where the number begins.
TEST(Material, BadFilesFailWithTheReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"shader": "Nope"})", "unknown shader 'Nope'"},
        {R"({"floats": {"_A": "x"}})", "float '_A' must be a number"},
        {R"({"colors": {"_Tint": "red"}})", "colour '_Tint'"},
        {R"({"mainTextureScale": [1]})", "'mainTextureScale' must be [x, y]"},
        // Beyond a float, or beyond any double: refused, never infinite, never thrown.
        {R"({"mainTextureScale": [1e39, 1]})", "'mainTextureScale' must be [x, y]"},
        {R"({"floats": {"_A": -1e39}})", "float '_A' must be a number"},
        {R"({"colors": {"_Tint": [1, 1, 1e39]}})", "colour '_Tint'"},
        {"{\"floats\": {\"_A\": 1e400}}", "not valid JSON, line 1, column 19 (at floats._A): number overflow parsing '1e400'"},
    };
    for (const auto& c : cases) {
        // Starts empty for each row, so a message left by an earlier row cannot satisfy the check.
        std::string error;
        EXPECT_EQ(Material::Parse(c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace Engine
