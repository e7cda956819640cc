// Steps a test world until a condition holds, for tests that wait on a worker thread or a socket.
#pragma once

#include <chrono>
#include <thread>

namespace framework::testing {

// Steps the world until `done` holds or half a minute of wall-clock time passes. The wait is
// generous because a download ends with an fsync, which a busy disk can hold up for seconds.
template <class Fw, class Done>
bool StepUntil(Fw& fw, Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        fw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace framework::testing
