/*
 * Builds a scene of labelled animated characters and drives them every frame. OnCreate makes the
 * rigs and labels and keeps raw pointers to those that change later, so it must run before
 * OnUpdate. One timer advances the walker's act and the melee row's view together, while the
 * gunman follows keyboard and pointer input and the direction row keeps walking in place. The
 * label text is refreshed where the act, view or weapon changes.
 */
#include "game/samples/animation/AnimationShowcase.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace {
// Shares its index with DIRECTION_NAMES, so both must keep the same order. The diagonals are not
// unit length: {1, -1, 0} is about 1.41 long.
constexpr Engine::Vector3 DIRECTIONS[8] = {{0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {1, 1, 0},
                                           {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}};
constexpr const char* DIRECTION_NAMES[8] = {"Down", "DownRight", "Right", "UpRight", "Up", "UpLeft", "Left", "DownLeft"};

// The melee row turns through the four views, one per act.
constexpr Engine::Vector3 VIEWS[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
// Shares its index with VIEWS; the view member selects from both.
constexpr const char* VIEW_NAMES[4] = {"Down", "Right", "Up", "Left"};

// The melee sets, with the sheet that wears each.
struct TypeEntry {
    const char* type;
    // The file name without folder or extension: "Charger" becomes Textures/Characters/Charger.png
    // in SheetMaterial.
    const char* sheet;
};
constexpr TypeEntry MELEE_TYPES[] = {
    {"dSwordTwoHandedBack_Idle", "Charger"}, {"dSwordTwoHandedBack_Walk", "Charger"}, {"dSwordTwoHandedBack_Sword", "Charger"},
    {"dSwordTwoHandedBack_Sword2", "Charger"}, {"dMinion_Idle", "Minion"}, {"dMinion_Walk", "Minion"},
    {"dMinion_Attack", "Minion"}, {"dShielder_Idle", "Archer"}, {"dShielder_Walk", "Archer"},
    {"dSwordShield_Idle", "Player"}, {"dSwordShield_Walk", "Player"}};

// The walking rig's acts, in the order StepWalkerShow plays them.
constexpr const char* ACT_NAMES[10] = {"dBareHands_Idle",      "dBareHands_Walk",      "dBareHands_PunchQuick",
                                       "dBareHands_KickQuick", "dBareHands_Roll",      "dBareHands_JumpRight",
                                       "dBareHands_JumpLeft",  "Spiderman_ShootWebZip", "Spiderman_Sliding",
                                       "dBareHands_Victory"};

constexpr int LABEL_FONT_SIZE = 16;
constexpr int SMALL_LABEL_FONT_SIZE = 15;  // the rows, 18-20 units apart
constexpr int LABEL_SORTING_ORDER = 30000;

// The sprite material over a character sheet; the animations carry the sheet's texture coordinates.
Engine::MaterialRef SheetMaterial(const std::string& sheet) {
    Engine::TextureRef texture = Engine::Texture::LoadPng("Textures/Characters/" + sheet + ".png");
    // A missing sheet is logged and yields null; Character then skips SetMaterial and still
    // returns a usable object, so the scene goes on loading.
    if (!texture) {
        Engine::Log::Error("AnimationShowcase: no character sheet " + sheet);
        return nullptr;
    }
    // Every call makes a new material, so characters that wear the same sheet do not share one.
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(texture);
    return material;
}

// A character object with its "Body" child (mesh filter, renderer with the sheet's material).
Engine::SceneObject* Character(Engine::Transform& parent, const char* name, Engine::Vector3 position, const std::string& sheet) {
    Engine::SceneObject* rig = Engine::SceneObject::Create(name, &parent);
    rig->GetTransform().SetPosition(position);
    // The body is created here, before the caller adds the rig component to the returned parent,
    // so the mesh filter and renderer already exist when that component is attached.
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", &rig->GetTransform());
    body->AddComponent<Engine::MeshFilter>();
    auto* renderer = body->AddComponent<Engine::MeshRenderer>();
    if (Engine::MaterialRef material = SheetMaterial(sheet)) renderer->SetMaterial(material);
    return rig;
}

// A centred world text whose top sits at `position`.
Engine::WorldText* Label(Engine::Transform& parent, const std::string& text, Engine::Vector3 position, int fontSize) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Label", &parent);
    object->GetTransform().SetPosition(position);
    auto* label = object->AddComponent<Engine::WorldText>();
    label->text = text;
    label->fontSize = fontSize;
    label->anchor = Engine::TextAnchor::UpperCenter;
    label->alignment = Engine::TextAlignment::Center;
    label->color = Engine::Color{0.92f, 0.94f, 0.97f, 1.0f};
    label->sortingOrder = LABEL_SORTING_ORDER;
    return label;
}

// "dSwordTwoHandedBack_Sword2" over two lines, "dSwordTwoHandedBack" and "_Sword2", so that the
// labels of neighbouring rigs do not run into each other.
std::string TwoLines(const std::string& typeName, const char* view) {
    // Cuts at the first underscore and keeps it on the second line; a name without one stays
    // whole. The view then follows on a line of its own.
    std::size_t cut = typeName.find('_');
    std::string text = cut == std::string::npos ? typeName : typeName.substr(0, cut) + "\n" + typeName.substr(cut);
    return text + "\n" + view;
}
}  // namespace

