#pragma once

#include <string>

// Fetches the update list. The program's transport speaks HTTPS only; tests script their own.
class IUpdateTransport
{
public:
    struct Response {
        enum Outcome { Received, TransportFailed } outcome = TransportFailed;
        long status = 0;   // the HTTP status when received
        std::string body;  // the body when the status is 200
        std::string error; // what failed, for the log
    };
    virtual ~IUpdateTransport() = default;
    virtual Response Get(const std::string& url) = 0;
};

// HTTPS through libcurl: the certificate and host are verified, redirects go only to HTTPS
// addresses, the body is cut off (a failure) beyond 1 MiB, the whole exchange is limited to
// 30 seconds, proxies come from the environment, the agent is "Torvanel updater". Any address
// that is not "https://" fails at once without a request.
class CurlUpdateTransport : public IUpdateTransport
{
public:
    static constexpr size_t kMaxBody = 1024 * 1024;
    Response Get(const std::string& url) override;
};
