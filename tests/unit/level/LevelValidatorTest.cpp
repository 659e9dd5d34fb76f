// The level validator on small maps: two rooms joined by a doorway, the player in the west room,
// the goal in the east one; each case changes what stands in the way and what must be found.

#include <gtest/gtest.h>

#include <functional>

#include "game/level/LevelValidator.h"
#include "tests/unit/level/LevelFixture.h"

namespace {

using namespace LevelFixture;

//            0123456789012
MapFixture TwoRooms() {
    // The west room is columns 1 to 5 and the east room 7 to 11, joined only at cell (6, 3). Cases
    // rely on the order and ids here: the player is objects[0] with id 1, the goal objects[1] with
    // id 2, and additions start at id 3.
    MapFixture f;
    f.rows = {"#############",  //
              "#.....#.....#",  //
              "#.....#.....#",  //
              "#...........#",  // the doorway: column 6, row 3
              "#.....#.....#",  //
              "#############",  //
              "             ",  //
              "  ###        ",  //
              "  #.#        ",  // a sealed pocket: column 3, row 8
              "  ###        "};
    f.objects = {{1, "Player start", "/Player", 2, 3}, {2, "Goal", "tStar", 10, 3}};
    return f;
}

// Places a door in the only doorway, one cell wide and 0.3 high, so whether it opens decides
// whether the goal can be reached.
Placed DoorAt(int id, const std::string& name, const std::string& type, Json props = Json::array()) {
    return {id, name, type, 6, 3, props, 1, 0.3f};
}

// An empty expected list means the map must pass with no problem at all.
struct Case {
    const char* what;
    std::function<void(MapFixture&)> change;
    std::vector<const char*> expected;  // each must appear in one of the problems
};

// Each case changes a fresh two-room map and lists the complete set of problems it must give.
TEST(LevelValidatorTest, EachProblemNamesTheObjectsItConcerns) {
    const Case cases[] = {
        {"an open doorway", [](MapFixture&) {}, {}},
        {"a door that nothing opens",
         [](MapFixture& f) { f.objects.push_back(DoorAt(3, "Shut", "tDoor")); },
         {"object 'Shut' (id 3): the door is closed and nothing opens it", "object 'Goal' (id 2): the goal cannot be reached"}},
        {"a door another object refers to (an arena or a timer opens it)",
         [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Timed", "tDoor"));
             // No trigger or key is involved: a reference from another object's component is
             // enough for the validator to count the door as one that gets opened.
             f.objects.push_back({4, "Opener", "", 1, 1, Json::array({ObjectProp("DoorOpener.door", 3)})});
         },
         {}},
        {"a door that starts open",
         [](MapFixture& f) { f.objects.push_back(DoorAt(3, "Open", "tDoor", Json::array({Prop("DoorStartState.startOpen", true)}))); },
         {}},
        {"the key before its door", [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Red door", "tKeyDoorRed"));
             // Column 4 is on the player's side of the door, so the key is collected first.
             f.objects.push_back({4, "Red key", "tKeyRed", 4, 1});
         },
         {}},
        {"the key behind its own door",
         [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Red door", "tKeyDoorRed"));
             // Column 9 is in the east room, so key and door wait for each other. Both the door
             // and the goal behind it are reported.
             f.objects.push_back({4, "Red key", "tKeyRed", 9, 1});
         },
         {"object 'Red door' (id 3): no Red key can be reached before this key door (key 'Red key' (id 4) lies beyond it",
          "object 'Goal' (id 2): the goal cannot be reached"}},
        {"a key door with no key of its colour",
         [](MapFixture& f) { f.objects.push_back(DoorAt(3, "Red door", "tKeyDoorRed")); },
         {"no Red key can be reached before this key door (the map has none)", "object 'Goal' (id 2): the goal cannot be reached"}},
        {"a key of another colour",
         [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Red door", "tKeyDoorRed"));
             // The property overrides the template's Red, so the map has a key but none that fits
             // this door.
             f.objects.push_back({4, "Blue key", "tKeyRed", 4, 1, Json::array({Prop("Key.keyType", "Blue")})});
         },
         {"object 'Red door' (id 3): no Red key", "object 'Goal' (id 2): the goal cannot be reached"}},
        {"one key for two doors of its colour",
         [](MapFixture& f) {
             // Splits the east room at column 9, which leaves row 2 as the only way on to the goal
             // at column 10.
             for (int row : {1, 3, 4}) f.rows[static_cast<std::size_t>(row)][9] = '#';  // a wall with a doorway at row 2
             f.objects.push_back(DoorAt(3, "Red door", "tKeyDoorRed"));
             f.objects.push_back({4, "Red key", "tKeyRed", 4, 1});
             // The single key is used up on the first door, so this one stays shut and only it and
             // the goal are reported.
             f.objects.push_back({5, "Second red door", "tKeyDoorRed", 9, 2, Json::array(), 1, 0.3f});
         },
         {"object 'Second red door' (id 5): no Red key", "object 'Goal' (id 2): the goal cannot be reached"}},
        {"key colour and door colour differ",
         [](MapFixture& f) {
             // The goal is not reported here. The key type decides whether the door opens, and the
             // differing colour is a problem of its own.
             f.objects.push_back(DoorAt(3, "Odd door", "tKeyDoorRed", Json::array({Prop("DoorStartState.doorColor", "Green")})));
             f.objects.push_back({4, "Red key", "tKeyRed", 4, 1});
         },
         {"object 'Odd door' (id 3): the key door opens with the Red key but is coloured Green"}},
        {"a trigger door whose trigger is reached",
         [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Door", "tDoor"));
             // Centred on column 4.5 and two cells wide, the trigger covers columns 4 and 5, just
             // west of the doorway.
             f.objects.push_back({4, "Trigger", "tDoorTrigger", 4.5f, 3, Json::array({ObjectProp("DoorOpenTrigger.doorAnims", 3)}), 2, 1});
         },
         {}},
        {"a trigger door whose trigger lies behind it",
         [](MapFixture& f) {
             f.objects.push_back(DoorAt(3, "Door", "tDoor"));
             // The door itself is not reported, unlike the one nothing refers to, because a
             // trigger does exist. The fault shows only as a goal out of reach.
             f.objects.push_back({4, "Trigger", "tDoorTrigger", 9, 3, Json::array({ObjectProp("DoorOpenTrigger.doorAnims", 3)}), 1, 1});
         },
         {"object 'Goal' (id 2): the goal cannot be reached"}},
        {"a goal walled in",
         [](MapFixture& f) { f.objects[1] = {2, "Goal", "tStar", 3, 8}; },
         {"layer 'Objects', object 'Goal' (id 2): the goal cannot be reached from the player start"}},
        {"an arena without enemies",
         [](MapFixture& f) {
             // The anchor is a plain object with nothing under it, so the wave that names it as
             // container has no enemies.
             f.objects.push_back({3, "Wave anchor", "", 9, 2});
             f.objects.push_back({4, "Arena", "tArena", 9, 2,
                                  Json::array({ObjectProp("BattleSystem.waveArray.0.enemySpawnContainer", 3),
                                               Prop("BattleSystem.waveArray.0.time", 0.0)})});
         },
         {"object 'Arena' (id 4): the arena's waves hold no enemies, so its battle can never end"}},
        {"an arena whose wave layer holds its enemies",
         [](MapFixture& f) {
             f.objects.push_back({3, "Wave anchor", "", 9, 2});
             f.objects.push_back({4, "Arena", "tArena", 9, 2,
                                  Json::array({ObjectProp("BattleSystem.waveArray.0.enemySpawnContainer", 3)})});
             f.objects.push_back({5, "Gunman", "tEnemy", 10, 1, Json::array(), 0, 0, "Wave 1"});
             // The gunman belongs to the wave only through this layer property, which makes the
             // anchor his parent. He needs no reference of his own.
             f.layerProperties.push_back({"Wave 1", Json::array({ObjectProp("parent", 3)})});
         },
         {}},
        {"an arena with a listed enemy",
         [](MapFixture& f) {
             f.objects.push_back({4, "Arena", "tArena", 9, 2,
                                  Json::array({ObjectProp("BattleSystem.waveArray.0.enemySpawnArray.0", 5)})});
             // Here the wave names the enemy directly in its list, so no container is needed.
             f.objects.push_back({5, "Gunman", "tEnemy", 10, 1});
         },
         {}},
        {"a transformer sealed in",
         [](MapFixture& f) { f.objects.push_back({3, "Transformer", "tTransformer", 3, 8}); },
         {"object 'Transformer' (id 3): the transformer cannot be shot from anywhere the player can go"}},
        {"a shield whose transformer can be shot",
         [](MapFixture& f) {
             // Cell (1, 1) is in the player's room, so the transformer can be shot and the shield
             // in the doorway does not block the way.
             f.objects.push_back({3, "Transformer", "tTransformer", 1, 1});
             f.objects.push_back(DoorAt(4, "Shield", "tShield",
                                        Json::array({ObjectProp("ShieldField.shieldFieldTransformerLinkArray.0.shieldFieldTransformer", 3)})));
         },
         {}},
        {"a shield powered from a sealed transformer",
         [](MapFixture& f) {
             // The sealed pocket sets off a chain: the transformer cannot be shot, so the shield
             // stays up, so the goal is cut off. The first and last links are reported.
             f.objects.push_back({3, "Transformer", "tTransformer", 3, 8});
             f.objects.push_back(DoorAt(4, "Shield", "tShield",
                                        Json::array({ObjectProp("ShieldField.shieldFieldTransformerLinkArray.0.shieldFieldTransformer", 3)})));
         },
         {"object 'Transformer' (id 3): the transformer cannot be shot", "object 'Goal' (id 2): the goal cannot be reached"}},
        {"no player start", [](MapFixture& f) { f.objects.erase(f.objects.begin()); }, {"levels/test.tmj: no player start"}},
        {"no goal", [](MapFixture& f) { f.objects.pop_back(); }, {"levels/test.tmj: no goal"}},
        {"a player start in a wall", [](MapFixture& f) { f.objects[0].column = 0; }, 
         {"object 'Player start' (id 1): the player start is not on a floor", "object 'Goal' (id 2): the goal cannot be reached"}},
    };
    TestSupport::TempContent content;
    // Written once for all the cases, and before the first Model call, which needs the templates.
    WriteTemplates(content);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFixture fixture = TwoRooms();
        c.change(fixture);
        Level::LevelModel model;
        std::string error;
        // These maps are well formed, so the problems must come from the validator and not from
        // the model builder. A failure here ends the whole test, including the cases that follow.
        ASSERT_TRUE(Model(fixture, model, error)) << error;
        std::vector<std::string> problems = Level::ValidateLevel(model);
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        // The count is compared as well as the texts, so a problem that no case expects fails too.
        // The full list is printed to show which one it was.
        EXPECT_EQ(problems.size(), c.expected.size()) << all;
        for (const char* expected : c.expected) {
            bool found = false;
            // A match in any message will do, so the order in which the validator reports problems
            // is left open.
            for (const std::string& p : problems) found = found || p.find(expected) != std::string::npos;
            EXPECT_TRUE(found) << "missing: " << expected << "\nproblems:\n" << all;
        }
    }
}

}  // namespace
