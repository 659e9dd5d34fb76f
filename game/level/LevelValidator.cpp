/*
 * Simulates a player's progress over the map grid and collects a message for whatever would stop
 * it. Run first makes the checks that need no route, then registers closed doors and shield fields
 * in a per-cell count of blockers and marks the start cell as reached. Spread alternates flooding,
 * key collection and opening until a round changes nothing, and Report turns what is still shut or
 * out of reach into messages. The steps share the reached and blocked grids, so blockers must be
 * registered before the first cell is marked.
 */
#include "game/level/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace Level {

namespace {

using Engine::TileKind;
using Engine::Vector2;

// Indexed by the numeric form of the value, so the order matters: 1 gives "Green".
const char* const COLORS[] = {"Red", "Green", "Blue"};

// An enumeration value as scene data may give it (name or number); the default is the first member.
std::string ColorName(const Json& value) {
    // A string passes through unchecked, so a misspelt colour becomes a colour of its own that
    // matches only the same spelling.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 3) return COLORS[value.get<int>()];
    // A null field and a number outside 0 to 2 both end here.
    return "Red";
}

std::string Named(const LevelThing& thing) {
    return "'" + (thing.name.empty() ? thing.type : thing.name) + "' (id " + std::to_string(thing.id) + ")";
}

// Searches arrays and objects at every depth. A reference is a leaf: its id is compared and
// nothing below it is searched.
bool RefersTo(const Json& node, int id) {
    if (IsObjectReference(node)) return node["object"] == id;
    if (node.is_structured())
        for (const Json& child : node)
            if (RefersTo(child, id)) return true;
    return false;
}

// Holds references and pointers into the model, which must outlive it. Nothing is reset between
// runs, so one instance serves one Run.
class Walk {
public:
    explicit Walk(const LevelModel& model) : model(model), map(model.map) {
        cells = map.columns * map.rows;
        reached.assign(static_cast<std::size_t>(cells), 0);
        // A count rather than a flag, because blockers may overlap: a cell is free only when the
        // last blocker over it has opened.
        blocked.assign(static_cast<std::size_t>(cells), 0);
    }

    std::vector<std::string> Run() {
        const LevelThing* start = nullptr;
        for (const LevelThing& t : model.things)
            if (start == nullptr && (t.type == "/Player" || t.Has("Player"))) start = &t;
        if (start == nullptr) problems.push_back(model.source + ": no player start (a point object of type /Player)");
        bool hasGoal = false;
        for (const LevelThing& t : model.things) hasGoal = hasGoal || t.Has("Star");
        if (!hasGoal) problems.push_back(model.source + ": no goal (an object with the Star component)");
        // These two checks need no start cell, so their problems are reported even when the start
        // is missing.
        CheckArenas();
        CheckKeyColours();
        if (start == nullptr) return problems;

        // Must come before Reach, which refuses blocked cells and would otherwise walk through
        // closed doors.
        CollectBlockers();
        int startCell = CellAt(start->position);
        if (startCell < 0 || !Walkable(startCell))
            problems.push_back(start->where + ": the player start is not on a floor cell");
        else Reach(startCell);
        // Runs even if the start was rejected; the queue is then empty, and Report lists the goals
        // as unreachable too.
        Spread();
        Report();
        return problems;
    }

private:
    enum class Opens { KeyOfColour, Trigger, ShieldTransformers, Never };

    // The cell list is kept because opening must lower exactly the counts that registering raised.
    // The colour matters only for KeyOfColour, the trigger only for Trigger.
    struct Blocker {
        const LevelThing* thing;
        Opens opens;
        std::string colour;
        const LevelThing* trigger = nullptr;
        std::vector<const LevelThing*> transformers;
        std::vector<int> cells;
        bool open = false;
    };

    // Positions count up from the bottom, grid rows down from the top. With 8 columns, 5 rows and
    // 10 units per tile, (25, 12) is column 2, row 5 - 1 - 1 = 3, so cell 26. Outside the map the
    // result is -1.
    int CellAt(Vector2 p) const {
        float u = map.unitsPerTile;
        // The floor matters for negative positions: a plain cast would turn -0.5 into column 0 and
        // accept a point outside the map.
        int c = static_cast<int>(std::floor(p.x / u));
        int fromBottom = static_cast<int>(std::floor(p.y / u));
        if (c < 0 || fromBottom < 0 || c >= map.columns || fromBottom >= map.rows) return -1;
        return (map.rows - 1 - fromBottom) * map.columns + c;
    }

    // Reverses CellAt: with the same numbers, cell 26 gives (25, 15).
    Vector2 CellCentre(int cell) const {
        float u = map.unitsPerTile;
        int c = cell % map.columns, r = cell / map.columns;
        return {(static_cast<float>(c) + 0.5f) * u, (static_cast<float>(map.rows - 1 - r) + 0.5f) * u};
    }

