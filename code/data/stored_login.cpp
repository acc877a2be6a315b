/*
 * Keeps the online login in two places, the e-mail in the local store and the password in the
 * protected store, and joins them again on reading. Reading can also write, since it moves a
 * password still found in the record. Failures are logged without the e-mail or password and
 * reported through the return value.
 */
#include "data/stored_login.h"

#include "data/pending_trade.h"
#include "platform/credentials.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr std::string_view kKey = "onlineProfile";

bool flush_or_log(std::string_view what) {
    if (plat::store().flush()) return true;
    plat::log("login: store flush failed while " + std::string(what));
    return false;
}

}  // namespace

std::optional<stored_login> read_Stored_Login() {
    plat::Value record = plat::store().get(kKey);
    if (record.is_none()) return std::nullopt;
    const auto* obj = record.as_object();
    if (obj == nullptr) {
        plat::log("login: onlineProfile is a " + std::string(plat::kind_name(record.kind())) + ", read as no login");
        return std::nullopt;
    }
    const std::string* email = record["email"].as_text();
    if (email == nullptr) {
        plat::log("login: onlineProfile has no e-mail text, read as no login");
        return std::nullopt;
    }
    stored_login login{*email, {}};

    if (record.has("pass")) {
        const std::string* pass = record["pass"].as_text();
        if (pass == nullptr) {
            plat::log("login: onlineProfile holds a pass that is not a text; ignored");
        } else {
            // A record from an older version: this password is the newest one the player typed.
            login.pass = *pass;
            if (plat::credentials().set(*pass)) {
                // The pointer pass must not be used after this erase; the password has already
                // been copied into login and handed to the protected store.
                record.as_object()->erase("pass");
                plat::store().set(kKey, std::move(record));
                if (flush_or_log("moving the password to the protected store"))
                    plat::log("login: password moved from the store to the protected store");
            } else {
                plat::log("login: protected store refused the password; it stays in the store for now");
            }
            // The login is returned whether or not the move worked, so a refusal by the protected
            // store does not log the player out.
            return login;
        }
    }

    std::optional<std::string> secret = plat::credentials().read();
    if (!secret) {
        plat::log("login: the protected store has no password for the stored e-mail; read as no login");
        return std::nullopt;
    }
    login.pass = std::move(*secret);
    return login;
}

// Runs the full read, so it can move an old password and write log lines too.
bool has_Stored_Login() { return read_Stored_Login().has_value(); }

bool stage_Stored_Login(std::string_view email, std::string_view pass) {
    if (!plat::credentials().set(pass)) {
        plat::log("login: protected store refused the password; login not stored");
        return false;
    }
    plat::Value::Object record;
    record.emplace("email", plat::Value(email));
    plat::store().set(kKey, plat::Value(std::move(record)));
    return true;
}

bool write_Stored_Login(std::string_view email, std::string_view pass) {
    // The flush runs only when staging succeeded. A false from a failed flush comes after both
    // stores were already given the new login.
    return stage_Stored_Login(email, pass) && flush_or_log("storing the login");
}

bool forget_Stored_Login() {
    plat::store().remove(kKey);
    // A failed flush does not stop the removal of the password; both steps are tried, and either
    // failure makes the result false.
    bool ok = flush_or_log("forgetting the login");
    if (!plat::credentials().remove()) {
        plat::log("login: protected store could not remove the password");
        ok = false;
    }
    return ok;
}

bool delete_All_Stored_Data() {
    plat::store().clear();
    pending_trade::forget_All();
    bool ok = flush_or_log("deleting all data");
    if (!plat::credentials().remove()) {
        plat::log("login: protected store could not remove the password while deleting all data");
        ok = false;
    }
    return ok;
}
