// An item of the coin interface: a class of its own with no members. Nothing uses it.
#pragma once

namespace frimble {

class CoinUiItem {};

}  // namespace frimble
