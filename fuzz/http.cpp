// HTTP answers: the web request transport (libcurl) fetches from a server on 127.0.0.1 that answers
// every request with the input as it is (status line, headers and body). Every other fetch asks
// to resume from byte 3, so the answer's Content-Range is read too.
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <thread>

#include "framework/webrequest/Transport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/Loopback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::LoopbackListener listener;
    const std::string_view answer = fuzz::AsText(data, size);
    std::string lower(answer);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A refused range is asked for again without it: that answer comes on a second connection.
    const bool refusesRange = lower.find(" 416") != std::string::npos;
    std::thread server([&] {
        for (int connection = 0; connection < (refusesRange ? 2 : 1); ++connection) {
            const int client = listener.Accept(connection == 0 ? 5000 : 1000);
            if (client < 0)
                return;
            fuzz::ReadRequestHead(client);
            fuzz::SendAll(client, answer);
            ::close(client);
        }
    });
    static bool resume = false;
    resume = !resume;
    framework::Transport::Request request;
    request.uri = "http://127.0.0.1:" + std::to_string(listener.port()) + "/fuzz";
    request.timeoutSeconds = 5.0f;
    request.resumeFrom = resume ? 3 : 0;
    request.maxRedirects = 0;  // a redirect would leave the loopback server
    size_t received = 0;
    int starts = 0;
    std::string error;
    framework::Transport::BodySink sink;
    sink.start = [&](framework::Transport::BodyStart, std::string&) {
        ++starts;
        received = 0;
        return true;
    };
    sink.chunk = [&](std::string_view chunk, std::string&) {
        if (starts == 0)
            __builtin_trap();  // a chunk before its start
        received += chunk.size();
        return true;
    };
    const bool fetched = framework::Transport::Fetch(request, sink, error);
    server.join();
    // The body is a part of the answer (unless it came compressed); a failure says why.
    const bool encoded = lower.find("-encoding") != std::string::npos;
    if ((!encoded && received > size) || (!fetched && error.empty()))
        __builtin_trap();
    return 0;
}