    // Needs a valid index, so callers rule out -1 first.
    bool Walkable(int cell) const { return map.grid.At(cell % map.columns, cell / map.columns) == TileKind::Floor; }
    // Outside the map counts as wall. Only Wall cells stop a shot, whereas walking needs Floor.
    bool Wall(Vector2 p) const {
        int cell = CellAt(p);
        return cell < 0 || map.grid.At(cell % map.columns, cell / map.columns) == TileKind::Wall;
    }

    // The cells a placed object covers: its drawn rectangle, or the cell it stands in.
    std::vector<int> CellsOf(const LevelThing& t) const {
        std::vector<int> out;
        if (t.point || t.size.x <= 0 || t.size.y <= 0) {
            if (int cell = CellAt(t.position); cell >= 0) out.push_back(cell);
            return out;
        }
        // Takes the upright box around the rotated rectangle, with the position as its centre. A
        // 40 by 10 object turned 90 degrees gets half extents of 5 and 20. At slanting angles the
        // box also covers cells beside the drawn shape.
        double a = t.rotation * 3.14159265358979323846 / 180.0;
        float hw = static_cast<float>(std::fabs(std::cos(a)) * t.size.x + std::fabs(std::sin(a)) * t.size.y) * 0.5f;
        float hh = static_cast<float>(std::fabs(std::sin(a)) * t.size.x + std::fabs(std::cos(a)) * t.size.y) * 0.5f;
        // The inset keeps an edge lying on a grid line from claiming the next cell: with 10 units
        // per tile, a right edge at 30 is read as 29.9 and stays in column 2.
        float u = map.unitsPerTile, inset = u * 0.01f;
        int c0 = static_cast<int>(std::floor((t.position.x - hw + inset) / u));
        int c1 = static_cast<int>(std::floor((t.position.x + hw - inset) / u));
        int b0 = static_cast<int>(std::floor((t.position.y - hh + inset) / u));
        int b1 = static_cast<int>(std::floor((t.position.y + hh - inset) / u));
        // An object wholly outside the map ends up with a first index above its last, so the loops
        // add nothing.
        c0 = std::max(c0, 0), b0 = std::max(b0, 0);
        c1 = std::min(c1, map.columns - 1), b1 = std::min(b1, map.rows - 1);
        for (int b = b0; b <= b1; ++b)
            for (int c = c0; c <= c1; ++c) out.push_back((map.rows - 1 - b) * map.columns + c);
        return out;
    }

    void CheckArenas() {
        for (const LevelThing& arena : model.things) {
            if (!arena.Has("BattleSystem")) continue;
            // Summed over all waves and only compared with zero, so an enemy found both in a
            // container and in a list does no harm.
            int enemies = 0;
            const Json& waves = arena.Field("BattleSystem", "waveArray");
            if (waves.is_array()) {
                for (const Json& wave : waves) {
                    if (!wave.is_object()) continue;
                    if (const LevelThing* container = model.Target(wave.value("enemySpawnContainer", Json())))
                        for (const LevelThing* child : model.ChildrenOf(container->id)) enemies += child->Has("EnemySpawn") ? 1 : 0;
                    // The const operator[] must not be given a missing key, hence the contains
                    // test.
                    const Json& list = wave.contains("enemySpawnArray") ? wave["enemySpawnArray"] : Json();
                    if (list.is_array())
                        for (const Json& member : list)
                            if (const LevelThing* enemy = model.Target(member)) enemies += enemy->Has("EnemySpawn") ? 1 : 0;
                }
            }
            if (enemies == 0) problems.push_back(arena.where + ": the arena's waves hold no enemies, so its battle can never end");
        }
    }

    void CheckKeyColours() {
        for (const LevelThing& door : model.things) {
            // Needs both components, since one says which key fits and the other which colour is
            // shown. A field set nowhere reads as Red, so a Green keyType without a doorColor is
            // reported.
            if (!door.Has("KeyDoor") || !door.Has("DoorStartState")) continue;
            std::string key = ColorName(door.Field("KeyDoor", "keyType"));
            std::string colour = ColorName(door.Field("DoorStartState", "doorColor"));
            if (key != colour)
                problems.push_back(door.where + ": the key door opens with the " + key + " key but is coloured " + colour +
                                   " (DoorStartState.doorColor)");
        }
    }

