#pragma once
// A component that writes every hook call into a shared journal, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    void Clear() { lines.clear(); }
};

class Recorder : public Engine::Component {
    ROLLFIRE_COMPONENT(Recorder)
public:
    static Journal* journal;
    // Tag of the next recorder made: creation hooks run inside AddComponent, before a caller could set it.
    static const char* nextTag;
    std::string tag = nextTag;
    int order = 0;
    std::function<void(Recorder&)> onUpdate;

    int ExecutionOrder() const override { return order; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->Add(tag + ":" + hook);
    }
};
