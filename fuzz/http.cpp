// HTTP answers: the web request transport fetches from a server on 127.0.0.1 that answers every
// request with the input as it is (status line, headers and body).
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "framework/webrequest/Transport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/Loopback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::LoopbackListener listener;
    const std::string_view answer = fuzz::AsText(data, size);
    std::thread server([&] {
        const int client = listener.Accept(5000);
        if (client < 0)
            return;
        fuzz::ReadRequestHead(client);
        fuzz::SendAll(client, answer);
        ::close(client);
    });
    framework::Transport::Request request;
    request.uri = "http://127.0.0.1:" + std::to_string(listener.port()) + "/fuzz";
    request.timeoutSeconds = 5.0f;
    size_t received = 0;
    std::string error;
    const bool fetched = framework::Transport::Fetch(
        request,
        [&](std::string_view chunk, std::string&) {
            received += chunk.size();
            return true;
        },
        error);
    server.join();
    // The body is a part of the answer; a failure says why.
    if (received > size || (!fetched && error.empty()))
        __builtin_trap();
    return 0;
}
