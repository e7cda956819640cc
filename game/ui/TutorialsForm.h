// The tutorial picture of a run: it opens and closes as every form does and has no logic of its own.
#pragma once

#include "game/ui/BaseForm.h"

namespace frimble {

class TutorialsForm final : public BaseForm {};

}  // namespace frimble