    void CollectBlockers() {
        for (const LevelThing& t : model.things) {
            // Starts as Never; the branches below replace that once they find a way to open it.
            // Objects matching no branch are dropped and block nothing.
            Blocker b{&t, Opens::Never, "", nullptr, {}, CellsOf(t), false};
            if (t.Has("ShieldField")) {
                b.opens = Opens::ShieldTransformers;
                const Json& links = t.Field("ShieldField", "shieldFieldTransformerLinkArray");
                if (links.is_array())
                    for (const Json& link : links)
                        if (link.is_object())
                            if (const LevelThing* tr = model.Target(link.value("shieldFieldTransformer", Json()))) b.transformers.push_back(tr);
            } else if (t.Has("KeyDoor")) {
                b.opens = Opens::KeyOfColour;
                b.colour = ColorName(t.Field("KeyDoor", "keyType"));
            } else if (t.Has("DoorAnims")) {
                // A missing field is null, which does not equal true, so the door counts as
                // closed.
                if (t.Field("DoorStartState", "startOpen") == true) continue;
                bool opened = false;
                for (const LevelThing& other : model.things) {
                    if (&other == &t) continue;
                    if (other.Has("DoorOpenTrigger") && RefersTo(other.Field("DoorOpenTrigger", "doorAnims"), t.id)) {
                        b.opens = Opens::Trigger;
                        // The area to enter may be a separate object; without one, the object
                        // holding DoorOpenTrigger serves as the area. If several triggers name the
                        // door, the last in map order is used.
                        b.trigger = model.Target(other.Field("DoorOpenTrigger", "captureOnTriggerEnter2D"));
                        if (b.trigger == nullptr) b.trigger = &other;
                    } else if (RefersTo(other.components, t.id)) {
                        opened = true;  // an arena, the boss battle or the level's timers open it
                    }
                }
                // Such a door is left out of the blockers and so is passable from the beginning.
                // If a trigger names it as well, it stays a blocker and waits for the trigger.
                if (opened && b.opens == Opens::Never) continue;
            } else {
                continue;
            }
            for (int cell : b.cells) ++blocked[static_cast<std::size_t>(cell)];
            blockers.push_back(std::move(b));
        }
        for (const LevelThing& t : model.things)
            if (t.Has("Key")) keys.push_back(&t);
    }

    // The one place that marks cells. Each cell enters the queue at most once, so Flood ends. A
    // refused blocked cell is not remembered and must be offered again after its blocker opens.
    void Reach(int cell) {
        if (cell < 0 || reached[static_cast<std::size_t>(cell)] || blocked[static_cast<std::size_t>(cell)] || !Walkable(cell)) return;
        reached[static_cast<std::size_t>(cell)] = 1;
        queue.push_back(cell);
    }

    void Flood() {
        while (!queue.empty()) {
            int cell = queue.front();
            queue.pop_front();
            int c = cell % map.columns;
            // The column tests stop a step from wrapping round: with 8 columns, cell 8 minus 1
            // would be the far end of the row above. Diagonal steps are not taken.
            if (c > 0) Reach(cell - 1);
            if (c + 1 < map.columns) Reach(cell + 1);
            if (cell >= map.columns) Reach(cell - map.columns);
            if (cell + map.columns < cells) Reach(cell + map.columns);
        }
    }

    bool AnyReached(const std::vector<int>& list) const {
        for (int cell : list)
            if (reached[static_cast<std::size_t>(cell)]) return true;
        return false;
    }

    // Looks at the neighbours, because the cells of a closed blocker cannot be reached themselves.
    bool Touches(const std::vector<int>& list) const {
        for (int cell : list) {
            int c = cell % map.columns;
            if ((c > 0 && reached[static_cast<std::size_t>(cell - 1)]) ||
                (c + 1 < map.columns && reached[static_cast<std::size_t>(cell + 1)]) ||
                (cell >= map.columns && reached[static_cast<std::size_t>(cell - map.columns)]) ||
                (cell + map.columns < cells && reached[static_cast<std::size_t>(cell + map.columns)]))
                return true;
        }
        return false;
    }

    // A reached cell within range from which a straight shot crosses no wall.
    bool Shootable(const LevelThing& target) const {
        float u = map.unitsPerTile;
        // Limits the search to a square around the target: at 10 units per tile, 11 cells each
        // way. The exact distance is tested below.
        int span = static_cast<int>(SHOT_RANGE / u) + 1;
        int centre = CellAt(target.position);
        if (centre < 0) return false;
        int tc = centre % map.columns, tr = centre / map.columns;
        for (int r = std::max(0, tr - span); r <= std::min(map.rows - 1, tr + span); ++r) {
            for (int c = std::max(0, tc - span); c <= std::min(map.columns - 1, tc + span); ++c) {
                int cell = r * map.columns + c;
                if (!reached[static_cast<std::size_t>(cell)]) continue;
                Vector2 from = CellCentre(cell);
                Vector2 d = target.position - from;
                float length = std::sqrt(d.x * d.x + d.y * d.y);
                if (length > SHOT_RANGE) continue;
                // Samples the line about every quarter tile: a length of 50 at 10 units per tile
                // gives 20 steps of 2.5. Below a quarter tile there are no steps, so the loop and
                // its division are skipped.
                int steps = static_cast<int>(length / (u * 0.25f));
                bool clear = true;
                for (int s = 1; s < steps && clear; ++s) {
                    Vector2 p = from + d * (static_cast<float>(s) / static_cast<float>(steps));
                    // The target's own cell is exempt, so a transformer set into a wall can still
                    // be hit.
                    if (CellAt(p) != centre && Wall(p)) clear = false;
                }
                if (clear) return true;
            }
        }
        return false;
    }

