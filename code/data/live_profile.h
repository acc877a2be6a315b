#pragma once
// Which loaded profile is the slot's live one. An answer can arrive after its screen was
// left and the slot loaded again; a grant on the old copy would be lost, or would undo the
// new copy's progress at its next save. So the slot screen marks every profile it builds,
// and a late grant goes to (and is saved from) the live profile of its slot.
#include <memory>

class profile;

// Marks `p` as the live profile of its slot (p->myID); the previous one stops being live.
void mark_Live_Profile(const std::shared_ptr<profile>& p);
// The live profile of slot 1..3, or none when no live one is loaded.
std::shared_ptr<profile> live_Profile(int slot);
// Where a grant for `held` lands: the live profile of held's slot when one is loaded; held
// itself while it is the slot's latest copy (or nothing was ever marked); else, once the
// copy that replaced it has been left, a copy read afresh from the store, whose state is
// newer than held's; none when the store no longer has the slot.
std::shared_ptr<profile> live_Profile_For(const std::shared_ptr<profile>& held);
// Every profile held so far is out of date: the store's slots were replaced (an import).
void retire_Live_Profiles();
// Forgets every mark (tests).
void forget_Live_Profiles();
