/*
 * Runs three workers as small state machines fed by one job queue. Buttons and keys add or cancel
 * jobs. Each frame, idle and returning workers ask the queue for a job, walking ones step towards
 * their station, and on arrival a named timer takes over until it calls Finish. A worker has a
 * task exactly while it is walking or working, so the state and the task must change together. The
 * list of unfinished ids spans both waiting and running jobs, which is how a cancel finds the
 * newest one wherever it is.
 */
#include "game/samples/workers/WorkerTaskQueueDemo.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/animation/V_UnitAnimation.h"
#include "game/animation/rigs/Character_Base.h"
#include "game/kit/Button_UI.h"
#include "game/kit/FunctionTimer.h"
#include "game/samples/windows/DemoRig.h"
#include "game/samples/windows/DemoUi.h"

using Quillfen::Utils::FunctionTimer;

namespace KitDemos {

namespace {
const Engine::Color LIGHT = Engine::Color::FromBytes(0xCB, 0xF3, 0xF0);
// These four tables are read with the same station index, so their entries must stay in the same
// order.
constexpr const char* STATION_SPRITES[WorkerTaskQueueDemo::STATIONS] = {"StationWell", "StationForge", "StationMill"};
constexpr const char* STATION_NAMES[WorkerTaskQueueDemo::STATIONS] = {"Well", "Forge", "Mill"};
constexpr const char* JOB_NAMES[WorkerTaskQueueDemo::STATIONS] = {"Draw water", "Smelt ore", "Grind wheat"};
constexpr float JOB_SECONDS[WorkerTaskQueueDemo::STATIONS] = {1.5f, 2.5f, 2.0f};
// Workers stand this far below a station's centre while they work.
const Engine::Vector3 WORK_SPOT{0, -13, 0};

const char* StateName(WorkerTaskQueueDemo::State s) {
    switch (s) {
        case WorkerTaskQueueDemo::State::Idle: return "Idle";
        case WorkerTaskQueueDemo::State::Walking: return "Walking";
        case WorkerTaskQueueDemo::State::Working: return "Working";
        case WorkerTaskQueueDemo::State::Returning: return "Returning";
    }
    return "Idle";
}
}  // namespace

void WorkerTaskQueueDemo::Register() { Engine::ComponentRegistry::Register<WorkerTaskQueueDemo>(); }

// The order matters: AddJob ends in ShowQueue, which writes through queueText and workersText, so
// both texts must exist before the first job is added.
void WorkerTaskQueueDemo::OnCreate() {
    for (int s = 0; s < STATIONS; ++s) {
        // Stations stand at x = -28, 0 and 28.
        stations[s] = {-28.0f + 28.0f * s, 8, 0};
        Engine::SceneObject* station = Engine::SceneObject::Create(STATION_NAMES[s], &GetTransform());
        station->GetTransform().SetPosition(stations[s]);
        station->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        auto* sprite = station->AddComponent<Engine::SpriteRenderer>();
        sprite->sprite = DemoSprite(STATION_SPRITES[s]);
        Engine::SceneObject* label = Engine::SceneObject::Create("label", &station->GetTransform());
        label->GetTransform().SetLocalPosition({0, 5, 0});
        auto* text = label->AddComponent<Engine::WorldText>();
        text->text = STATION_NAMES[s];
        text->fontSize = 16;
        text->bold = true;
        text->anchor = Engine::TextAnchor::LowerCenter;
        text->alignment = Engine::TextAlignment::Center;
        text->color = LIGHT;
    }
    const char* materials[] = {"PlayerBody", "ChargerBody", "ArcherBody"};
    for (int k = 0; k < 3; ++k) {
        Worker w;
        w.home = {-14.0f + 14.0f * k, -20, 0};
        w.rig = &CreateRig(&GetTransform(), "Worker " + std::to_string(k + 1), w.home, materials[k]);
        // The name differs per worker, so cancelling one worker's job leaves the timers of the
        // others running.
        w.timerName = "Worker " + std::to_string(k + 1) + " work";
        workers.push_back(w);
    }

    Engine::Canvas& canvas = CreateCanvas(&GetTransform(), "Canvas", 0);
    Engine::Transform& ui = canvas.GetTransform();
    CreateText(ui, "Title", {0, 480}, {1400, 70}, "Worker task queue", 44, LIGHT);
    CreateText(ui, "Hint", {0, 410}, {1700, 50}, "Job (1) and Urgent (2) queue jobs, Cancel (C) drops the newest; urgent jobs go first.", 28, LIGHT);
    queueText = &CreateText(ui, "Queue", {300, -40}, {520, 560}, "", 28, Engine::Color::FromBytes(0xFF, 0xD1, 0x66),
                            Engine::TextAnchor::UpperLeft, {0, 0.5f});
    workersText = &CreateText(ui, "WorkersText", {0, -300}, {1100, 130}, "", 28, LIGHT);
    const struct {
        const char* name;
        float x;
        std::function<void()> action;
    } buttons[] = {{"Job", -300, [this] { AddJob(NORMAL); }},
                   {"Urgent", 0, [this] { AddJob(URGENT); }},
                   {"Cancel", 300, [this] { CancelNewest(); }}};
    for (const auto& b : buttons) {
        Engine::Image& button = CreateBox(ui, b.name, {b.x, -460}, {240, 90}, Engine::Color::White(), "Button");
        CreateText(button.GetTransform(), "label", {0, 0}, {240, 90}, b.name, 34, Engine::Color::FromBytes(0x14, 0x18, 0x1F));
        button.Owner().AddComponent<Quillfen::Utils::Button_UI>()->ClickFunc = b.action;
    }
    // A morning's work to start with: one urgent job overtakes the ones before it.
    AddJob(NORMAL);
    AddJob(NORMAL);
    AddJob(NORMAL);
    AddJob(URGENT);
    // Workers take jobs only in OnUpdate, so all five wait together here. Their ids are 1 to 5 and
    // the urgent one is 4, which gives the order 4, 1, 2, 3, 5.
    AddJob(NORMAL);
}

int WorkerTaskQueueDemo::AddJob(int priority) {
    // The round goes 0, 1, 2, 0 and so on, whatever the priority, and moves on even when the queue
    // refuses the job.
    int station = round++ % STATIONS;
    std::string name = std::string(priority >= URGENT ? "Urgent: " : "") + JOB_NAMES[station];
    int id = queue.Enqueue(name, priority, station, JOB_SECONDS[station]);
    // Id 0 means the queue was full; such a job is not tracked, so a cancel cannot pick it.
    if (id != 0) unfinished.push_back(id);
    ShowQueue();
    return id;
}

bool WorkerTaskQueueDemo::CancelNewest() {
    if (unfinished.empty()) return false;
    int id = unfinished.back();
    unfinished.pop_back();
    ++cancelled;
    // The queue is tried first. When it does not know the id, a worker has already taken the job,
    // since finished ids are removed from the list.
    if (!queue.Cancel(id)) {
        // Under way: the worker drops it (and its timer) and looks for the next job.
        for (Worker& w : workers) {
            if (!w.task || w.task->id != id) continue;
            // Without this the old timer would still call Finish, and if the worker had a new job
            // by then, that one would be ended early.
            FunctionTimer::StopAllTimersWithName(w.timerName);
            w.task.reset();
            // The worker may be standing anywhere now; as Idle it gets a new job or starts for
            // home at the next update.
            w.state = State::Idle;
            w.rig->PlayIdleAnim();
        }
    }
    ShowQueue();
    return true;
}

void WorkerTaskQueueDemo::OnUpdate() {
    using Engine::Input;
    if (Input::GetKeyDown(Engine::KeyCode::Alpha1)) AddJob(NORMAL);
    if (Input::GetKeyDown(Engine::KeyCode::Alpha2)) AddJob(URGENT);
    if (Input::GetKeyDown(Engine::KeyCode::C)) CancelNewest();
    for (Worker& w : workers) {
        switch (w.state) {
            case State::Idle:
            case State::Returning:
                // Asking for work comes before the step home, so a returning worker that gets a
                // job turns to Walking and skips that step. Workers are served in list order: with
                // several free, the first gets the job at the front.
                Assign(w);
                if (w.state == State::Returning && MoveTowards(w, w.home)) w.state = State::Idle;
                break;
            case State::Walking:
                // The task can be read unchecked because Assign sets it together with Walking, and
                // a cancel clears both.
                if (MoveTowards(w, stations[w.task->station] + WORK_SPOT)) Arrive(w);
                break;
            case State::Working: break;
        }
    }
    // Assign and Finish change the queue or the counts without redrawing, so the texts are rebuilt
    // each frame.
    ShowQueue();
}

void WorkerTaskQueueDemo::Assign(Worker& worker) {
    std::optional<WorkTask> next = queue.TakeNext();
    if (!next) {
        // The exact comparison works because MoveTowards ends by placing the worker on the target
        // itself, not just near it.
        if (worker.state == State::Idle && worker.rig->GetPosition() != worker.home) worker.state = State::Returning;
        return;
    }
    worker.task = next;
    worker.state = State::Walking;
    started.push_back(next->id);
}

void WorkerTaskQueueDemo::Arrive(Worker& worker) {
    worker.state = State::Working;
    // Working: the marine's attack swing towards the station.
    worker.rig->GetUnitAnimation()->PlayAnim(V_AnimationSystem::UnitAnimType::GetUnitAnimType("dMarine_Attack"),
                                             Engine::Vector3{0, 1, 0}, 1.0f);
    // The worker must be an element of the workers list for this subtraction to give its index.
    // The timer keeps the index, not a reference, so it does not depend on where the list's
    // storage lies.
    std::size_t index = static_cast<std::size_t>(&worker - workers.data());
    FunctionTimer::Create([this, index] { Finish(index); }, worker.task->duration, worker.timerName);
}

void WorkerTaskQueueDemo::Finish(std::size_t index) {
    Worker& w = workers[index];
    if (!w.task) return;
    finished.push_back(w.task->id);
    // Jobs may finish in another order than they were queued, so the id can be anywhere in the
    // list.
    unfinished.erase(std::remove(unfinished.begin(), unfinished.end(), w.task->id), unfinished.end());
    w.task.reset();
    w.state = State::Idle;
    w.rig->PlayIdleAnim();
}

// Moves one frame's step and returns true once the target is reached. At 0.02 s a frame the step
// is 0.5 units; a worker 0.3 away is put on the target instead of overshooting it.
bool WorkerTaskQueueDemo::MoveTowards(Worker& worker, Engine::Vector3 target) {
    Engine::Vector3 d = target - worker.rig->GetPosition();
    float distance = std::sqrt(d.x * d.x + d.y * d.y);
    float step = SPEED * Engine::Time::DeltaTime();
    if (distance <= step) {
        worker.rig->GetTransform().SetPosition(target);
        worker.rig->PlayIdleAnim();
        return true;
    }
    // A distance of zero has already returned above, so this does not divide by zero.
    Engine::Vector3 dir = d * (1.0f / distance);
    worker.rig->GetTransform().SetPosition(worker.rig->GetPosition() + dir * step);
    worker.rig->PlayMoveAnim(dir);
    return false;
}

void WorkerTaskQueueDemo::ShowQueue() {
    std::string text = "Queue (next first):\n";
    int n = 0;
    // The queue keeps its jobs in taking order, so the numbering from 1 is the order in which
    // workers will get them.
    for (const WorkTask& t : queue.Pending()) text += std::to_string(++n) + ". " + t.name + "\n";
    if (n == 0) text += "(empty)\n";
    text += "\nDone: " + std::to_string(finished.size()) + "   Cancelled: " + std::to_string(cancelled);
    queueText->text = text;
    std::string status;
    for (std::size_t k = 0; k < workers.size(); ++k) {
        const Worker& w = workers[k];
        status += "Worker " + std::to_string(k + 1) + ": " + StateName(w.state) + (w.task ? " - " + w.task->name : "") + "\n";
    }
    workersText->text = status;
}

void WorkerTaskQueueDemo::WriteReport(nlohmann::json& out) const {
    nlohmann::json pending = nlohmann::json::array();
    for (const WorkTask& t : queue.Pending()) pending.push_back({{"id", t.id}, {"name", t.name}, {"priority", t.priority}});
    out["pending"] = pending;
    out["started"] = started;
    out["finished"] = finished;
    out["cancelled"] = cancelled;
    nlohmann::json list = nlohmann::json::array();
    // Ids start at 1, so 0 stands for a worker without a job.
    for (const Worker& w : workers) list.push_back({{"state", StateName(w.state)}, {"task", w.task ? w.task->id : 0}});
    out["workers"] = list;
}

}  // namespace KitDemos