    // Not a pure test: a true answer for a key door has already spent the key, so the caller must
    // open the blocker.
    bool ShouldOpen(Blocker& b) {
        switch (b.opens) {
        case Opens::KeyOfColour:
            if (!Touches(b.cells) || held[b.colour] <= 0) return false;
            --held[b.colour];  // the door uses the key up
            return true;
        case Opens::Trigger:
            // Standing beside the trigger is enough, which covers one whose own cells cannot be
            // entered.
            return b.trigger != nullptr && (AnyReached(CellsOf(*b.trigger)) || Touches(CellsOf(*b.trigger)));
        case Opens::ShieldTransformers:
            for (const LevelThing* tr : b.transformers)
                if (!Shootable(*tr)) return false;
            return true;
        case Opens::Never:
            return false;
        }
        return false;
    }

    // Every repeated round has taken a key or opened a blocker, and both are finite, so the loop
    // ends. Keys are gathered before doors are tried, so a key found by this flood can open a door
    // in the same round.
    void Spread() {
        bool changed = true;
        while (changed) {
            Flood();
            changed = false;
            for (const LevelThing*& key : keys) {
                if (key == nullptr || !AnyReached(CellsOf(*key))) continue;
                ++held[ColorName(key->Field("Key", "keyType"))];
                // The entry is a reference to the stored pointer; clearing it keeps the key from
                // being counted again.
                key = nullptr;
                changed = true;
            }
            for (Blocker& b : blockers) {
                // Doors are tried in map order: with one Red key and two Red doors in touch, the
                // first takes it.
                if (b.open || !ShouldOpen(b)) continue;
                b.open = true;
                changed = true;
                // All counts drop before any cell is offered, since Reach refuses a cell that is
                // still blocked.
                for (int cell : b.cells) --blocked[static_cast<std::size_t>(cell)];
                // Only cells next to reached ground are seeded; the next Flood carries on from
                // them. A blocker opened from afar seeds nothing and is entered when the flood
                // arrives.
                for (int cell : b.cells)
                    if (Touches({cell})) Reach(cell);
            }
        }
    }

    void Report() {
        for (const Blocker& b : blockers) {
            if (b.open) continue;
            const LevelThing& t = *b.thing;
            if (b.opens == Opens::KeyOfColour) {
                std::string keysOfColour;
                for (const LevelThing& k : model.things)
                    if (k.Has("Key") && ColorName(k.Field("Key", "keyType")) == b.colour)
                        keysOfColour += (keysOfColour.empty() ? "" : ", ") + Named(k);
                problems.push_back(t.where + ": no " + b.colour + " key can be reached before this key door" +
                                   (keysOfColour.empty() ? std::string(" (the map has none)")
                                                         : " (key " + keysOfColour + " lies beyond it or out of reach)"));
            } else if (b.opens == Opens::Never && Touches(b.cells)) {
                // Reported only where the player gets up to the door. A trigger door left shut
                // gets no line of its own.
                problems.push_back(t.where + ": the door is closed and nothing opens it");
            }
        }
        for (const LevelThing& t : model.things) {
            if (t.Has("ShieldFieldTransformer") && !Shootable(t))
                problems.push_back(t.where + ": the transformer cannot be shot from anywhere the player can go");
            if (t.Has("Star") && !AnyReached(CellsOf(t))) problems.push_back(t.where + ": the goal cannot be reached from the player start");
        }
    }

    const LevelModel& model;
    const Engine::TiledMap& map;
    int cells = 0;
    std::vector<std::uint8_t> reached;
    std::vector<int> blocked;
    std::deque<int> queue;
    std::vector<Blocker> blockers;
    // Entries become null once collected.
    std::vector<const LevelThing*> keys;
    std::map<std::string, int> held;
    std::vector<std::string> problems;
};

}  // namespace

std::vector<std::string> ValidateLevel(const LevelModel& model) { return Walk(model).Run(); }

}  // namespace Level
