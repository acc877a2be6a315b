#pragma once
// The saved online login, the one way in for every screen and report that needs it.
// The store record `onlineProfile` holds the e-mail only; the password is kept by the
// protected credential store. Records written by older versions still carry `pass`: the
// first read moves it to the protected store, and takes it out of the record only once the
// protected store has it.
#include <optional>
#include <string>
#include <string_view>

struct stored_login {
    std::string email;
    std::string pass;  // never logged
};

// The stored login, or none when no record is stored or its password is in neither place.
std::optional<stored_login> read_Stored_Login();
bool has_Stored_Login();

// Replaces the record and the protected entry together. False (and a log line) when either
// could not be written; the protected entry is written first, and on its failure nothing
// changes.
bool write_Stored_Login(std::string_view email, std::string_view pass);

// The same without the flush, for a caller that commits the login with its own writes in
// one flush. False (and a log line) when the protected store refused; nothing changes then.
bool stage_Stored_Login(std::string_view email, std::string_view pass);

// Removes the record and the protected entry. False (and a log line) when either failed.
bool forget_Stored_Login();

// Deleting all data: every key of the local store, and the protected entry.
bool delete_All_Stored_Data();
