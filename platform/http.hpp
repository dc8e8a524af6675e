// HTTP POST of form bodies through curl's multi interface, driven by poll() from the game loop: no thread
// of ours, and no call that waits on the network.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cinder {

struct HttpReply {
    int id = 0;
    enum Status { complete, failed } status = failed;
    long http_code = 0;  // 0 when no HTTP reply came
    std::string body;
};

class Http {
public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a POST with Content-Type application/x-www-form-urlencoded and returns its id at once (1, 2,
    // ...). An address that is not http or https, or plain http to a host other than loopback (unless plain
    // http is allowed), is not contacted: its failed reply comes with the next poll.
    int post(const std::string& url, const std::string& form_body);

    // Moves the transfers on without waiting and returns the replies finished since the last call, by id.
    // complete means a 2xx status with the whole body; everything else (another status, with its body kept,
    // a transport error, the timeout, a body over 64 KiB, which is cut there) is failed. Redirects are not
    // followed; https checks the peer's certificate and host name.
    std::vector<HttpReply> poll();

    // For the requests posted after the call; 10 000 ms by default.
    void set_timeout_ms(long ms);
    void set_allow_plain_http(bool allow);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cinder
