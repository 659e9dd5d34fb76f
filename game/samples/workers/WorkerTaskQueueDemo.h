#pragma once
// The "WorkerTaskQueue" scene: three workers take jobs from one queue, highest priority first, walk
// to the job's station, work there (a kit timer) and take the next; idle ones walk home. "Job" (1)
// queues a normal job, "Urgent" (2) an urgent one, "Cancel" (C) cancels the newest unfinished job,
// waiting or under way.

#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/samples/workers/TaskQueue.h"

class Character_Base;

namespace Engine {
class Text;
}

namespace KitDemos {

class WorkerTaskQueueDemo : public Engine::Component {
    ROLLFIRE_COMPONENT(WorkerTaskQueueDemo)
public:
    static constexpr int STATIONS = 3;
    static constexpr float SPEED = 25.0f;
    static constexpr int NORMAL = 1;
    static constexpr int URGENT = 3;

    enum class State { Idle, Walking, Working, Returning };
    struct Worker {
        Character_Base* rig = nullptr;
        Engine::Vector3 home;
        State state = State::Idle;
        std::optional<WorkTask> task;
        std::string timerName;
    };

    void OnCreate() override;
    void OnUpdate() override;

    // Queues the next job of the round (water, ore, wheat, …); its id.
    int AddJob(int priority);
    // Cancels the newest job not yet done; false when there is none.
    bool CancelNewest();

    const TaskQueue& Queue() const { return queue; }
    const std::vector<Worker>& Workers() const { return workers; }
    // Ids in the order the jobs were started and finished.
    const std::vector<int>& Started() const { return started; }
    const std::vector<int>& Finished() const { return finished; }

    void WriteReport(nlohmann::json& out) const override;
    static void Register();

private:
    void Assign(Worker& worker);
    void Arrive(Worker& worker);
    void Finish(std::size_t index);
    bool MoveTowards(Worker& worker, Engine::Vector3 target);
    void ShowQueue();

    TaskQueue queue;
    std::vector<Worker> workers;
    Engine::Vector3 stations[STATIONS];
    std::vector<int> started;
    std::vector<int> finished;
    std::vector<int> unfinished;  // ids queued or under way, oldest first
    int cancelled = 0;
    int round = 0;
    Engine::Text* queueText = nullptr;
    Engine::Text* workersText = nullptr;
};

}  // namespace KitDemos
