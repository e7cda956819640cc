/*
 * Keeps the process-wide haptics service in one slot, which Service fills on demand and SetService
 * overwrites.
 */
#include "game/shell/haptics/Haptics.h"

#include "sdk/haptics/LocalHaptics.h"

namespace frimble::Haptics {

namespace {
std::shared_ptr<sdk::IHaptics>& Current() {
    // The slot is never deleted, so static destructors can still reach it at exit.
    static auto* service = new std::shared_ptr<sdk::IHaptics>();
    return *service;
}
}  // namespace

sdk::IHaptics& Service() {
    std::shared_ptr<sdk::IHaptics>& service = Current();
    if (!service)
        service = std::make_shared<sdk::LocalHaptics>();
    return *service;
}

void SetService(std::shared_ptr<sdk::IHaptics> service) {
    Current() = std::move(service);
}

}  // namespace frimble::Haptics
