#include "framework/webrequest/Transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

namespace framework::Transport {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr int kPollSliceMs = 20;  // how often a blocked transfer looks at its cancel flag

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool PercentDecode(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out.push_back(in[i]);
            continue;
        }
        int value = 0;
        if (i + 2 >= in.size())
            return false;
        auto [end, ec] = std::from_chars(in.data() + i + 1, in.data() + i + 3, value, 16);
        if (ec != std::errc() || end != in.data() + i + 3)
            return false;
        out.push_back(static_cast<char>(value));
        i += 2;
    }
    return true;
}

bool FetchFile(const Request& request, const BodySink& sink, std::string& error) {
    if (request.postData) {
        error = "a file address can not take post data ('" + request.uri + "')";
        return false;
    }
    std::string_view rest = std::string_view(request.uri).substr(7);
    if (StartsWith(rest, "localhost/"))
        rest.remove_prefix(9);
    std::string path;
    if (rest.empty() || rest.front() != '/' || !PercentDecode(rest, path) ||
        path.find('\0') != std::string::npos) {
        error = "malformed file address '" + request.uri + "': it needs an absolute path";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "can not open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::string chunk(64 * 1024, '\0');
    while (file) {
        if (request.cancelled && request.cancelled()) {
            error = "cancelled";
            return false;
        }
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto got = static_cast<size_t>(file.gcount());
        if (got > 0 && !sink(std::string_view(chunk.data(), got), error)) {
            if (error.empty())
                error = "stopped by the receiver";
            return false;
        }
    }
    if (file.bad()) {
        error = "can not read '" + path + "'";
        return false;
    }
    return true;
}

class Socket {
public:
    Socket() = default;
    ~Socket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd_ = -1;
};

// Waits until the socket is ready for `events`, checking the cancel flag and the deadline.
bool WaitFor(int fd, short events, const Request& request, Clock::time_point deadline, std::string& error) {
    for (;;) {
        if (request.cancelled && request.cancelled()) {
            error = "cancelled";
            return false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error =
                "timed out after " + std::to_string(std::lround(request.timeoutSeconds * 1000.0f)) + " ms";
            return false;
        }
        pollfd p{fd, events, 0};
        int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kPollSliceMs)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR) {
            error = std::string("poll failed: ") + std::strerror(errno);
            return false;
        }
    }
}

bool Connect(Socket& socket, int port, const Request& request, Clock::time_point deadline,
             std::string& error) {
    socket.fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket.fd_ < 0) {
        error = std::string("can not make a socket: ") + std::strerror(errno);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket.fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return true;
    if (errno != EINPROGRESS) {
        error = std::string("can not connect: ") + std::strerror(errno);
        return false;
    }
    if (!WaitFor(socket.fd_, POLLOUT, request, deadline, error))
        return false;
    int socketError = 0;
    socklen_t length = sizeof(socketError);
    ::getsockopt(socket.fd_, SOL_SOCKET, SO_ERROR, &socketError, &length);
    if (socketError != 0) {
        error = std::string("can not connect: ") + std::strerror(socketError);
        return false;
    }
    return true;
}

bool SendAll(int fd, std::string_view bytes, const Request& request, Clock::time_point deadline,
             std::string& error) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, request, deadline, error))
                return false;
            continue;
        }
        error = std::string("send failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// Reads what is there; 0 at the end of the stream, -1 on failure (with `error`).
ssize_t ReceiveSome(int fd, char* buffer, size_t size, const Request& request, Clock::time_point deadline,
                    std::string& error) {
    for (;;) {
        ssize_t got = ::recv(fd, buffer, size, 0);
        if (got >= 0)
            return got;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            error = std::string("receive failed: ") + std::strerror(errno);
            return -1;
        }
        if (!WaitFor(fd, POLLIN, request, deadline, error))
            return -1;
    }
}

struct ResponseHead {
    int status = 0;
    std::string reason;
    int64_t contentLength = -1;
    bool chunked = false;
};

