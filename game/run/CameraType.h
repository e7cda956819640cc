// The virtual cameras of the rig: value n >= 0 is child number n of the rig object, so the order of
// the rig's children in the framework scene must follow this list.
#pragma once

#include <cstdint>

namespace frimble {

enum class CameraType : int8_t {
    Null = -1,  // no switch
    MenuDefault = 0,
    MainDefault = 1,  // the run camera, following the camera point
    MainSuccess = 2,
    MainFail = 3,
    MenuShow = 4,
    MainEnd1 = 5,  // the finish camera
    MainEnd2 = 6,
};

}  // namespace frimble