void AnimationShowcase::Register() { Engine::ComponentRegistry::Register<AnimationShowcase>(); }

void AnimationShowcase::OnCreate() {
    Engine::Transform& root = GetTransform();
    Label(root, "Animation showcase   WASD walk   pointer aim   click fire   R reload   1-3 weapons", {0, 58, 0}, 20);

    walker = Character(root, "Walker", {-45, 20, 0}, "Charger")->AddComponent<Character_Base>();
    walkerLabel = Label(root, std::string("Character_Base\n") + ACT_NAMES[0], {-45, 34, 0}, LABEL_FONT_SIZE);
    gunman = Character(root, "Gunman", {15, 15, 0}, "Player")->AddComponent<CharacterAim_Base>();
    gunman->SetWeaponType(CharacterAim_Base::WeaponType::Pistol);
    // Parented to the gunman, unlike the walker's label, so the text travels along when WASD moves
    // him.
    gunmanLabel = Label(gunman->GetTransform(), "CharacterAim_Base\ndMarine_Walk + Aim_Pistol", {15, 29, 0}, LABEL_FONT_SIZE);

    int count = static_cast<int>(std::size(MELEE_TYPES));
    for (int i = 0; i < count; ++i) {
        const TypeEntry& entry = MELEE_TYPES[i];
        // Eleven entries spaced 18 apart run from -90 to 90, so the row is centred. Adding an
        // entry extends it to the right unless the start is moved too.
        Engine::Vector3 position{-90.0f + 18.0f * static_cast<float>(i), -5, 0};
        TypeRig typeRig;
        typeRig.rig = Character(root, entry.type, position, entry.sheet)->AddComponent<Character_Base>();
        // The lookup goes by name; StepTypeRow tests the result and leaves a rig alone when its
        // type is null.
        typeRig.type = V_AnimationSystem::UnitAnimType::GetUnitAnimType(entry.type);
        typeRig.name = entry.type;
        // The label starts with view 0, matching the initial value of view, and is rewritten at
        // each change of act.
        typeRig.label = Label(root, TwoLines(entry.type, VIEW_NAMES[0]), position + Engine::Vector3{0, -7, 0}, SMALL_LABEL_FONT_SIZE);
        typeRow.push_back(typeRig);
    }

    static const char* SHEETS[] = {"Minion", "Archer", "Charger", "Player"};
    for (int i = 0; i < 8; ++i) {
        // Eight characters 20 apart run from -70 to 70. Four sheets serve them through i % 4, so
        // the fifth wears the first one's sheet again.
        Engine::Vector3 position{-70.0f + 20.0f * static_cast<float>(i), -35, 0};
        row.push_back(Character(root, "Direction", position, SHEETS[i % 4])->AddComponent<Character_Base>());
        Label(root, std::string("dBareHands_Walk\n") + DIRECTION_NAMES[i], position + Engine::Vector3{0, -7, 0}, SMALL_LABEL_FONT_SIZE);
    }
}

void AnimationShowcase::OnUpdate() {
    float dt = Engine::Time::DeltaTime();
    showTime += dt;
    actTimer -= dt;
    // The timer starts at zero, so the first update already moves on to act 1 and view 1.
    if (actTimer <= 0.0f) {
        // The timer is set afresh instead of being topped up, so an act lasts at least ACT_SECONDS
        // and a long frame skips no act.
        actTimer = ACT_SECONDS;
        act = (act + 1) % 10;
        // Acts repeat after ten changes and views after four, so the same pairing returns after
        // twenty, about 40 seconds.
        view = (view + 1) % 4;
        StepWalkerShow();
        for (TypeRig& typeRig : typeRow) typeRig.label->text = TwoLines(typeRig.name, VIEW_NAMES[view]);
    }
    // Walking in a slow circle during the walking act.
    if (act == 1) walker->PlayMoveAnim({std::cos(showTime), std::sin(showTime), 0});
    // Only the animation is requested here; no position is changed, which keeps these characters
    // on their spots.
    for (int i = 0; i < 8; ++i) row[i]->PlayMoveAnim(DIRECTIONS[i]);
    StepTypeRow();
    StepGunman();
}

