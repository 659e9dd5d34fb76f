/*
 * Keeps the waiting jobs sorted by falling priority as they are inserted, so taking the next one
 * is just removing the front.
 */
#include "game/samples/workers/TaskQueue.h"

#include <algorithm>

int TaskQueue::Enqueue(const std::string& name, int priority, int station, float duration) {
    // Refused before nextId moves on, so a full queue uses up no id.
    if (pending.size() >= MAX_PENDING) return 0;
    WorkTask task{nextId++, name, priority, station, duration};
    // After every job of the same or a higher priority: equal priorities keep their arrival order.
    auto at = std::find_if(pending.begin(), pending.end(), [priority](const WorkTask& t) { return t.priority < priority; });
    // With 3, 1, 1 waiting, a new 3 goes to index 1.
    pending.insert(at, task);
    return task.id;
}

bool TaskQueue::Cancel(int id) {
    auto it = std::find_if(pending.begin(), pending.end(), [id](const WorkTask& t) { return t.id == id; });
    if (it == pending.end()) return false;
    pending.erase(it);
    return true;
}

std::optional<WorkTask> TaskQueue::TakeNext() {
    if (pending.empty()) return std::nullopt;
    WorkTask task = pending.front();
    pending.erase(pending.begin());
    return task;
}
