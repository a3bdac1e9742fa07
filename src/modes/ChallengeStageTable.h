#pragma once

#include <string>

// What a challenge run plays each thing with: the level and stats it starts at, what
// each counted break adds, and the level whose break clears the run. Things are named by
// their ThingIndex (1..46).
namespace ChallengeStageTable {

struct StartRow {
    int level;
    int damage;
    double maxHp;
    double reward;
};

// What a counted break adds. The reward step counts only once the new level is 3 or
// more, and is also what a clear adds to the reward.
struct LevelStep {
    int level;
    double maxHp;
    int damage;
    double reward;
};

// How a break during a run is judged against the thing's level.
enum class Clears {
    AtOrAbove,  // levels below `level` are counted, the break at `level` or above clears
    Exactly,    // the break at `level` clears; at any other level a break does nothing
    Always,     // the first break clears
};
struct Target {
    Clears rule;
    int level;
};

// Thing 1..46; nullptr for any other index.
const StartRow* Start(int thingIndex);
// Things 1..25 only: UniThing13 (26) steps its level alone, and god things step nothing.
const LevelStep* Step(int thingIndex);
// Things 1..46; {Always, 0} for any other index.
Target TargetOf(int thingIndex);

// The stage line's target: the clearing level for things 1..26, 1 for the god things.
int MaxStage(int thingIndex);
// The localisation key of the thing's name ("ItemsUpgradeMenu_W1_Item (1)"); empty
// outside 1..46.
std::string NameKey(int thingIndex);

}  // namespace ChallengeStageTable