void AnimationShowcase::StepTypeRow() {
    // Plays only on a change of type or view, so calling it every frame costs nothing.
    for (TypeRig& typeRig : typeRow)
        if (typeRig.type) typeRig.rig->GetUnitAnimation()->PlayAnim(typeRig.type, VIEWS[view], 1.0f);
}

void AnimationShowcase::StepWalkerShow() {
    Engine::Vector3 right{1, 0, 0};
    // act indexes ACT_NAMES and also selects the case below, so the name list and the switch must
    // be changed together.
    walkerLabel->text = std::string("Character_Base\n") + ACT_NAMES[act];
    switch (act) {
        case 0: walker->PlayIdleAnim(); break;
        case 1: break;  // walking, steered every frame
        // The callback returns the walker to idle when the punch ends, as the kick's does, so he
        // does not wait for the next act.
        case 2: walker->PlayPunchAnimation(right, nullptr, [this] { walker->PlayIdleAnim(); }, 1.0f); break;
        case 3: walker->PlayKickAnimation(right, nullptr, [this] { walker->PlayIdleAnim(); }); break;
        case 4: walker->PlayDodgeAnimation(right); break;
        case 5: walker->PlayJumpAnim(right); break;
        case 6: walker->PlayJumpAnim({-1, 0, 0}); break;
        case 7: walker->PlayWebZipShootAnimation(right); break;
        case 8: walker->PlaySlidingAnimation(right); break;
        // Act 9, the victory, is the one value that arrives here, since act is kept within 0 to 9.
        default: walker->PlayWinAnimation(); break;
    }
}

void AnimationShowcase::StepGunman() {
    using Engine::Input;
    using Engine::KeyCode;
    // Opposite keys cancel out: D and A together give 0 on the x axis.
    Engine::Vector3 move{(Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f),
                         (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f), 0};
    // Normalising keeps diagonal speed equal to straight speed: D with W turns (1, 1) into about
    // (0.71, 0.71), so he covers 30 units a second rather than 42.
    move = move.Normalized();
    Engine::Transform& t = gunman->GetTransform();
    t.SetPosition(t.Position() + move * (MOVE_SPEED * Engine::Time::DeltaTime()));
    if (move == Engine::Vector3{}) gunman->PlayIdleAnim();
    else gunman->PlayMoveAnim(move);

    // Without a main camera the gunman aims at a point 10 units to his right. It is taken after
    // the move, so it uses this frame's position.
    Engine::Vector3 target = t.Position() + Engine::Vector3{10, 0, 0};
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        Engine::Vector2 pointer = Input::PointerPosition();
        Engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
        // The depth from the camera conversion is dropped, which puts the target on the z = 0
        // plane where the characters stand.
        target = {world.x, world.y, 0};
    }
    gunman->SetAimTarget(target);
    const char* weapon = nullptr;
    // The comma joins both assignments under the one if, so the label name is set only along with
    // the weapon. If several number keys go down in one frame, the highest wins.
    if (Input::GetKeyDown(KeyCode::Alpha1)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Pistol), weapon = "Aim_Pistol";
    if (Input::GetKeyDown(KeyCode::Alpha2)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Shotgun), weapon = "Aim_Shotgun";
    if (Input::GetKeyDown(KeyCode::Alpha3)) gunman->SetWeaponType(CharacterAim_Base::WeaponType::Rifle), weapon = "dMarine_AimWeapon";
    if (weapon) gunmanLabel->text = std::string("CharacterAim_Base\ndMarine_Walk + ") + weapon;
    // The check keeps a second press from restarting a reload in progress.
    if (Input::GetKeyDown(KeyCode::R) && !gunman->IsReloading()) gunman->PlayReloadAnim(nullptr);
    // Tested every frame, so CanShoot sets the pace of fire while the button is down, and a reload
    // holds it back.
    if (Input::GetPointerButton(0) && gunman->CanShoot() && !gunman->IsReloading()) gunman->ShootTarget(target);
}
