/*
 * Plays the part of an advert service on the world's clock, with failures drawn from a seeded
 * random source. Initialising, loading and showing do not answer at once: they queue callbacks,
 * which Tick runs in a later frame. A full-screen unit goes from idle through loading and ready to
 * showing, and back to idle when it closes, so each show needs a fresh load. One such advert at a
 * time holds the screen, while banners and medium rectangles are kept apart and change at once.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/World.h"

namespace sdk {

SimulatedAdNetwork::SimulatedAdNetwork(engine::World& world, AdNetworkSettings settings, uint64_t seed,
                                       bool closesByItself)
    : world_(world), settings_(settings), random_(seed), closesByItself_(closesByItself) {
    // The hook captures this, so the destructor has to remove it before the object goes.
    hook_ = world_.AddHook(engine::FramePhase::Tasks, [this] { Tick(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    world_.RemoveHook(hook_);
}

// The settings are in real seconds, so both the delays and the advert's length are measured on
// unscaled time.
double SimulatedAdNetwork::Now() const {
    return world_.time().unscaledTime;
}

// Rates at or beyond the ends are settled without a random number, so they hold exactly and leave
// the sequence untouched. At 0.25, a value of 0.1 counts as a hit and 0.6 does not.
bool SimulatedAdNetwork::Draw(double rate) {
    if (rate <= 0.0)
        return false;
    if (rate >= 1.0)
        return true;
    return random_.value() < rate;
}

// The frame bound keeps even a zero delay from firing in the frame that asked: a call in frame 600
// runs in frame 601 at the earliest.
void SimulatedAdNetwork::Schedule(double delaySeconds, std::function<void()> fire) {
    pending_.push_back({Now() + delaySeconds, world_.time().frameCount + 1, std::move(fire)});
}

void SimulatedAdNetwork::InitializeSdk() {
    if (initializing_ || initialized_)
        return;
    initializing_ = true;
    Schedule(settings_.initSeconds, [this] {
        initialized_ = true;
        if (listener_)
            listener_->OnSdkInitialized();
    });
}

void SimulatedAdNetwork::Load(AdKind kind, const std::string& unitId) {
    // Creates the unit on its first load. A load while the unit is loading, ready or showing is
    // dropped without any report.
    Unit& unit = units_[unitId];
    if (unit.state != UnitState::Idle)
        return;
    unit.kind = kind;
    unit.state = UnitState::Loading;
    // Drawn at the request rather than at the answer, so the outcome follows the order of the load
    // calls.
    const bool noFill = Draw(settings_.loadFailRate);
    Schedule(settings_.loadSeconds, [this, kind, unitId, noFill] {
        units_[unitId].state = noFill ? UnitState::Idle : UnitState::Ready;
        if (!listener_)
            return;
        if (noFill) {
            const AdError error{kNoFill, "No fill"};
            listener_->OnAdLoadFailed(kind, unitId, &error);
        } else {
            listener_->OnAdLoaded(kind, unitId);
        }
    });
}

void SimulatedAdNetwork::ShowMediationDebugger() {
    // Indexed by the value of UnitState, so the names must stay in that enum's order.
    static constexpr const char* kStates[] = {"idle", "loading", "ready", "showing"};
    std::string text =
        std::string("Mediation debugger: ") + (initialized_ ? "initialised" : "not initialised");
    for (const auto& [unitId, unit] : units_)
        text += "; " + unitId + " " + (unit.kind == AdKind::Interstitial ? "interstitial " : "rewarded ") +
                kStates[static_cast<int>(unit.state)];
    mediationDebuggerText_ = text;
    ++mediationDebuggerShows_;
    engine::Log::Info("{0}", text);
}

bool SimulatedAdNetwork::IsReady(const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void SimulatedAdNetwork::Show(AdKind kind, const std::string& unitId) {
    // Copies the unit id and the error into the queued callback, since it runs after Show has
    // returned. The listener gets a pointer to that copy.
    auto failLater = [this, kind, unitId](AdError error) {
        Schedule(0.0, [this, kind, unitId, error] {
            if (listener_)
                listener_->OnAdDisplayFailed(kind, unitId, &error);
        });
    };
    if (showing_) {
        failLater({kDisplayFailed, "Another advert is on the screen"});
        return;
    }
    if (!IsReady(unitId)) {
        failLater({kNotReady, "Ad not ready"});
        return;
    }
    if (Draw(settings_.displayFailRate)) {
        units_[unitId].state = UnitState::Idle;  // a failed show uses the loaded advert up
        failLater({kDisplayFailed, "Ad failed to display"});
        return;
    }
    units_[unitId].state = UnitState::Showing;
    // Takes the screen now, although the panel appears only when Displayed runs; a second Show in
    // between is refused by the check above.
    showing_.emplace(Showing{});
    showing_->unitId = unitId;
    showing_->kind = kind;
    // The draw is made for rewarded adverts only; an interstitial has no reward to lose.
    showing_->closesEarly = kind == AdKind::Rewarded && Draw(settings_.closeEarlyRate);
    Schedule(0.0, [this] { Displayed(); });
}

void SimulatedAdNetwork::Displayed() {
    if (!showing_)
        return;
    // The advert's time counts from its appearance, not from the Show call.
    showing_->endsAt = Now() + settings_.advertSeconds;
    showing_->panel = std::make_unique<StandInAdPanel>(
        world_, showing_->kind, [this] { Close(); }, [this] { Click(); });
    showing_->panel->SetSecondsLeft(settings_.advertSeconds, false);
    if (listener_)
        listener_->OnAdDisplayed(showing_->kind, showing_->unitId);
}

void SimulatedAdNetwork::Close() {
    if (!IsShowing())
        return;
    // Copied out first, because the reset destroys the record they live in.
    const AdKind kind = showing_->kind;
    const std::string unitId = showing_->unitId;
    showing_.reset();
    // Idle before the report, so a listener may load the same unit again from inside OnAdHidden.
    units_[unitId].state = UnitState::Idle;
    if (listener_)
        listener_->OnAdHidden(kind, unitId);
}

void SimulatedAdNetwork::Click() {
    if (IsShowing() && listener_)
        listener_->OnAdClicked(showing_->kind, showing_->unitId);
}

void SimulatedAdNetwork::Tick() {
    const double now = Now();
    const int64_t frame = world_.time().frameCount;
    // Due callbacks are moved out before any of them runs: one may call back into Schedule, and
    // growing pending_ during the loop would invalidate its iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now + 1e-9 && it->notBeforeFrame <= frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs callbacks by due time, not by order of request; the stable sort keeps the request order
    // for equal times.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (Pending& p : due)
        p.fire();

    if (!IsShowing())
        return;
    Showing& shown = *showing_;
    // The small tolerance absorbs rounding in the summed times. The over flag lets this block run
    // once per advert, so the reward cannot be given twice.
    if (!shown.over && now + 1e-9 >= shown.endsAt) {
        shown.over = true;
        if (shown.kind == AdKind::Rewarded && !shown.closesEarly) {
            shown.rewardGranted = true;
            if (listener_)
                listener_->OnAdReceivedReward(shown.unitId, {"Reward", 1});
        }
    }
    // Asked again because the listener may have closed the advert during the reward report, which
    // would leave the shown reference dangling.
    if (!IsShowing())
        return;
    showing_->panel->SetSecondsLeft(showing_->endsAt - now, showing_->rewardGranted);
    // Without closesByItself_ the finished advert stays up until its panel calls Close.
    if (showing_->over && closesByItself_)
        Close();
}

void SimulatedAdNetwork::CreateBanner(const std::string& unitId, AdViewPosition) {
    // Creating a banner again keeps the existing one with its colour and visibility. The position
    // is not used.
    if (!banners_.count(unitId))
        banners_[unitId] = std::make_unique<StandInBanner>(world_);
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& unitId, AdColor color) {
    auto it = banners_.find(unitId);
    if (it != banners_.end())
        it->second->SetBackground(color);
}

void SimulatedAdNetwork::ShowBanner(const std::string& unitId) {
    // Counts the requests, including those for a banner that does not exist.
    ++bannerShowRequests_;
    auto it = banners_.find(unitId);
    if (it != banners_.end())
        it->second->SetShown(true);
}

void SimulatedAdNetwork::HideBanner(const std::string& unitId) {
    auto it = banners_.find(unitId);
    if (it != banners_.end())
        it->second->SetShown(false);
}

void SimulatedAdNetwork::DestroyBanner(const std::string& unitId) {
    banners_.erase(unitId);
}

// The network keeps ownership: the pointer is good until DestroyBanner for that unit, and null
// when there is no such banner.
const StandInBanner* SimulatedAdNetwork::banner(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it == banners_.end() ? nullptr : it->second.get();
}

void SimulatedAdNetwork::CreateMRec(const std::string& unitId, AdViewPosition) {
    // A medium rectangle is just a shown flag, hidden at first; try_emplace leaves the flag of an
    // existing one alone.
    mrecs_.try_emplace(unitId, false);
}

void SimulatedAdNetwork::ShowMRec(const std::string& unitId) {
    auto it = mrecs_.find(unitId);
    if (it != mrecs_.end())
        it->second = true;
}

void SimulatedAdNetwork::HideMRec(const std::string& unitId) {
    auto it = mrecs_.find(unitId);
    if (it != mrecs_.end())
        it->second = false;
}

bool SimulatedAdNetwork::IsMRecShown(const std::string& unitId) const {
    auto it = mrecs_.find(unitId);
    return it != mrecs_.end() && it->second;
}

}  // namespace sdk
