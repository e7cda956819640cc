// How web requests and downloads reach their bytes, on a worker thread: "file://" addresses are
// read from disk, and "http://127.0.0.1:port/..." (or "localhost") is fetched with HTTP/1.0 over a
// plain socket: GET, or POST when there is post data. Nothing else is reached: there is no TLS and
// no other host in this build, and such an address fails with a clear error. Redirects are not
// followed; a status outside 200..299 fails the request.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace framework::Transport {

struct Request {
    std::string uri;
    std::optional<std::string> postData;
    float timeoutSeconds = 30.0f;  // for the whole request
    // Polled while waiting; true gives up with the error "cancelled".
    std::function<bool()> cancelled;
};

// Receives the body as it arrives; false stops the transfer (the fetch then fails with `error`
// as the sink left it, or "stopped by the receiver").
using BodySink = std::function<bool(std::string_view chunk, std::string& error)>;

// False with `error` set when the address is refused, the transfer fails or the server answers
// with an error status.
bool Fetch(const Request& request, const BodySink& sink, std::string& error);

// The pieces of an "http://host[:port]/path" address; false when it is not one.
struct HttpAddress {
    std::string host;
    int port = 80;
    std::string target;  // path and query, "/" at least
};
bool ParseHttpAddress(std::string_view uri, HttpAddress& address, std::string& error);

}  // namespace framework::Transport
