#pragma once
// Level after level for long autoplay runs (`rollfire --autoplay --autoplay-levels N`): when the
// bot reaches the goal, the game goes back to the main menu through its loader, where the bot
// presses play again, until N levels are won.

namespace Autoplay {

class LevelRounds {
public:
    static constexpr int MAX_LEVELS = 10000;

    explicit LevelRounds(int levels) : levels(levels) {}

    // After each frame, with whether the goal of the level in play is reached: true once the last
    // level is won.
    bool AfterFrame(bool goalReached);
    int Won() const { return won; }

private:
    int levels;
    int won = 0;
    bool leaving = false;  // back to the menu asked; the won level is still there for a frame or two
};

}  // namespace Autoplay
