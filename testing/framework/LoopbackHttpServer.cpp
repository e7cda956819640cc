/*
 * Answers HTTP requests from a listener thread that starts one more thread for each accepted
 * connection. A connection thread reads one request, records it, looks up its target, sends the
 * reply and closes. The test's thread fills the path maps and reads the record while these threads
 * run, so lookups and changes of those containers take `mutex_`. The waiting loops check `stop_`
 * between short polls or sleeps, which lets the destructor join every thread.
 */
#include "testing/framework/LoopbackHttpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "testing/framework/LoopbackListener.h"

namespace framework::testing {

namespace {

bool SendAll(int client, std::string_view bytes) {
    // One send may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
    // client that has left into a false result; without it SIGPIPE could end the test process.
    while (!bytes.empty()) {
        ssize_t sent = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// The value of header `name` (given with its colon, any case) in a request head, or empty.
std::string HeaderValue(const std::string& head, std::string_view name) {
    // The lowered copy has the same length as `head`, so an offset found in it is valid in `head`,
    // from which the value is cut with its case intact.
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The leading line break ties the name to the start of a line, so "range:" does not match
    // inside "x-range:". The name is not lowered here; callers pass it in lower case.
    std::string key = "\r\n" + std::string(name);
    size_t at = lower.find(key);
    if (at == std::string::npos)
        return {};
    size_t start = head.find_first_not_of(' ', at + key.size());
    size_t end = head.find("\r\n", start);
    return head.substr(start, end - start);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = OpenLoopbackListener(port_);
    thread_ = std::thread([this] { Listen(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: once the listener thread is joined, nothing can add to `connections_`
    // while the loop walks it, and the listening socket is closed only when no thread polls it.
    stop_ = true;
    thread_.join();
    for (std::thread& connection : connections_)
        connection.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackHttpServer::Ok(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

void LoopbackHttpServer::Set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void LoopbackHttpServer::Serve(const std::string& path, File file) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(file);
}

// Returns a copy made under the lock, so the caller can walk it while further requests arrive.
std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::requests() {
    std::lock_guard lock(mutex_);
    return received_;
}

void LoopbackHttpServer::Listen() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0)
            continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            connections_.emplace_back([this, client] { Answer(client); });
    }
}

bool LoopbackHttpServer::SendFile(int client, const Received& request, File& file) {
    size_t from = 0;
    // rfind at position 0 tests for a prefix. For "bytes=400-" on a body of 1000 bytes, the number
    // after the six characters gives `from` = 400, hence "400-999/1000" and a Content-Length of
    // 600.
    const bool partial = file.ranges && request.range.rfind("bytes=", 0) == 0;
    if (partial)
        from = std::stoul(request.range.substr(6));
    // A start equal to the size is refused too: no byte is left to send, and for an empty body the
    // "size - 1" below would wrap around.
    if (partial && from >= file.body.size()) {
        return SendAll(client, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" +
                                   std::to_string(file.body.size()) +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    std::string head = partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    if (partial)
        head += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(file.body.size() - 1) +
                "/" + std::to_string(file.body.size()) + "\r\n";
    head += "Content-Length: " + std::to_string(file.body.size() - from) +
            "\r\nAccept-Ranges: bytes\r\nConnection: close\r\n\r\n";
    std::string_view body = std::string_view(file.body).substr(from);
    bool cut = false;
    {
        // Connections asking for the same file share its counter; the lock makes each cut answer
        // use up exactly one.
        std::lock_guard lock(mutex_);
        if (file.cutTimes > 0) {
            --file.cutTimes;
            cut = true;
        }
    }
    // The head already announces the full length, so the client can tell that a cut body is
    // incomplete.
    if (cut)
        body = body.substr(0, file.cutAfter);
    if (!SendAll(client, head))
        return false;
    // Without a piece size the whole body is one piece, and `pauseMs` still delays it once. With
    // pieces of 4, a body of 10 goes out as 4, 4 and 2.
    const size_t piece = file.pieceBytes == 0 ? body.size() : file.pieceBytes;
    while (!body.empty() && !stop_) {
        if (file.pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(file.pauseMs));
        std::string_view next = body.substr(0, piece);
        if (!SendAll(client, next))
            return false;
        body.remove_prefix(next.size());
    }
    // Only a cut answer is held open in silence; otherwise the deadline is already now and the
    // loop ends at once.
    const auto holdUntil =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(cut ? file.holdMs : 0);
    while (!stop_ && std::chrono::steady_clock::now() < holdUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

void LoopbackHttpServer::Answer(int client) {
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t bodyLength = 0;
    while (!stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0)
            continue;
        ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        data.append(buffer, static_cast<size_t>(got));
        // The head's end is searched for until found, so the body length is read just once.
        // Keeping two bytes past `headEnd` retains the last header's line break, where HeaderValue
        // ends the value.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string length = HeaderValue(data.substr(0, headEnd + 2), "content-length:");
            if (!length.empty())
                bodyLength = std::stoul(length);
        }
        // The four bytes are the blank line's: with `headEnd` at 100 and a body of 20, the request
        // is complete at 124 bytes.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength)
            break;
    }
    Received request;
    request.method = data.substr(0, data.find(' '));
    auto targetStart = data.find(' ') + 1;
    request.target = data.substr(targetStart, data.find(' ', targetStart) - targetStart);
    request.body = headEnd == std::string::npos ? "" : data.substr(headEnd + 4);
    if (headEnd != std::string::npos)
        request.range = HeaderValue(data.substr(0, headEnd + 2), "range:");
    Reply reply{"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", false};
    File* file = nullptr;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        // A target known both as a file and as a canned reply is answered by the file.
        if (auto it = files_.find(request.target); it != files_.end())
            file = &it->second;  // files are never removed, so the pointer stays good
        else if (auto it = replies_.find(request.target); it != replies_.end())
            reply = it->second;
    }
    if (file) {
        SendFile(client, request, *file);
    } else if (reply.silent) {
        // Keep the connection open without a word until the client leaves.
        while (!stop_) {
            pollfd p{client, POLLIN, 0};
            // Further bytes from the client are read and dropped; a result of 0 or less means that
            // it closed or the connection failed.
            if (::poll(&p, 1, 10) > 0 && ::recv(client, buffer, sizeof(buffer), 0) <= 0)
                break;
        }
    } else {
        SendAll(client, reply.raw);
    }
    ::shutdown(client, SHUT_WR);
    ::close(client);
}

}  // namespace framework::testing
