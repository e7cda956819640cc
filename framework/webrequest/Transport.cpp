/*
 * Carries out one blocking transfer with libcurl and hands the body to the caller's sink. Fetch
 * runs Attempt, which lets Prepare check the address and set the options, then drives the transfer
 * in short slices so that cancelling and time limits are noticed. Meanwhile curl calls OnHeader
 * and OnBody, which share a Transfer with the loop; its Start checks the status and range before
 * the sink sees a byte. Attempt then sorts the outcome into a Failure, and Fetch tries once more
 * without a range if the server refused the one asked for.
 */
#include "framework/webrequest/Transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>

namespace framework::Transport {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollSliceMs = 20;  // how often a transfer looks at its cancel flag and its clocks

// Workers on several threads may get here together; call_once makes the later ones wait until the
// first has finished the setup.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes above
    // 127 become where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Scheme(std::string_view uri) {
    size_t end = uri.find("://");
    return end == std::string_view::npos ? std::string() : Lower(uri.substr(0, end));
}

std::string Milliseconds(float seconds) {
    // Rounded to the nearest whole number: 0.25 gives "250 ms".
    return std::to_string(std::lround(seconds * 1000.0f)) + " ms";
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the curl callbacks share with the transfer loop; all of it lives on the worker thread.
struct Transfer {
    const Request* request = nullptr;
    const BodySink* sink = nullptr;
    CURL* easy = nullptr;
    bool started = false;
    bool statusRefused = false;  // stopped because the answer's status is an error
    int64_t rangeStart = -1;     // the first byte of a partial answer (Content-Range), else -1
    int64_t received = 0;
    std::string sinkError;

    long Status() const {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }
    // Decides once, at the first body bytes or at the end of an empty body, whether the answer may
    // reach the sink. Later calls return true at once, so a refusal has to be read from
    // statusRefused, sinkError or curl's result, not by calling this again.
    bool Start() {
        if (started)
            return true;
        started = true;
        const long status = Status();
        // A file transfer has no response code, so curl reports 0 and the status check is skipped.
        const bool isFile = status == 0;
        if (!isFile && (status < 200 || status > 299)) {
            statusRefused = true;
            return false;
        }
        // A server may ignore the Range header and answer 200 with the full body; that counts as
        // Whole, and the sink drops what it held.
        const BodyStart start =
            request->resumeFrom > 0 && status == 206 ? BodyStart::Resumed : BodyStart::Whole;
        // With resumeFrom 500, "Content-Range: bytes 500-999/1000" passes. A start of 400, or no
        // such header (-1), stops here, since appending those bytes would corrupt what the caller
        // holds.
        if (start == BodyStart::Resumed && rangeStart != request->resumeFrom) {
            sinkError = "the server resumed at byte " + std::to_string(rangeStart) + ", not at byte " +
                        std::to_string(request->resumeFrom);
            return false;
        }
        return !sink->start || sink->start(start, sinkError);
    }
};

// Called by curl for each header line, status lines included. It returns the full size, because a
// different count would make curl abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // A new answer (after a redirect) starts with its status line.
    if (line.substr(0, 5) == "HTTP/")
        transfer.rangeStart = -1;
    // The first 14 characters are exactly the length of "content-range:"; lowering them makes the
    // match ignore case.
    const std::string lower = Lower(line.substr(0, 14));
    if (lower == "content-range:") {
        std::string_view value = line.substr(14);
        size_t digits = value.find_first_of("0123456789");
        if (value.find("bytes") != std::string_view::npos && digits != std::string_view::npos) {
            int64_t start = -1;
            std::from_chars(value.data() + digits, value.data() + value.size(), start);
            transfer.rangeStart = start;
        }
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Returning the error code ends the transfer with CURLE_WRITE_ERROR; Attempt looks at
    // statusRefused and sinkError first, so the real reason is reported instead.
    if (!transfer.Start())
        return CURL_WRITEFUNC_ERROR;
    transfer.received += static_cast<int64_t>(bytes);
    if (bytes > 0 && !transfer.sink->chunk(std::string_view(data, bytes), transfer.sinkError)) {
        if (transfer.sinkError.empty())
            transfer.sinkError = "stopped by the receiver";
        return CURL_WRITEFUNC_ERROR;
    }
    return bytes;
}

// Sets up the easy handle; false with `error` for a refused address.
bool Prepare(CURL* easy, const Request& request, Transfer& transfer, curl_slist*& headers, char* errorBuffer,
             std::string& error) {
    // curl takes the address as a C string and would stop at the zero byte, reaching a shorter
    // address than the one checked here.
    if (request.uri.find('\0') != std::string::npos) {
        error = "an address with a zero byte is refused";
        return false;
    }
    const std::string scheme = Scheme(request.uri);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        error = "'" + request.uri + "' is refused: only http, https and file addresses are reached";
        return false;
    }
    if (scheme == "file" && request.postData) {
        error = "a file address can not take post data ('" + request.uri + "')";
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.uri.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a file address can be asked for directly but not reached
    // through a redirect.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 302 is taken as the final answer and fails in Start as "HTTP 302";
    // with a positive limit, going past it is a curl error instead.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    // Keeps curl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression curl can undo
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "frimble");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    if (request.postData) {
        headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
        // An empty value removes the Expect header curl may add to larger posts, so the body is
        // sent without waiting for a "100 Continue".
        headers = curl_slist_append(headers, "Expect:");
        // The size must be set before the copy: curl then copies that many bytes, zero bytes
        // included, instead of stopping at the first zero.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.postData->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.postData->data());
    }
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.resumeFrom > 0) {
        // Asked for as a plain Range header: curl's own resume fails a server that sends it all.
        const std::string range = std::to_string(request.resumeFrom) + "-";
        // For resumeFrom 500 the range is "500-", from byte 500 to the end. curl copies the
        // string, so the local may go out of scope.
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }
    return true;
}

