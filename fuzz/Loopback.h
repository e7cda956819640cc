// The far end of a connection on 127.0.0.1 for the targets of readers that take their bytes from a
// socket: a listening socket at a port the system picks, and the sending of an input.
#pragma once

#include <string_view>

namespace fuzz {

class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return port_; }
    // The next connection, or -1 when none comes within `timeoutMs`.
    int Accept(int timeoutMs) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// Reads from `client` until the blank line that ends a request's head (or the other end closes).
void ReadRequestHead(int client);
// Writes all of `bytes`; false when the other end stopped reading.
bool SendAll(int client, std::string_view bytes);

}  // namespace fuzz
