/*
 * Stores one password in the desktop keyring by turning libsecret's asynchronous calls into
 * blocking ones with a deadline. connect probes in stages, first the session bus, then the
 * service, then a lookup, and gives up at the first stage that fails. The Loop that ran the probe
 * moves into the finished object, so set, read and remove run on the same private context. Each
 * hands a start function to Loop::run and passes the result to the matching libsecret finish call.
 * make_credentials turns a failed connect into the file store.
 */
#include "host/backends/secret_credentials.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "host/backends/file_credentials.h"
#include "platform/log.h"

namespace host {
namespace {

// Store, lookup and clear must all pass this schema with the same application and entry pair;
// changing its name or either value makes a saved password unfindable. The entry with a null name
// ends the attribute list.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "org.zorvel.Credential",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"entry", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

constexpr const char* kApplication = "zorvel";
constexpr const char* kEntry = "online-password";
constexpr const char* kLabel = "Zorvel online password";

// Without a session bus GDBus would try to autolaunch one; never start daemons for a probe.
bool session_bus_known(std::string* why) {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(r) / "bus", ec)) return true;
  }
  if (why) *why = "no session bus";
  return false;
}

// Takes ownership of the error and frees it, so a caller must not touch it afterwards; null gives
// "unknown error".
std::string message_of(GError* e) {
  std::string m = e && e->message ? e->message : "unknown error";
  if (e) g_error_free(e);
  return m;
}

}  // namespace

// A private main context: every libsecret call runs on it to its end or to a deadline, so a
// silent daemon can stall the game for at most the timeout.
struct SecretCredentials::Loop {
  struct Wait {
    GAsyncResult* result = nullptr;
    ~Wait() {
      if (result) g_object_unref(result);
    }
  };
  using Start = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

  GMainContext* ctx = g_main_context_new();
  ~Loop() { g_main_context_unref(ctx); }

  // GLib lends the result only for the length of the callback, hence the extra reference, which
  // ~Wait drops. Deleting the holder gives up the callback's share; after a time-out that may be
  // the last one, and the late result is freed with it.
  static void done(GObject*, GAsyncResult* res, gpointer data) {
    auto* holder = static_cast<std::shared_ptr<Wait>*>(data);
    (*holder)->result = G_ASYNC_RESULT(g_object_ref(res));
    delete holder;
  }

  static gboolean wake(gpointer) { return G_SOURCE_REMOVE; }

  // The finished call's result, or nothing on time-out (`why` says so).
  std::shared_ptr<Wait> run(const Start& start, int timeout_ms, std::string& why) {
    // GLib delivers an asynchronous answer to the context that is thread-default when the call
    // starts, so the push must come before `start`. Without it the answer would go to a context
    // this loop does not iterate.
    g_main_context_push_thread_default(ctx);
    GCancellable* cancel = g_cancellable_new();
    auto wait = std::make_shared<Wait>();
    // The callback owns a share, so a call that outlives us writes into live memory.
    start(cancel, &Loop::done, new std::shared_ptr<Wait>(wait));
    gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeout_ms) * 1000;
    bool cancelled = false;
    while (!wait->result) {
      gint64 left = deadline - g_get_monotonic_time();
      // The first expiry only cancels and grants 500 ms more for the callback to arrive; the
      // second gives up. With a timeout of 2000 ms the wait ends after about 2500 ms at the
      // latest.
      if (left <= 0) {
        if (cancelled) break;
        g_cancellable_cancel(cancel);
        cancelled = true;
        deadline = g_get_monotonic_time() + 500 * 1000;
        continue;
      }
      // The timer bounds the blocking iteration below. It is rounded up: 400 microseconds left
      // gives 0 + 1 = 1 ms, so the loop sleeps near the deadline instead of spinning.
      GSource* timer = g_timeout_source_new(static_cast<guint>(left / 1000 + 1));
      g_source_set_callback(timer, &Loop::wake, nullptr, nullptr);
      g_source_attach(timer, ctx);
      g_main_context_iteration(ctx, TRUE);
      g_source_destroy(timer);
      g_source_unref(timer);
    }
    g_object_unref(cancel);
    g_main_context_pop_thread_default(ctx);
    // A result that arrives after the cancel is dropped too, so a call past its deadline is
    // reported as a time-out even if it finished.
    if (cancelled) {
      why = "no answer within " + std::to_string(timeout_ms) + " ms";
      return nullptr;
    }
    return wait;
  }
};

SecretCredentials::SecretCredentials(int timeout_ms, std::unique_ptr<Loop> loop)
    : timeout_ms_(timeout_ms), loop_(std::move(loop)) {}

SecretCredentials::~SecretCredentials() = default;

