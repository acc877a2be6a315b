#pragma once
// A creature on its way out in a trade. It leaves the collection before the trading
// service has answered, so its saved fields are kept under "pendingTrade" + slot, written in
// the same flush as the save that removes it. The record goes once the trade is confirmed;
// on any other outcome the creature comes back. A record found when its slot loads, with no
// trade of this run still waiting on it, was left by a run that was killed: the creature
// comes back then.
#include <memory>
#include <string>

#include "data/profile_zorv.h"
#include "platform/value.h"

class profile;

namespace pending_trade {

std::string key(int slot);
// The saved fields of a creature as the record keeps them.
plat::Value encode(const profile_zorv& rec);
// The creature of a record, repaired as the slot loader repairs it; none (with a log line)
// when the record names no species with a row.
std::shared_ptr<profile_zorv> decode(const plat::Value& record, int slot);

// Stages the record of slot 1..3 without flushing (the save that removes the creature
// commits it) and marks the slot's trade as waiting in this run. Answers the trade's ticket.
unsigned stage(int slot, const profile_zorv& rec);
// Stages the record's removal without flushing and ends the waiting mark.
void unstage(int slot);
bool waiting(int slot);
// Whether the trade of that ticket is still the slot's waiting one: false once the slot was
// replaced or deleted under it, when its answer may write nothing more.
bool current(int slot, unsigned ticket);
// An import replaces the slot: its staged record is removed (in the import's flush) and a
// trade still waiting on it ends, so neither a late answer nor the next load brings the
// creature back into the new slot.
void settle(int slot);
// Every slot's data was deleted (the store is already empty): no waiting trade remains.
void forget_All();

// The load hook: a record left by a killed run goes back to the end of `p`'s collection and
// the slot is saved with the record gone. True when a creature came back.
bool restore_Left_Trade(profile& p);

}  // namespace pending_trade
