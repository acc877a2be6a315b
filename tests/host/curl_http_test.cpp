// The libcurl client against a real local server on 127.0.0.1 with an ephemeral port.
#include "host/backends/curl_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include "local_httplib.h"
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/log.h"
#include "scratch.h"

// Drives the libcurl client against an HTTP server running in this process, and once against an
// openssl child process for TLS. A request is queued with post_form and its callbacks are expected
// only while poll runs, so the tests poll in a loop until an outcome is set or time runs out. The
// server is shared by the whole suite, while each test gets its own client. The spawned openssl
// process inherits the environment declared here.
extern char** environ;

namespace {

using plat::Form;

// Holds the result of one request. Both members stay empty until a callback runs, so a request
// that timed out can be told from one that failed.
struct Outcome {
  std::optional<plat::Answer> answer;
  std::optional<std::string> error;
  bool done() const { return answer || error; }
};

// A port on 127.0.0.1 that the system just handed out and nothing listens on any more.
std::string unused_loopback_port() {
  // The port is left at zero in the bind, which makes the system choose a free one. getsockname
  // then reads the choice back, in network byte order, and closing the socket leaves the port
  // without a listener.
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(sock);
  return std::to_string(ntohs(addr.sin_port));
}

// Records where each callback ran, so delivery from inside post_form() would show.
struct Client {
  host::CurlHttp http;
  bool polling = false;
  bool called_outside_poll = false;

  std::shared_ptr<Outcome> post(const std::string& url, const Form& fields) {
    // The outcome is also handed over as the reply's owner, which keeps it alive until the reply
    // is handled. That is why the callbacks can hold a plain pointer to it.
    auto out = std::make_shared<Outcome>();
    Outcome* o = out.get();
    http.post_form(url, fields,
                   {[this, o](const plat::Answer& a) {
                      // The flag is only ever set, never cleared, so one delivery outside poll
                      // shows even after many good ones.
                      called_outside_poll |= !polling;
                      o->answer = a;
                    },
                    [this, o](const std::string& e) {
                      called_outside_poll |= !polling;
                      o->error = e;
                    },
                    out});
    return out;
  }
  // The condition is tested before the first poll, so a finished request returns at once. A
  // condition that is always false simply polls for the given time, which some tests use to let
  // requests make progress.
  bool poll_until(const std::function<bool()>& done, int ms = 5000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      polling = true;
      http.poll();
      polling = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  Outcome run(const std::string& url, const Form& fields) {
    auto out = post(url, fields);
    // The result of the wait is not passed on. After a timeout the returned copy has neither
    // answer nor error, and the caller's own checks catch that.
    poll_until([&] { return out->done(); });
    return *out;
  }
};

class CurlHttpTest : public ::testing::Test {
 protected:
  // Starts one server for all tests of the suite. Its handlers are registered before it listens.
  static void SetUpTestSuite() {
    server_ = new httplib::Server;
    auto& s = *server_;
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.set_content(plat::encode_form({{"Result", "Success"},
                                         {"ctype", req.get_header_value("Content-Type")},
                                         {"date", req.get_param_value("Date")},
                                         {"body", req.body}}),
                      "application/x-www-form-urlencoded");
    });
    s.Post("/status", [](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      res.status = std::stoi(req.get_param_value("code"));
      // The redirect points at a route that works, so a client that followed it would bring back
      // an answer instead of the expected status error.
      if (res.status == 302) res.set_header("Location", "/echo");
      res.set_content("Result=Success", "text/plain");
    });
    s.Post("/sized", [](const httplib::Request& req, httplib::Response& res) {
      size_t n = std::stoul(req.get_param_value("n"));
      // The prefix "a=" is part of the n bytes, so n must be at least 2. For n = 65536 the value
      // is 65534 characters long.
      res.set_content("a=" + std::string(n - 2, 'x'), "text/plain");
    });
    s.Post("/streamed", [](const httplib::Request&, httplib::Response& res) {
      // No length announced: the client has to stop reading by itself.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // The first chunk has 2 bytes and the later ones 8192 each, so the 64 KiB limit is passed
        // after a few chunks. The stream stops by itself beyond 200,000 bytes, so it ends even for
        // a client that keeps reading.
        std::string chunk = offset == 0 ? "a=" : std::string(8192, 'x');
        sink.write(chunk.data(), chunk.size());
        if (offset > 200'000) sink.done();
        return true;
      });
    });
    s.Post("/body", [](const httplib::Request& req, httplib::Response& res) {
      // The query value is decoded before it is sent back: "Result%3D%25zz" becomes the body
      // "Result=%zz", whose escape is malformed.
      res.set_content(req.get_param_value("text"), "text/plain");
    });
    s.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      // The delay leaves time to cancel a request while it is still waiting for its answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("Result=late", "text/plain");
    });
    // Binding comes before the thread starts, so the port is known at once. Listening blocks, so
    // it gets its own thread, and the loop below waits until the server is running.
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = new std::thread([] { server_->listen_after_bind(); });
    while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static void TearDownTestSuite() {
    // Stopping lets the listening call return. Only then can the thread be joined, and the server
    // must outlive the thread that uses it.
    server_->stop();
    thread_->join();
    delete thread_;
    delete server_;
  }
  static std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  static inline httplib::Server* server_ = nullptr;
  static inline std::thread* thread_ = nullptr;
  static inline int port_ = 0;
  // Counted on the server's side and read by the test thread, hence atomic.
  static inline std::atomic<int> hits_ = 0;
  Client client;
};