bool ParseHead(std::string_view head, ResponseHead& out, std::string& error) {
    size_t lineEnd = head.find("\r\n");
    std::string_view statusLine = head.substr(0, lineEnd);
    if (!StartsWith(statusLine, "HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ') {
        error = "the server's answer is not HTTP";
        return false;
    }
    auto [end, ec] = std::from_chars(statusLine.data() + 9, statusLine.data() + 12, out.status);
    if (ec != std::errc() || end != statusLine.data() + 12) {
        error = "the server's answer has no status code";
        return false;
    }
    out.reason = std::string(statusLine.size() > 13 ? statusLine.substr(13) : std::string_view());
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string name = Lower(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.remove_suffix(1);
        if (name == "content-length") {
            auto [e, c] = std::from_chars(value.data(), value.data() + value.size(), out.contentLength);
            if (c != std::errc() || e != value.data() + value.size() || out.contentLength < 0) {
                error = "the server sent a bad Content-Length";
                return false;
            }
        } else if (name == "transfer-encoding" && Lower(value) != "identity") {
            out.chunked = true;
        }
    }
    return true;
}

bool FetchHttp(const Request& request, const BodySink& sink, std::string& error) {
    HttpAddress address;
    if (!ParseHttpAddress(request.uri, address, error))
        return false;
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(request.timeoutSeconds * 1000.0f));
    Socket socket;
    if (!Connect(socket, address.port, request, deadline, error))
        return false;

    std::string head = (request.postData ? "POST " : "GET ") + address.target + " HTTP/1.0\r\n";
    head += "Host: " + address.host + ":" + std::to_string(address.port) + "\r\n";
    head += "Connection: close\r\n";
    if (request.postData) {
        head += "Content-Type: application/octet-stream\r\n";
        head += "Content-Length: " + std::to_string(request.postData->size()) + "\r\n";
    }
    head += "\r\n";
    if (!SendAll(socket.fd_, head, request, deadline, error) ||
        (request.postData && !SendAll(socket.fd_, *request.postData, request, deadline, error)))
        return false;

    std::string received;
    char buffer[16 * 1024];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos) {
        ssize_t got = ReceiveSome(socket.fd_, buffer, sizeof(buffer), request, deadline, error);
        if (got < 0)
            return false;
        if (got == 0) {
            error = "the server closed the connection before its answer";
            return false;
        }
        received.append(buffer, static_cast<size_t>(got));
        headEnd = received.find("\r\n\r\n");
        if (headEnd == std::string::npos && received.size() > kMaxHeaderBytes) {
            error = "the server's answer headers are too long";
            return false;
        }
    }
    ResponseHead response;
    if (!ParseHead(std::string_view(received).substr(0, headEnd + 2), response, error))
        return false;
    if (response.status < 200 || response.status > 299) {
        error = "HTTP " + std::to_string(response.status) +
                (response.reason.empty() ? "" : " " + response.reason);
        return false;
    }
    if (response.chunked) {
        error = "the server sent a chunked answer to an HTTP/1.0 request";
        return false;
    }

    int64_t bodyBytes = 0;
    auto deliver = [&](std::string_view chunk) {
        if (response.contentLength >= 0)
            chunk = chunk.substr(0, static_cast<size_t>(response.contentLength - bodyBytes));
        bodyBytes += static_cast<int64_t>(chunk.size());
        if (chunk.empty() || sink(chunk, error))
            return true;
        if (error.empty())
            error = "stopped by the receiver";
        return false;
    };
    if (!deliver(std::string_view(received).substr(headEnd + 4)))
        return false;
    while (response.contentLength < 0 || bodyBytes < response.contentLength) {
        ssize_t got = ReceiveSome(socket.fd_, buffer, sizeof(buffer), request, deadline, error);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (!deliver(std::string_view(buffer, static_cast<size_t>(got))))
            return false;
    }
    if (response.contentLength >= 0 && bodyBytes < response.contentLength) {
        error = "the connection closed after " + std::to_string(bodyBytes) + " of " +
                std::to_string(response.contentLength) + " bytes";
        return false;
    }
    return true;
}

}  // namespace

bool ParseHttpAddress(std::string_view uri, HttpAddress& address, std::string& error) {
    if (!StartsWith(uri, "http://")) {
        error = "not an http address: '" + std::string(uri) + "'";
        return false;
    }
    std::string_view rest = uri.substr(7);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? "/" : rest.substr(authorityEnd);
    if (size_t fragment = target.find('#'); fragment != std::string_view::npos)
        target = target.substr(0, fragment);
    std::string_view host = authority;
    address.port = 80;
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), address.port);
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || address.port < 1 ||
            address.port > 65535) {
            error = "bad port in '" + std::string(uri) + "'";
            return false;
        }
    }
    if (host != "127.0.0.1" && host != "localhost") {
        error = "host '" + std::string(host) + "' in '" + std::string(uri) +
                "' is refused: this build reaches the loopback address 127.0.0.1 only";
        return false;
    }
    address.host = std::string(host);
    address.target =
        target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    for (char c : address.target)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            error = "the path of '" + std::string(uri) + "' holds a space or a control character";
            return false;
        }
    return true;
}

bool Fetch(const Request& request, const BodySink& sink, std::string& error) {
    error.clear();
    std::string_view uri = request.uri;
    if (StartsWith(uri, "file://"))
        return FetchFile(request, sink, error);
    if (StartsWith(uri, "http://"))
        return FetchHttp(request, sink, error);
    if (StartsWith(Lower(uri.substr(0, 8)), "https://")) {
        error = "'" + request.uri + "' is refused: this build has no TLS (https); it reaches file:// and " +
                "http://127.0.0.1 only";
        return false;
    }
    error =
        "'" + request.uri + "' is refused: this build reaches file:// and http://127.0.0.1 addresses only";
    return false;
}

}  // namespace framework::Transport
