// The wait before a scene change that the menu, main and end procedures ask for: the first frame of a
// request opens the scene-change cover, and the change is due in the first frame in which 0.2 s of
// game time have passed since (a frame longer than that opens the cover and is due at once). The
// procedure of the next scene fades the cover out as it is entered.
#pragma once

namespace frimble {

class SceneChangeTimer {
public:
    void Reset() {
        changeStart = false;
        changeStartSeconds = 0;
    }
    // Counts this frame; true when the change is due.
    bool Tick(float elapseSeconds);
    bool Started() const { return changeStart; }
    // Fades out the scene-change cover, when it is open.
    static void FadeOutCover();
    float Seconds() const { return changeStartSeconds; }

private:
    bool changeStart = false;
    float changeStartSeconds = 0;
};

}  // namespace frimble
