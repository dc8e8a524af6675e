/*
 * Sends form POSTs through one curl multi handle and hands back their outcomes as replies. post()
 * numbers a request, checks its address, and either gives it to curl and stores it in `active` or
 * queues a failed reply in `refused`. poll() drives curl, turns finished transfers into replies
 * and returns both kinds together. Transfers advance only inside poll(), so the owner has to keep
 * calling it, and Impl has no lock, so calls must not overlap.
 */
#include "platform/http.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace cinder {

namespace {

constexpr size_t max_body_bytes = 64 * 1024;
constexpr long default_timeout_ms = 10000;

// Owns what curl borrows for one transfer. curl holds this object's address, and uses `url` and
// `headers` without copying them, so the object must stay in place until its easy handle is
// cleaned up, which the destructor does first.
struct Request {
    int id = 0;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool cut = false;

    ~Request() {
        if (easy) curl_easy_cleanup(easy);
        if (url) curl_url_cleanup(url);
        if (headers) curl_slist_free_all(headers);
    }
};

// curl's write callback, run for each chunk of the body. With 60000 bytes held and 16384 arriving,
// room is 5536: that much is kept, `cut` is set and the transfer ends. A body of exactly 65536
// bytes still passes.
size_t take_body(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    size_t n = size * count;
    size_t room = max_body_bytes - r->body.size();
    if (n > room) {
        r->body.append(data, room);
        r->cut = true;
        return 0;  // stops the transfer
    }
    r->body.append(data, n);
    return n;
}

std::string lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool is_loopback(std::string host) {
    host = lower(host.c_str());
    if (host == "localhost") return true;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// The parsed address when it may be contacted, with its scheme; nullptr otherwise.
CURLU* acceptable_url(const std::string& text, bool allow_plain_http, std::string& scheme) {
    CURLU* url = curl_url();
    if (!url) return nullptr;
    char* s = nullptr;
    char* host = nullptr;
    bool ok = curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
              curl_url_get(url, CURLUPART_SCHEME, &s, 0) == CURLUE_OK &&
              curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        scheme = lower(s);
        ok = scheme == "https" || (scheme == "http" && (allow_plain_http || is_loopback(host)));
    }
    curl_free(s);
    curl_free(host);
    if (!ok) {
        curl_url_cleanup(url);
        return nullptr;
    }
    return url;
}

}  // namespace

struct Http::Impl {
    CURLM* multi = nullptr;
    // By id. The unique_ptr keeps a Request at the address curl was given, whatever the map does.
    std::map<int, std::unique_ptr<Request>> active;
    std::vector<HttpReply> refused;
    int next_id = 1;
    long timeout_ms = default_timeout_ms;
    bool allow_plain_http = false;

    // Starts curl and its TLS library on the first request rather than at launch, so a run that sends none
    // never touches their pages (about 2.4 MiB resident).
    void start_curl() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        if (!multi) multi = curl_multi_init();
    }

    // Sets up the transfer, or returns false when curl cannot.
    bool start(Request& r, const std::string& scheme, const std::string& form_body) {
        // The handle is stored in the Request at once, so after any later failure the Request's
        // destructor releases it.
        if (!multi || !(r.easy = curl_easy_init())) return false;
        r.headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
        if (!r.headers) return false;
        CURL* e = r.easy;
        // The body size must be set before COPYPOSTFIELDS, which copies that many bytes on the
        // spot; the caller's string may then go away. PROTOCOLS_STR limits the transfer to the
        // scheme acceptable_url approved.
        bool ok = curl_easy_setopt(e, CURLOPT_CURLU, r.url) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, scheme.c_str()) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout_ms) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                   static_cast<curl_off_t>(form_body.size())) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form_body.data()) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &take_body) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_PRIVATE, &r) == CURLE_OK;
        return ok && curl_multi_add_handle(multi, e) == CURLM_OK;
    }
};

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() {
    // Easy handles leave the multi before they are cleaned up, and the multi goes last. Requests
    // still running end here without a reply.
    for (auto& [id, r] : impl_->active) curl_multi_remove_handle(impl_->multi, r->easy);
    impl_->active.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

int Http::post(const std::string& url, const std::string& form_body) {
    int id = impl_->next_id++;
    auto r = std::make_unique<Request>();
    r->id = id;
    std::string scheme;
    impl_->start_curl();
    r->url = acceptable_url(url, impl_->allow_plain_http, scheme);
    if (!r->url || !impl_->start(*r, scheme, form_body)) {
        impl_->refused.push_back(HttpReply{id, HttpReply::failed, 0, {}});
        return id;
    }
    impl_->active.emplace(id, std::move(r));
    return id;
}

std::vector<HttpReply> Http::poll() {
    std::vector<HttpReply> out = std::move(impl_->refused);
    impl_->refused.clear();
    if (impl_->multi && !impl_->active.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            // Copied out now, because removing the handle below invalidates `m`.
            CURL* easy = m->easy_handle;
            CURLcode result = m->data.result;
            Request* r = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &r);
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            bool ok = result == CURLE_OK && !r->cut && code >= 200 && code < 300;
            out.push_back(
                HttpReply{r->id, ok ? HttpReply::complete : HttpReply::failed, code, std::move(r->body)});
            curl_multi_remove_handle(impl_->multi, easy);
            impl_->active.erase(r->id);
        }
    }
    // curl reports transfers as they finish, and refused replies were put in first: if 3 was
    // refused and 2 has just finished, this gives 2, 3.
    std::sort(out.begin(), out.end(), [](const HttpReply& a, const HttpReply& b) { return a.id < b.id; });
    return out;
}

void Http::set_timeout_ms(long ms) { impl_->timeout_ms = ms; }
void Http::set_allow_plain_http(bool allow) { impl_->allow_plain_http = allow; }

}  // namespace cinder
