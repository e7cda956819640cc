/*
 * Plays the server's side of a loopback connection with blocking sockets: the listener hands out a
 * client socket, the request head is read from it, and the answer is sent.
 */
#include "fuzz/Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace fuzz {

LoopbackListener::LoopbackListener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays zero from the initialiser, which lets the system choose a free one;
    // getsockname below writes the chosen number back into `address`.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("can not listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    if (socket_ >= 0)
        ::close(socket_);
}

// The caller owns the returned socket and must close it. A timeout and a failed poll both give -1.
int LoopbackListener::Accept(int timeoutMs) const {
    pollfd p{socket_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return -1;
    return ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
}

void ReadRequestHead(int client) {
    std::string head;
    char buffer[1024];
    // The whole head is searched after each read because the blank line may arrive split over two
    // of them. The 64 KiB bound ends the loop for a client that never sends one.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
        ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        head.append(buffer, static_cast<size_t>(got));
    }
}

bool SendAll(int client, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it
        // SIGPIPE would end the process. A send may take only part of the bytes, so the loop goes
        // on with the rest.
        ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

}  // namespace fuzz
