#pragma once
// A queue of jobs for workers: the job of the highest priority is taken first, jobs of equal priority
// in the order they came; a waiting job can be cancelled by its id.

#include <optional>
#include <string>
#include <vector>

struct WorkTask {
    int id = 0;
    std::string name;
    int priority = 0;  // higher goes first
    int station = 0;
    float duration = 1.0f;  // seconds of work at the station
};

class TaskQueue {
public:
    static constexpr std::size_t MAX_PENDING = 32;

    // The job's id (1, 2, …); 0 when the queue is full.
    int Enqueue(const std::string& name, int priority, int station, float duration);
    // False when no waiting job has this id.
    bool Cancel(int id);
    std::optional<WorkTask> TakeNext();
    // Waiting jobs in the order they will be taken.
    const std::vector<WorkTask>& Pending() const { return pending; }

private:
    std::vector<WorkTask> pending;
    int nextId = 1;
};
