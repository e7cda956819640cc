// The main and interface cameras and the virtual camera of each camera type of the run.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class CameraRigComponent : public framework::FrameworkComponent {};

}  // namespace frimble
