/*
 * Holds the ad-unit identifiers as static strings of the session, reached without an instance.
 * load_ids writes them in one pass from its KEYS table, just before it initialises the ads.
 */
#pragma once
// The fourteen ad-unit identifiers of the run, empty until the start scene has loaded them.

#include <string>

#include "engine/core/SceneState.h"

// A new identifier needs more than a member here: without an adunit field and a row in load_ids'
// KEYS table, that pass skips it.
class idsholder {
public:
    static inline Engine::SessionLocal<std::string> banner_admob{""};
    static inline Engine::SessionLocal<std::string> inter_admob{""};
    static inline Engine::SessionLocal<std::string> reword_admob{""};
    static inline Engine::SessionLocal<std::string> sdk_key{""};
    static inline Engine::SessionLocal<std::string> banner_applovin{""};
    static inline Engine::SessionLocal<std::string> inter_applovin{""};
    static inline Engine::SessionLocal<std::string> reword_applovin{""};
    static inline Engine::SessionLocal<std::string> game_id{""};
    static inline Engine::SessionLocal<std::string> banner_zephyr{""};
    static inline Engine::SessionLocal<std::string> inter_zephyr{""};
    static inline Engine::SessionLocal<std::string> reword_zephyr{""};
    static inline Engine::SessionLocal<std::string> banner_fan{""};
    static inline Engine::SessionLocal<std::string> inter_fan{""};
    static inline Engine::SessionLocal<std::string> reword_fan{""};
};
