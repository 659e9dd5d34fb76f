#pragma once
// The process-wide sound service. Init loads one clip per Sound member from "Sounds/<member>" and
// plays them on a pool of hidden audio objects (30, growing to 50, then busy ones are taken over),
// flat or placed in the world with linear fall-off from 60 to 400 units. PlaySound(sound, pos, obj)
// applies each sound's rules: random variants, real-time cool-downs, priority and loudness.
// A play that does not loop frees its pooled object once its clip has run out in real time; that
// switch-off belongs to the play, so an object reused in the meantime plays its newer sound to the
// end. The service's state lives for one run (session state): its global object survives scene loads.
// Its volume (the player's sound volume, 0…1) scales every play, playing ones included; it belongs to
// the program, like the listener's master volume.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneState.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class Sound_Manager {
public:
    enum class AudioType { Master = 0, Music = 1, Sound = 2 };

    enum class Sound {
        None, BulletTime_In, BulletTime_Out, Dash, Dash_2, Dash_3, Dash_4, Player_Counter, Sword_Hit, Sword_Kill,
        Sword_Kill_2, Sword_Wrong, Sword_Draw, Sword_Sheathe, Sword, Sword_2, Sword_3, Sword_4, Sword_5, Sword_6,
        Sword_7, ComboButton, Footsteps_Hero, Footstep_Minion, Footstep_Minion_2, Footstep_Minion_3, Footstep_Minion_4,
        Footstep_Minion_5, Footstep_Minion_6, Combo_Healing, Combo_Earthshatter, Countered, Countered_2, Menu_Over,
        Menu_Click, Open_Map, Arrow_Fire, Arrow_Hit, Arrow_Deflect, Minion_Sword, Minion_Sword_2, Minion_Sword_3,
        Minion_Sword_4, Minion_Sword_5, Minion_Sword_6, Minion_Sword_7, Minion_Sword_8, Minion_Sword_9, Minion_Sword_10,
        Minion_Sword_11, Minion_Dead, Minion_Dead_2, Minion_Dead_3, Player_Hit, Player_Hit_2, Player_Hit_3, Player_Hit_4,
        Player_Hit_5, BodyHit_1, BodyHit_2, BodyHit_3, ExperienceTick, Ding, Victory, Defeat, Pickup, Pistol_Fire,
        Pistol_Fire_1, Pistol_Fire_2, Pistol_Fire_3, Pistol_Fire_4, Pistol_Fire_5, Pistol_Reload, Rifle_Fire,
        Rifle_Fire_1, Rifle_Fire_2, Rifle_Fire_3, Rifle_Fire_4, Rifle_Reload, Shotgun_Fire, BulletShell, Building,
        Demolish, TimeSwoosh, Warning, Axe_1, Axe_2, Axe_3, Axe_4, Axe_5, Axe_6, Pickaxe_1, Pickaxe_2, Pickaxe_3,
        Pickaxe_4, Pickaxe_5, Talking, Gong, Coins, AsianBonus,
    };
    static constexpr int SOUND_COUNT = 100;
    // The member's name, which is also its clip's resource name.
    static const char* SoundName(Sound sound);

    using DelGetAudio = std::function<float(AudioType audioType)>;

    // On the global object, which survives scene loads: switches pooled objects off when their
    // play has run out, every frame, on real time (so also during slow motion and pause).
    class RoutineHost : public Engine::Component {
        ROLLFIRE_COMPONENT(RoutineHost)
    public:
        void OnUpdate() override;
    };

    static void Init();
    static void Init(DelGetAudio getAudioFunc);
    static void Load(Sound sound, const std::string& folder);
    static float GetSoundLength(Sound sound);
    static void DisableAllSounds();
    static void EnableAllSounds();
    static float GetAudio(AudioType audioType);
    static float Volume();
    // Clamped to 0…1 (not a number: ignored); the pooled objects playing now follow at once.
    static void SetVolume(float volume);

    static Engine::AudioSource* PlaySound(const Engine::AudioClipRef& audioClip, bool usePosition, Engine::Vector3 pos);
    // Plays a named sound under its rules; `obj` is not used.
    static Engine::AudioSource* PlaySound(Sound sound, Engine::Vector3 pos = {}, Engine::SceneObject* obj = nullptr);
    static bool CanPlay(Sound sound);
    static void StopSound(Engine::AudioSource* audioSource);
    static void StopSound(Engine::AudioSource* audioSource, const std::string& clipName);

    static void PoolObjects();

    static constexpr int POOL_AMOUNT_START = 30;
    static constexpr int POOL_AMOUNT_MAX = 50;
    static constexpr float NO_SWITCH_OFF = 3.0e38f;

    struct State {
        bool isInit = false;
        std::optional<std::map<Sound, Engine::AudioClipRef>> dictionary;
        std::optional<std::map<Sound, float>> timers;
        bool disableAllSounds = false;
        Engine::Ref<Engine::SceneObject> globalObject;
        DelGetAudio GetAudioFunc;
        // The pooled audio objects in creation order, and per object the real time at which its
        // current play ends (NO_SWITCH_OFF when none is due: never played, looping, or already switched off).
        std::vector<Engine::Ref<Engine::SceneObject>> poolArr;
        std::vector<float> switchOffAt;
        std::vector<float> playVolume;  // per object: its play's volume before the service's volume
        int poolAmount = POOL_AMOUNT_START;
        int poolAmountMax = POOL_AMOUNT_MAX;
    };
    static Engine::SessionLocal<State> state;

private:
    static void CreateGlobalObject();
    // Index into poolArr of the object the next play uses.
    static int GetPooledObject();
    static Engine::SceneObject* MakePooledObject(int index);
    static Engine::AudioSource* PlayNamed(Sound sound, Engine::Vector3 pos);
    // The core of every play: a pooled object at `pos`, fully placed (3D) with linear fall-off.
    static Engine::AudioSource* PlayClipAtPoint(const Engine::AudioClipRef& clip, Engine::Vector3 pos, int priority, float vol,
                                                bool loop);
    static Engine::AudioSource* PlayClip(const Engine::AudioClipRef& clip);
    static Engine::SceneObject& Host();
};

inline Engine::SessionLocal<Sound_Manager::State> Sound_Manager::state;
