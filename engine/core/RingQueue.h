// A first-in first-out queue over one buffer that is reused as items come and go: it grows (to
// twice its size) only when it is full, so a queue whose length stays within what it once held
// allocates nothing. std::deque, by contrast, takes a new block every few dozen pushes.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    size_t capacity() const { return items_.size(); }

    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }

    void push_back(T item) {
        if (count_ == items_.size())
            Grow();
        items_[(head_ + count_) % items_.size()] = std::move(item);
        ++count_;
    }
    void pop_front() {
        items_[head_] = T{};
        head_ = (head_ + 1) % items_.size();
        --count_;
    }
    void clear() {
        while (!empty())
            pop_front();
        head_ = 0;
    }

private:
    void Grow() {
        // The items in order from the start of a buffer twice as large.
        std::vector<T> larger(items_.empty() ? 8 : items_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            larger[i] = std::move(items_[(head_ + i) % items_.size()]);
        items_ = std::move(larger);
        head_ = 0;
    }

    std::vector<T> items_;
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