// Each of the three waits gets the full `timeout_ms`, so a slow desktop can take longer than one
// timeout in all.
std::shared_ptr<SecretCredentials> SecretCredentials::connect(int timeout_ms, std::string* why) {
  std::string reason;
  if (!session_bus_known(why)) return nullptr;
  auto loop = std::make_unique<Loop>();
  auto got = loop->run([](GCancellable* c, GAsyncReadyCallback cb,
                          gpointer data) { g_bus_get(G_BUS_TYPE_SESSION, c, cb, data); },
                       timeout_ms, reason);
  if (!got) {
    if (why) *why = "session bus: " + reason;
    return nullptr;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(got->result, &error);
  if (!bus) {
    if (why) *why = "session bus: " + message_of(error);
    return nullptr;
  }
  // GLib's default would end the whole game when the desktop's bus goes away.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  g_object_unref(bus);
  got = loop->run(
      [](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
        secret_service_get(SECRET_SERVICE_OPEN_SESSION, c, cb, data);
      },
      timeout_ms, reason);
  if (!got) {
    if (why) *why = "Secret Service: " + reason;
    return nullptr;
  }
  SecretService* service = secret_service_get_finish(got->result, &error);
  if (!service) {
    if (why) *why = "Secret Service: " + message_of(error);
    return nullptr;
  }
  g_object_unref(service);
  // A lookup proves that a daemon owns the name and answers, not just that a bus exists.
  got = loop->run(
      [](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
        secret_password_lookup(schema(), c, cb, data, "application", kApplication, "entry", kEntry, nullptr);
      },
      timeout_ms, reason);
  if (!got) {
    if (why) *why = "Secret Service: " + reason;
    return nullptr;
  }
  // No value and no error means nothing is stored yet, which still counts as a working service;
  // only `error` decides.
  SecretValue* value = secret_password_lookup_binary_finish(got->result, &error);
  if (value) secret_value_unref(value);
  if (error) {
    if (why) *why = "Secret Service: " + message_of(error);
    return nullptr;
  }
  return std::shared_ptr<SecretCredentials>(new SecretCredentials(timeout_ms, std::move(loop)));
}

bool SecretCredentials::set(std::string_view secret) {
  std::string why;
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
  auto got = loop_->run(
      [value](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
        secret_password_store_binary(schema(), SECRET_COLLECTION_DEFAULT, kLabel, value, c, cb, data, "application",
                                     kApplication, "entry", kEntry, nullptr);
      },
      timeout_ms_, why);
  secret_value_unref(value);
  if (!got) {
    plat::log("credentials: Secret Service did not store the secret: " + why);
    return false;
  }
  GError* error = nullptr;
  if (!secret_password_store_finish(got->result, &error)) {
    plat::log("credentials: Secret Service did not store the secret: " + message_of(error));
    return false;
  }
  return true;
}

// Nothing comes back for a time-out, an error or an absent entry alike; only the first two leave a
// line in the log.
std::optional<std::string> SecretCredentials::read() {
  std::string why;
  auto got = loop_->run(
      [](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
        secret_password_lookup(schema(), c, cb, data, "application", kApplication, "entry", kEntry, nullptr);
      },
      timeout_ms_, why);
  if (!got) {
    plat::log("credentials: Secret Service lookup failed: " + why);
    return std::nullopt;
  }
  GError* error = nullptr;
  SecretValue* value = secret_password_lookup_binary_finish(got->result, &error);
  if (error) {
    if (value) secret_value_unref(value);
    plat::log("credentials: Secret Service lookup failed: " + message_of(error));
    return std::nullopt;
  }
  if (!value) return std::nullopt;
  // The length comes from libsecret, not from a terminator, so a secret with a NUL byte inside is
  // returned whole.
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  std::string out(bytes, length);
  secret_value_unref(value);
  return out;
}

bool SecretCredentials::remove() {
  std::string why;
  auto got = loop_->run(
      [](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
        secret_password_clear(schema(), c, cb, data, "application", kApplication, "entry", kEntry, nullptr);
      },
      timeout_ms_, why);
  if (!got) {
    plat::log("credentials: Secret Service did not remove the secret: " + why);
    return false;
  }
  GError* error = nullptr;
  // False without an error only means there was nothing to remove.
  secret_password_clear_finish(got->result, &error);
  if (error) {
    plat::log("credentials: Secret Service did not remove the secret: " + message_of(error));
    return false;
  }
  return true;
}

// The choice is made once per call: a service that starts later does not replace the file store
// returned here.
std::shared_ptr<plat::Credentials> make_credentials(int timeout_ms) {
  std::string why;
  if (auto secret = SecretCredentials::connect(timeout_ms, &why)) {
    plat::log("credentials: using the desktop Secret Service");
    return secret;
  }
  plat::log("credentials: no Secret Service (" + why + "); falling back to a file");
  return std::make_shared<FileCredentials>();
}

}  // namespace host
