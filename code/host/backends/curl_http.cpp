/*
 * Posts forms over one libcurl multi handle and reports each outcome through a reply book. A
 * request gets its id from the book first, then its address is judged twice, by the platform's
 * rule and again as libcurl parsed it, before its transfer joins the multi handle. Polling moves
 * the transfers on, turns finished ones into an answer or a failure in the book, and then lets the
 * book deliver. Book and transfer map share the request id, so a refused request has a book entry
 * but no transfer.
 */
#include "host/backends/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace host {
namespace {

// Owns the libcurl handles of one request. libcurl keeps raw pointers to this object and its error
// buffer, so it lives on the heap and must not move while the transfer runs.
struct Transfer {
  plat::RequestId id = 0;
  CURL* easy = nullptr;
  CURLU* url = nullptr;
  curl_slist* headers = nullptr;
  std::string log_url;
  std::string received;
  size_t limit = plat::kMaxAnswerBytes;
  bool too_big = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the parsed address and the header
    // list.
    if (easy) curl_easy_cleanup(easy);
    if (url) curl_url_cleanup(url);
    if (headers) curl_slist_free_all(headers);
  }
};

// Gets the body block by block. With a limit of 1000 and 900 bytes held, a block of 100 is kept
// and one of 101 stops the transfer.
size_t on_data(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->received.size() + n > t->limit) {
    t->too_big = true;
    return 0;  // aborts the transfer
  }
  t->received.append(data, n);
  return n;
}

// The address as libcurl itself parsed it must pass the same rule, so that the check judges
// exactly what will be connected to.
bool curl_agrees(CURLU* u, std::string& why) {
  char* scheme = nullptr;
  char* host = nullptr;
  bool ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  // Copied before the libcurl strings are freed; either pointer is still null if its lookup failed
  // or was skipped.
  std::string s = scheme ? scheme : "", h = host ? host : "";
  curl_free(scheme);
  curl_free(host);
  if (!ok) {
    why = "address cannot be parsed";
    return false;
  }
  // A bare IPv6 host such as ::1 becomes [::1], or its colons would be read as a port separator.
  if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
  plat::UrlCheck again = plat::check_request_url(s + "://" + h + "/");
  if (!again.ok) {
    why = "address as the transport reads it: " + again.reason;
    return false;
  }
  return true;
}

}  // namespace

struct CurlHttp::Impl {
  Limits limits;
  CURLM* multi = nullptr;
  plat::ReplyBook book;
  std::map<plat::RequestId, std::unique_ptr<Transfer>> transfers;

  // The handle must leave the multi handle before erasing frees it. An id without a transfer, such
  // as a refused one, is ignored.
  void drop(plat::RequestId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    transfers.erase(it);
  }

  void refuse(plat::RequestId id, const std::string& log_url, const std::string& why) {
    plat::log("http: refused " + log_url + ": " + why);
    book.fail(id, "refused address: " + why);
  }

  // Settles the book entry but leaves the transfer in place for the caller to drop. Size is tested
  // first, since stopping in on_data also gives an error code, and the status counts only when the
  // transfer itself succeeded.
  void finish(Transfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (t.too_big || code == CURLE_FILESIZE_EXCEEDED) {
      error = "answer over " + std::to_string(t.limit / 1024) + " KiB";
    } else if (code != CURLE_OK) {
      error = std::string(curl_easy_strerror(code));
      if (t.error[0]) error += std::string(": ") + t.error;
    } else if (status < 200 || status > 299) {
      error = "HTTP status " + std::to_string(status);
    }
    if (error.empty()) {
      if (auto fields = plat::decode_form(t.received)) {
        book.answer(t.id, plat::Answer{std::move(*fields)});
        return;
      }
      error = "answer is not a well-formed form";
    }
    plat::log("http: " + t.log_url + ": " + error);
    book.fail(t.id, error);
  }
};

CurlHttp::CurlHttp() : CurlHttp(Limits{}) {}

CurlHttp::CurlHttp(Limits limits) : impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->limits = limits;
  impl_->multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // Handles leave the multi handle before they are freed, and the multi handle is cleaned up last.
  for (auto& [id, t] : impl_->transfers) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->transfers.clear();
  curl_multi_cleanup(impl_->multi);
}

plat::RequestId CurlHttp::post_form(std::string_view url, const plat::Form& fields, plat::Reply reply) {
  Impl& m = *impl_;
  // Read before the reply is moved into the book.
  const size_t limit = reply.max_answer_bytes;
  plat::RequestId id = m.book.add(std::move(reply));
  std::string log_url = plat::url_for_log(url);
  plat::UrlCheck check = plat::check_request_url(url);
  if (!check.ok) {
    m.refuse(id, log_url, check.reason);
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->limit = limit;
  t->log_url = log_url;
  t->url = curl_url();
  t->easy = curl_easy_init();
  std::string why;
  if (!t->url || !t->easy || curl_url_set(t->url, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    m.refuse(id, log_url, "address cannot be parsed");
    return id;
  }
  if (!curl_agrees(t->url, why)) {
    m.refuse(id, log_url, why);
    return id;
  }
  CURL* e = t->easy;
  std::string body = plat::encode_form(fields);
  t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
  // An empty Expect header stops libcurl from asking for a 100 Continue before it sends a larger
  // body.
  t->headers = curl_slist_append(t->headers, "Expect:");
  // The transfer uses the very parse that curl_agrees judged, so the address is not parsed a
  // second time.
  curl_easy_setopt(e, CURLOPT_CURLU, t->url);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect target would not have passed the address check, so a 302 ends as a failed status in
  // finish.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The size must be set before the copy, as libcurl then copies that many bytes instead of
  // stopping at a null. The copy is needed because body ends with this call.
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "zorvel");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_data);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // Stops an answer whose declared length is over the limit; on_data counts the bytes that really
  // arrive.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, m.limits.connect_timeout_s);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, m.limits.stall_timeout_s);
  // A proxy from the environment has no business with a loopback request.
  if (check.loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
  if (curl_multi_add_handle(m.multi, e) != CURLM_OK) {
    plat::log("http: " + log_url + ": cannot start the transfer");
    m.book.fail(id, "cannot start the transfer");
    return id;
  }
  plat::log("http: POST " + log_url + " (" + std::to_string(fields.size()) + " fields)");
  m.transfers.emplace(id, std::move(t));
  return id;
}

void CurlHttp::cancel(plat::RequestId id) {
  impl_->book.cancel(id);
  impl_->drop(id);
}

void CurlHttp::poll() {
  Impl& m = *impl_;
  if (!m.transfers.empty()) {
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      // The message is read before drop, because removing the handle from the multi handle
      // invalidates it.
      m.finish(*t, msg->data.result);
      m.drop(t->id);
    }
  }
  // Runs even without transfers, since refusals wait in the book alone.
  m.book.deliver();
}

size_t CurlHttp::pending() const { return impl_->book.pending(); }

}  // namespace host
