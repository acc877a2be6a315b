#pragma once
// The HTTP form client: posts application/x-www-form-urlencoded fields and decodes an
// answer in the same encoding.
//
// Delivery: an answer or an input/output error is delivered only from poll(), which the
// host calls once per tick, never from inside post_form().
//
// Ownership: a request keeps its owner alive until its answer or error has been handled.
// Pass the owner as Reply::keep_alive; it is released right after the callback returns (or
// when the request is cancelled, at the next poll()), so a callback never runs on a
// released owner, and a screen that is left still handles the answer to its request.
// Callbacks must reach their owner through keep_alive, never through a pointer that can
// dangle.
//
// Safety: only https (certificates and host names checked), except plain http to the
// loopback addresses 127.0.0.0/8 and ::1. Any other address fails as an input/output
// error. A status other than 2xx, a body over the request's limit (64 KiB unless the request
// asks for more) or a body that does not decode is an input/output error too. Request bodies and passwords are never logged.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Form fields in order; names are case-sensitive and may repeat or be empty.
using Form = std::vector<std::pair<std::string, std::string>>;

// The exact encoder: letters, digits and *-._ stay, a space becomes '+', every other byte
// becomes %XX (upper-case hex); fields are joined by '&'.
std::string encode_form(const Form& fields);
// The exact decoder: '+' is a space, %XX a byte; a field without '=' has an empty value and
// empty pieces between '&' are skipped. Nothing when a '%' is not followed by two hex digits.
std::optional<Form> decode_form(std::string_view body);

// A decoded answer: every field as text. A name that repeats answers its first value.
struct Answer {
  Form fields;
  std::optional<std::string> get(std::string_view name) const;
  bool has(std::string_view name) const { return get(name).has_value(); }
};

constexpr size_t kMaxAnswerBytes = 64 * 1024;

struct UrlCheck {
  bool ok = false;
  std::string reason;  // why it was refused
  std::string scheme;  // lower case
  std::string host;    // as written, without brackets
  bool loopback = false;
};
// Whether a request may go to this address (see the safety rule above).
UrlCheck check_request_url(std::string_view url);
// The address without its query and fragment, for log lines.
std::string url_for_log(std::string_view url);

using RequestId = uint64_t;

struct Reply {
  std::function<void(const Answer&)> on_answer;
  std::function<void(const std::string& error)> on_error;
  // Held until one of the two callbacks has run (see Ownership above).
  std::shared_ptr<void> keep_alive;
  // The largest answer body taken; a longer one is an input/output error.
  size_t max_answer_bytes = kMaxAnswerBytes;
};

class Http {
 public:
  virtual ~Http() = default;
  virtual RequestId post_form(std::string_view url, const Form& fields, Reply reply) = 0;
  // Drops a request: neither callback will run. Its keep_alive is released at the next poll().
  virtual void cancel(RequestId id) = 0;
  // Delivers what has arrived. Callbacks may post or cancel requests.
  virtual void poll() = 0;
  // Requests whose callbacks have not run yet.
  virtual size_t pending() const = 0;
};

// Keeps the bookkeeping every back end shares: replies by id, cancellation, and delivery
// from poll() only.
class ReplyBook {
 public:
  RequestId add(Reply reply);
  void cancel(RequestId id);
  bool live(RequestId id) const;
  // The answer limit of a live request (the default for any other).
  size_t answer_limit(RequestId id) const;
  // Queues the outcome of a request for the next deliver().
  void answer(RequestId id, Answer answer);
  void fail(RequestId id, std::string error);
  // Runs the queued outcomes (in the order they were queued) and releases cancelled owners.
  void deliver();
  size_t pending() const { return replies_.size(); }

 private:
  struct Outcome {
    RequestId id;
    std::optional<Answer> answer;
    std::string error;
  };
  std::vector<std::pair<RequestId, Reply>> replies_;
  std::vector<Outcome> queued_;
  std::vector<Reply> released_;
  RequestId next_ = 1;
};

// An in-memory back end: keeps what was sent and delivers what a test scripts, on the next
// poll(). Refused addresses fail like the real client's.
class ScriptedHttp final : public Http {
 public:
  struct Sent {
    RequestId id;
    std::string url;
    Form fields;
    std::string body;  // as the real client would send it
  };

  RequestId post_form(std::string_view url, const Form& fields, Reply reply) override;
  void cancel(RequestId id) override { book_.cancel(id); }
  void poll() override { book_.deliver(); }
  size_t pending() const override { return book_.pending(); }

  const std::vector<Sent>& sent() const { return sent_; }
  const Sent* last() const { return sent_.empty() ? nullptr : &sent_.back(); }
  // Scripts the answer of a request: decoded fields, or a raw body that goes through the
  // same decoder as the real client's (so a malformed one becomes an error).
  void answer(RequestId id, Form fields);
  void answer_body(RequestId id, std::string_view body);
  void fail(RequestId id, std::string error = "connection failed");
  bool live(RequestId id) const { return book_.live(id); }

 private:
  ReplyBook book_;
  std::vector<Sent> sent_;
};

// The installed client (a ScriptedHttp until a host installs another).
Http& http();
void set_http(std::shared_ptr<Http> h);

}  // namespace plat