// One attempt at the request; `rangeRefused` is set when the server refused the asked range.
bool Attempt(const Request& request, const BodySink& sink, std::string& error, Failure& failure,
             bool& rangeRefused) {
    rangeRefused = false;
    // The default for the exits below that set no failure of their own, such as timeouts and cut
    // connections.
    failure = Failure::Connection;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        error = "can not start a transfer (libcurl could not be set up)";
        return false;
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.sink = &sink;
    transfer.easy = easy.get();
    curl_slist* rawHeaders = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool prepared = Prepare(easy.get(), request, transfer, rawHeaders, errorBuffer, error);
    // curl keeps a pointer to the list without copying it, so it has to live until the transfer is
    // over. Taking ownership before the check below also frees it when Prepare fails.
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(rawHeaders);
    if (!prepared) {
        failure = Failure::Refused;
        return false;
    }

    curl_multi_add_handle(multi.get(), easy.get());
    const auto begin = Clock::now();
    // Counting from the start makes a slow connect use up the stall time too.
    auto lastActivity = begin;
    curl_off_t lastBytes = 0;
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            error = "the transfer failed inside libcurl";
            break;
        }
        int queued = 0;
        // Completion is read before the cancel flag and the clocks, so a transfer that ends in
        // this pass keeps its own result even if a limit has just run out.
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                finished = true;
            }
        }
        if (finished)
            break;
        if (request.cancelled && request.cancelled()) {
            error = "cancelled";
            failure = Failure::Cancelled;
            break;
        }
        const auto now = Clock::now();
        curl_off_t down = 0, up = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(easy.get(), CURLINFO_SIZE_UPLOAD_T, &up);
        if (down + up != lastBytes) {
            lastBytes = down + up;
            lastActivity = now;
        }
        if (request.timeoutSeconds > 0 &&
            now - begin >= std::chrono::duration<float>(request.timeoutSeconds)) {
            error = "timed out after " + Milliseconds(request.timeoutSeconds);
            break;
        }
        if (request.stallSeconds > 0 &&
            now - lastActivity >= std::chrono::duration<float>(request.stallSeconds)) {
            error = "timed out: nothing arrived for " + Milliseconds(request.stallSeconds);
            break;
        }
        // Returns early when a socket is ready; otherwise the next look at the flag and clocks
        // comes after about 20 ms.
        curl_multi_poll(multi.get(), nullptr, 0, kPollSliceMs, nullptr);
    }
    curl_multi_remove_handle(multi.get(), easy.get());
    if (!finished)
        return false;

    // An empty body never reaches OnBody, so its status check and the sink's start happen here;
    // after a body, Start just returns true. A sink that refuses without a message is turned into
    // a write error so the fetch still fails.
    if (result == CURLE_OK && !transfer.Start() && transfer.sinkError.empty() && !transfer.statusRefused)
        result = CURLE_WRITE_ERROR;
    if (transfer.statusRefused) {
        const long status = transfer.Status();
        // 416 means the asked range lies outside the file, for example resuming at 500 when the
        // file now has 300 bytes.
        rangeRefused = status == 416 && request.resumeFrom > 0;
        error = "HTTP " + std::to_string(status);
        failure = Failure::Status;
        return false;
    }
    if (!transfer.sinkError.empty()) {
        error = transfer.sinkError;
        failure = Failure::Receiver;
        return false;
    }
    if (result == CURLE_PARTIAL_FILE) {
        curl_off_t expected = -1;
        curl_easy_getinfo(easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        error = "the connection closed after " + std::to_string(transfer.received) + " of " +
                std::to_string(expected) + " bytes";
        return false;
    }
    if (result != CURLE_OK) {
        // The buffer holds curl's detailed message when there is one; the generic text for the
        // code stands in when it is empty.
        error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CONNECT_ERROR)
            error = "TLS failure: " + error;
        if (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_URL_MALFORMAT)
            failure = Failure::Refused;
        return false;
    }
    failure = Failure::None;
    return true;
}

}  // namespace

bool Fetch(const Request& request, const BodySink& sink, std::string& error, Failure* failure) {
    InitialiseCurlOnce();
    error.clear();
    Failure why = Failure::None;
    bool rangeRefused = false;
    bool ok = Attempt(request, sink, error, why, rangeRefused);
    if (!ok && rangeRefused) {
        // What the caller holds is not a start of the file any more: fetch it whole.
        Request whole = request;
        // With no offset, rangeRefused can not be set again, so there are at most two attempts,
        // each with its own full time limit. The sink has seen nothing yet, as Start refuses the
        // 416 before calling it.
        whole.resumeFrom = 0;
        error.clear();
        ok = Attempt(whole, sink, error, why, rangeRefused);
    }
    if (failure)
        *failure = why;
    return ok;
}

bool FetchInto(const Request& request, std::string& body, std::string& error) {
    BodySink sink;
    // A resumed answer keeps the text already in the body and appends to it. After a failure the
    // body may hold the part that arrived.
    sink.start = [&body](BodyStart start, std::string&) {
        if (start == BodyStart::Whole)
            body.clear();
        return true;
    };
    sink.chunk = [&body](std::string_view chunk, std::string&) {
        body.append(chunk);
        return true;
    };
    return Fetch(request, sink, error);
}

}  // namespace framework::Transport
