// The stock of hints, persisted.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class StockComponent : public framework::FrameworkComponent {};

}  // namespace frimble