TEST_F(CurlHttpTest, FieldsArriveAsSentAndTheAnswerIsDecoded) {
  // The fields include an empty value, a repeated name, two names that differ only in case, and
  // bytes outside ASCII. Comparing the whole body checks that order and repeats survive.
  const Form fields = {{"Action", "createAccount"}, {"Email", "me+1@x.org"},  {"Pass", "p&ss=w%rd"},
                       {"Info1", "Trainer|1|230|5"}, {"Info2", ""},           {"Info2", "again"},
                       {"name", "caf\xc3\xa9 au lait"}, {"Name", "case matters"}};
  Outcome out = client.run(url("/echo?Date=1767225600000"), fields);
  ASSERT_TRUE(out.answer) << out.error.value_or("");
  EXPECT_EQ(out.answer->get("Result"), "Success");
  EXPECT_EQ(out.answer->get("ctype"), "application/x-www-form-urlencoded");
  EXPECT_EQ(out.answer->get("date"), "1767225600000");
  // The standard form encoding, written out: space as '+', the rest of what is not a letter,
  // a digit or one of "*-._" as upper-case %XX.
  EXPECT_EQ(out.answer->get("body"),
            "Action=createAccount&Email=me%2B1%40x.org&Pass=p%26ss%3Dw%25rd&Info1=Trainer%7C1%7C230%7C5"
            "&Info2=&Info2=again&name=caf%C3%A9+au+lait&Name=case+matters");
  // Decoding the body must give back the same list, which checks the encoder and the decoder
  // against each other.
  EXPECT_EQ(plat::decode_form(*out.answer->get("body")), fields);
  EXPECT_FALSE(client.called_outside_poll);
}

TEST_F(CurlHttpTest, BadAnswersAreInputOutputErrors) {
  struct Case {
    std::string path;
    bool ok;
    const char* error;
  };
  // The size limit is inclusive: 65536 bytes pass and 65537 fail. An empty body counts as a good
  // answer, and so does a 201.
  const std::vector<Case> cases = {
      {"/status?code=200", true, ""},
      {"/status?code=201", true, ""},
      {"/status?code=500", false, "HTTP status 500"},
      {"/status?code=404", false, "HTTP status 404"},
      {"/status?code=302", false, "HTTP status 302"},  // never followed
      {"/sized?n=65536", true, ""},
      {"/sized?n=65537", false, "over 64 KiB"},
      {"/streamed", false, "over 64 KiB"},
      {"/body?text=Result%3D%25zz", false, "not a well-formed form"},
      {"/body?text=", true, ""},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier message from satisfying this one. The
    // password must not appear in it, whether the request succeeds or fails.
    plat::LogCapture cap;
    Outcome out = client.run(url(c.path), {{"Pass", "hunter2"}});
    ASSERT_TRUE(out.done()) << c.path;
    EXPECT_EQ(out.answer.has_value(), c.ok) << c.path << ": " << out.error.value_or("");
    if (!c.ok) {
      EXPECT_NE(out.error->find(c.error), std::string::npos) << c.path << ": " << *out.error;
      EXPECT_TRUE(cap.contains(c.error)) << c.path;
    }
    EXPECT_FALSE(cap.contains("hunter2")) << c.path;
  }
  EXPECT_FALSE(client.called_outside_poll);
}

TEST_F(CurlHttpTest, TheExactLimitStillArrivesWhole) {
  Outcome out = client.run(url("/sized?n=65536"), {});
  ASSERT_TRUE(out.answer);
  EXPECT_EQ(out.answer->get("a")->size(), 65534u);
}

TEST_F(CurlHttpTest, ARefusedConnectionIsAnError) {
  std::string port = unused_loopback_port();
  // Every loopback form is let through to the transport, which then finds no one there.
  for (std::string host : {"127.0.0.1", "127.9.9.9", "[::1]", "[0:0:0:0:0:0:0:1]"}) {
    Outcome out = client.run("http://" + host + ":" + port + "/", {});
    ASSERT_TRUE(out.error) << host;
    // An error alone is not enough here: it has to come from the failed connection and not from
    // the address rule.
    EXPECT_EQ(out.error->find("refused address"), std::string::npos) << host << ": " << *out.error;
  }
}

