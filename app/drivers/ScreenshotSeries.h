#pragma once
// Screenshots of a windowed run every so many seconds of game time, into a folder
// (`rollfire --screenshot-every SECONDS --screenshot-dir DIR`): shot-0001.png, shot-0002.png, ...
// Game time stands still while the game is paused (the menu, the controls overlay), so a series
// shows the play. At most MAX_SHOTS a run; a shot that cannot be taken ends the series with one
// warning.

#include <string>

namespace Engine {

class ScreenshotSeries {
public:
    static constexpr int MAX_SHOTS = 10000;
    static constexpr double MIN_SECONDS = 0.1;
    static constexpr double MAX_SECONDS = 3600.0;

    ScreenshotSeries(std::string folder, double everySeconds) : folder(std::move(folder)), every(everySeconds) {}

    // Makes the folder; false with `error` when it cannot be made.
    bool Prepare(std::string& error) const;
    // After a frame was drawn: takes a shot when another interval of game time has passed.
    void AfterFrame();
    int Taken() const { return taken; }
    // The path of shot `index` (from 1).
    std::string PathOf(int index) const;

private:
    std::string folder;
    double every;
    double gameTime = 0.0;  // summed scaled frame times: a scene change does not restart it
    int taken = 0;
    bool stopped = false;
};

}  // namespace Engine
