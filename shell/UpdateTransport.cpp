/*
 * Fetches one address with a blocking libcurl transfer. Get refuses other schemes, sets up the
 * handle and runs it, while Collect gathers the body in a Sink local to that call. Received means
 * that an HTTP answer came, whatever its status, so a caller must check the status too; the body
 * is filled in for 200 alone.
 */
#include "shell/UpdateTransport.h"

#include <curl/curl.h>
#include <memory>

namespace {

struct Sink {
    std::string body;
    bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    Sink& sink = *static_cast<Sink*>(user);
    const size_t bytes = size * count;
    // Checked here as well as by CURLOPT_MAXFILESIZE_LARGE, since a server need not announce the
    // length of the body.
    if (sink.body.size() + bytes > CurlUpdateTransport::kMaxBody) {
        sink.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    sink.body.append(data, bytes);
    return bytes;
}

} // namespace

IUpdateTransport::Response CurlUpdateTransport::Get(const std::string& url)
{
    Response response;
    if (url.rfind("https://", 0) != 0) {
        response.error = "not an HTTPS address";
        return response;
    }
    // The library is initialised once, on the first request that gets here; a failure is
    // remembered for later calls.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(initialised ? curl_easy_init() : nullptr, curl_easy_cleanup);
    if (!curl) {
        response.error = "the transfer library could not start";
        return response;
    }
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for timeouts, which would affect the whole process.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Torvanel updater");
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // The size limit is named first because libcurl itself would report just a failed write.
        response.error = sink.tooLarge ? "the list is larger than 1 MiB" : (errorText[0] ? errorText : curl_easy_strerror(code));
        return response;
    }
    response.outcome = Response::Received;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status == 200)
        response.body = std::move(sink.body);
    return response;
}
