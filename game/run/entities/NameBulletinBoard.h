// A following board that also shows a name.
#pragma once

#include "game/run/entities/BulletinBoard.h"

namespace frimble {

class NameBulletinBoard : public BulletinBoard {};

}  // namespace frimble
