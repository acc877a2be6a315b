#pragma once
// One save slot loaded into memory, handed from screen to screen until the player leaves
// the slot. Screens and levels read and write its fields directly and call save_Profile.
//
// In the store "vantrel" a slot lives twice: the slot object "p" + n (the working copy) and
// the slot string timePlayed + n (the master copy, also carried by the online services).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile_zorv.h"
#include "platform/value.h"
#include "shell/_obj.h"

class profile : public _obj {
public:
    static constexpr int OSTREL_VERSION = 1;
    static constexpr int MARISK_VERSION = 2;
    static constexpr double CURRENT_GAME_VERSION = 2.5;
    // Saves from before the slot strings have no gameVersion, or one below this.
    static constexpr double STRINGS_GAME_VERSION = 2.2;

    // Builds the profile of slot 1..3 and loads it; the parent is the root. Callers build a
    // profile only for a slot that has a slot object.
    explicit profile(std::shared_ptr<_obj> parent, int slot = 1);

    int money = 50;
    // The id of the last creature in collection order; a new creature takes latestID + 1.
    int latestID = 0;
    // Raises latestID and answers it, the id of a creature joining the collection; none
    // (with a debug line naming `what`) when latestID is already at the top of the range.
    std::optional<int> take_New_ID(const std::string& what);
    bool has_Free_ID() const;
    // Six slots, an empty one holding none; memory only, never saved. Some levels put a
    // shorter list of their own here.
    std::vector<std::shared_ptr<profile_zorv>> partyList;
    std::vector<std::shared_ptr<profile_zorv>> zorvList;
    // The player's creatures now placed on the field; never saved.
    std::vector<std::shared_ptr<profile_zorv>> fightList;
    int levelUnlocked = 0;
    int lastLevelVisited = 0;
    int myID = 1;
    std::string myName;
    int currentVersion = 0;
    int badges = 0;
    std::vector<int> inventory;
    int clevelCompleted = 0;
    std::string clevel1CodeUsed = "0";

    // Writes the whole slot object, then regenerates all three slot strings, all in one
    // flush. False (and a log line) when the store could not keep it.
    bool save_Profile();
    void reset_Fight_List();
    void reset_Party_List();

    // Reads a slot object into this profile, repairing what is out of bounds. True when
    // anything had to be repaired or left out (each with a log line).
    bool decode_Shared_Object_Into_Zorv_List(const plat::Value& slot);
    // The slot object this profile would save.
    plat::Value encode_Slot_Object() const;

    // The three slot strings made from the three slot objects in the store ("" for a slot
    // without one), or none when no slot object exists at all.
    static std::optional<std::array<std::string, 3>> convert_Profile_To_Array_Of_Strings();
    // Rebuilds the three slot objects from three slot strings (none or "" empties a slot)
    // and flushes once. A string that does not come back the same is kept under its backup
    // key first. Used by every load and by the account import.
    static bool create_Profile_From_Strings(const std::optional<std::string>& info1,
                                            const std::optional<std::string>& info2,
                                            const std::optional<std::string>& info3);
    // Stores gameVersion 2.5 and the three strings made from the slot objects, then flushes.
    static bool update_Profile();

private:
    // create_Profile_From_Strings on texts read in place; an empty one empties its slot.
    static bool rebuild_Slot_Objects(const std::array<std::string_view, 3>& info);
    void load();
    // Stores the version and the strings without flushing; save_Profile commits them with
    // the slot object.
    static void stage_Strings();
};
