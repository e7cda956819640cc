// Pending waits ordered by the time (or frame) they end. Waits armed since the last frame are
// sorted once and merged in a single pass, and due ones are taken from the front, so resuming
// thousands in one frame costs no heap sifting and no allocation once the buffers have grown.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace engine::detail {

struct TimerEntry {
    double key;    // when the wait ends: clock seconds or a frame number
    uint64_t seq;  // arming order; breaks ties
    uint32_t slot;
    uint32_t generation;
    bool relative;  // key is still a duration from the next clock advance
};

class TimerQueue {
public:
    void Push(const TimerEntry& e) { incoming_.push_back(e); }

    // Files every entry pushed since the last merge; relative keys start counting at `clock`.
    void Merge(double clock) {
        if (incoming_.empty())
            return;
        for (TimerEntry& e : incoming_) {
            if (e.relative) {
                e.key += clock;
                e.relative = false;
            }
        }
        // Waits of one length armed in one frame arrive in order already: no sort, and often no
        // merge either.
        if (!std::is_sorted(incoming_.begin(), incoming_.end(), Less))
            std::sort(incoming_.begin(), incoming_.end(), Less);
        if (head_ == sorted_.size()) {
            sorted_.swap(incoming_);
            incoming_.clear();
            head_ = 0;
            return;
        }
        if (!Less(incoming_.front(), sorted_.back())) {
            sorted_.insert(sorted_.end(), incoming_.begin(), incoming_.end());
            incoming_.clear();
            return;
        }
        scratch_.clear();
        scratch_.reserve(sorted_.size() - head_ + incoming_.size());
        std::merge(sorted_.begin() + static_cast<std::ptrdiff_t>(head_), sorted_.end(), incoming_.begin(),
                   incoming_.end(), std::back_inserter(scratch_), Less);
        sorted_.swap(scratch_);
        head_ = 0;
        incoming_.clear();
    }

    // Takes the earliest merged entry whose key is at most `now`.
    bool PopDue(double now, TimerEntry& out) {
        if (head_ == sorted_.size() || sorted_[head_].key > now) {
            if (head_ == sorted_.size() && head_ > 0) {
                sorted_.clear();
                head_ = 0;
            }
            return false;
        }
        out = sorted_[head_++];
        return true;
    }

    size_t size() const { return sorted_.size() - head_ + incoming_.size(); }

private:
    static bool Less(const TimerEntry& a, const TimerEntry& b) {
        return a.key != b.key ? a.key < b.key : a.seq < b.seq;
    }
    std::vector<TimerEntry> sorted_;
    size_t head_ = 0;
    std::vector<TimerEntry> incoming_;
    std::vector<TimerEntry> scratch_;
};

}  // namespace engine::detail
