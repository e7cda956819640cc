// How web requests and downloads reach their bytes, on a worker thread, through libcurl: http and
// https (certificates checked against the system's store) and file:// addresses. Redirects are
// followed (at most `maxRedirects`, to http or https only); any other scheme is refused before anything is
// reached. A status outside 200..299 fails the request. A download may resume: with `resumeFrom`
// set the request asks for the bytes from that offset on (a Range request), and the answer says
// whether the server sent only those (Resumed) or the whole body again.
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
    // Seconds the whole request may take; 0 for no limit (a download uses `stallSeconds` instead).
    float timeoutSeconds = 30.0f;
    // Seconds the connection may stay silent (no byte either way) before the request gives up; 0
    // for no limit.
    float stallSeconds = 0.0f;
    // Bytes the caller already holds; the request asks for the rest.
    int64_t resumeFrom = 0;
    // Redirects followed before the request fails.
    int maxRedirects = 5;
    // Polled while waiting; true gives up with the error "cancelled".
    std::function<bool()> cancelled;
};

// How the body that reaches the sink fits a resumed request.
enum class BodyStart {
    Whole,    // from the first byte (the caller drops what it held)
    Resumed,  // from `resumeFrom` on
};

// Receives the body as it arrives; false stops the transfer (the fetch then fails with `error`
// as the sink left it, or "stopped by the receiver"). `start` is called once, before the first
// chunk (also for an empty body).
struct BodySink {
    std::function<bool(BodyStart start, std::string& error)> start;
    std::function<bool(std::string_view chunk, std::string& error)> chunk;
};

// Why a fetch failed.
enum class Failure {
    None,
    Refused,     // the address (or post data for it) is refused; nothing was reached
    Status,      // the server answered with an error status
    Connection,  // connecting, a timeout, a cut connection, TLS, a garbled answer
    Receiver,    // the sink stopped the transfer
    Cancelled,
};

// False with `error` set (and `failure`, when given) when the address is refused, the transfer
// fails or the server answers with an error status.
bool Fetch(const Request& request, const BodySink& sink, std::string& error, Failure* failure = nullptr);

// The common case: every chunk is appended to `body` (which a whole answer clears first).
bool FetchInto(const Request& request, std::string& body, std::string& error);

}  // namespace framework::Transport