TEST_F(CurlHttpTest, AddressesOutsideTheRuleAreRefusedWithoutConnecting) {
  // The name localhost is refused although the server is reachable there. In the second URL the
  // part before the @ is user information, so the real host is again localhost.
  const std::vector<std::string> urls = {
      "http://localhost:" + std::to_string(port_) + "/echo",
      "http://127.0.0.1@localhost:" + std::to_string(port_) + "/echo",
      "http://192.0.2.7/php/zorv.php",
      "ftp://127.0.0.1:" + std::to_string(port_) + "/",
  };
  // The two http URLs with this port would reach /echo, which counts its calls, so an unchanged
  // count shows that neither got through.
  int before = hits_;
  for (const auto& u : urls) {
    plat::LogCapture cap;
    auto out = client.post(u, {{"Pass", "hunter2"}});
    // Even a refusal that needs no network is delivered by a later poll, so a caller is never
    // called back while still inside post_form.
    EXPECT_FALSE(out->done()) << u << ": delivered from inside post_form";
    client.poll_until([&] { return out->done(); }, 1000);
    ASSERT_TRUE(out->error) << u;
    EXPECT_NE(out->error->find("refused"), std::string::npos) << u;
    EXPECT_TRUE(cap.contains("http: refused")) << u;
    EXPECT_FALSE(cap.contains("hunter2")) << u;
  }
  EXPECT_EQ(hits_, before);
}

TEST_F(CurlHttpTest, TheOwnerLivesUntilHandledAndACancelledRequestNeverCallsBack) {
  struct Screen {};
  auto kept = std::make_shared<Screen>();
  auto cancelled = std::make_shared<Screen>();
  std::weak_ptr<Screen> kept_w = kept, cancelled_w = cancelled;
  bool ran_on_dead = false;
  int kept_calls = 0, cancelled_calls = 0;
  auto reply = [&](const std::shared_ptr<Screen>& s, int& calls) {
    // The callbacks hold only a weak pointer. The reply's owner field is then the one strong
    // reference left once the test drops its own, and expired() shows whether a callback ran after
    // its owner died.
    std::weak_ptr<Screen> w = s;
    return plat::Reply{[w, &calls, &ran_on_dead](const plat::Answer&) {
                         ran_on_dead |= w.expired();
                         ++calls;
                       },
                       [w, &calls, &ran_on_dead](const std::string&) {
                         ran_on_dead |= w.expired();
                         ++calls;
                       },
                       s};
  };
  client.http.post_form(url("/slow"), {}, reply(kept, kept_calls));
  auto id = client.http.post_form(url("/slow"), {}, reply(cancelled, cancelled_calls));
  kept.reset();
  cancelled.reset();
  // Fifty milliseconds of polling get both requests under way, well before the 300 ms answer is
  // due.
  client.poll_until([] { return false; }, 50);
  client.http.cancel(id);
  EXPECT_FALSE(cancelled_w.expired());  // let go at the next poll, not under the caller
  // Waits for the kept request to be answered and the cancelled one to be let go. After that,
  // neither owner may still be held.
  ASSERT_TRUE(client.poll_until([&] { return client.http.pending() == 0; }));
  EXPECT_TRUE(kept_w.expired());
  EXPECT_TRUE(cancelled_w.expired());
  // Give the cancelled request's answer time to come back; it must go nowhere.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // Polls once more after the wait, because a late answer could only be delivered from inside
  // poll.
  client.poll_until([] { return false; }, 50);
  EXPECT_EQ(kept_calls, 1);
  EXPECT_EQ(cancelled_calls, 0);
  EXPECT_FALSE(ran_on_dead);
}

// Certificate checks: a TLS server with a self-made certificate is not trusted.
TEST(CurlHttpsTest, AnUntrustedCertificateIsAnError) {
  testing_support::TempDir dir;
  std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                     " -out " + cert + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
  std::string port = unused_loopback_port();
  std::string accept = "127.0.0.1:" + port;
  std::vector<std::string> args = {"openssl", "s_server", "-quiet", "-www", "-accept", accept, "-cert", cert,
                                   "-key", key};
  // The entries point into the strings of args, so that vector must stay unchanged until the
  // process is spawned. posix_spawnp needs the closing null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, "openssl", nullptr, nullptr, argv.data(), environ) != 0)
    GTEST_SKIP() << "openssl s_server cannot be started";
  Client client;
  Outcome out;
  // Wait for the server to listen: a refused connection is retried, a TLS verdict is not.
  for (int i = 0; i < 50; ++i) {
    out = client.run("https://127.0.0.1:" + port + "/", {{"Action", "check"}});
    // The fragment without its first letter matches both "Connect" and "connect". While the server
    // is not yet listening the loop tries again, up to 50 times with a 50 ms pause, and an answer
    // or any other error ends it.
    if (out.answer || (out.error && out.error->find("onnect") == std::string::npos)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  ASSERT_TRUE(out.error) << "an untrusted server was answered";
  // The reason matters too: a connection that failed for some other cause would also set an error,
  // but would not name the certificate.
  EXPECT_NE(out.error->find("certificate"), std::string::npos) << *out.error;
}

}  // namespace
