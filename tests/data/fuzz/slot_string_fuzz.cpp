// Fuzzes the slot loader with what a damaged store or a hostile server can hand it:
//   first byte % 3 == 0: up to three slot strings, one per line, as the store holds them;
//                    1: a URL-encoded import answer whose info1..info3 become the slots;
//                    2: an encoded store value taken as an old save's slot object.
// Every profile that loads must hold only sound records, and its save must load back to
// the same slot.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/level_cap.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/value.h"
#include "shell/_obj.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "slot fuzz: %s\n", what);
    std::abort();
}

void check_sound(const profile& p) {
    for (const auto& rec : p.zorvList) {
        if (!rec) fail("null record in the collection");
        if (find_species_row(rec->num) == nullptr) fail("creature without a species row");
        if (rec->level < 1 || rec->level > MAX_RECORD_LEVEL) fail("level outside 1..100");
        if (rec->experience < 0) fail("negative experience");
        if (rec->numMoves < 0 || rec->numMoves > 4) fail("move count outside 0..4");
        const int moves[4] = {rec->move1, rec->move2, rec->move3, rec->move4};
        for (int m = 0; m < 4; ++m) {
            if (m < rec->numMoves && (moves[m] < 1 || moves[m] > 199)) fail("filled move slot without a move");
            if (m >= rec->numMoves && moves[m] != 0) fail("move above the move count");
        }
        if (rec->moveSelected < 1 || rec->moveSelected > std::max(1, rec->numMoves)) fail("selected move out of range");
    }
    for (int item : p.inventory)
        if (item < 1 || item > 6) fail("item id outside 1..6");
    if (p.partyList.size() != 6) fail("party is not six empty slots");
}

std::string strings_now(plat::Store& store) {
    std::string all;
    for (int n = 1; n <= 3; ++n) all += slot_string::to_text(store.get(slot_string::string_key(n))) + "\n";
    return all;
}

void load_every_slot(const std::shared_ptr<_obj>& root) {
    plat::Store& store = plat::store();
    for (int n = 1; n <= 3; ++n) {
        if (!store.get(slot_string::object_key(n)).is_object()) continue;
        auto first = make_obj<profile>(root, n);
        check_sound(*first);
        const plat::Value first_slot = first->encode_Slot_Object();
        if (!first->save_Profile()) fail("save failed on a memory store");
        const std::string saved = strings_now(store);

        auto second = make_obj<profile>(root, n);
        check_sound(*second);
        // A collection that lost every creature to repair loads as a fresh slot next time,
        // so only a non-empty one must come back whole at once.
        if (!first->zorvList.empty()) {
            if (!(second->encode_Slot_Object() == first_slot)) fail("saved slot loads back different");
            if (second->latestID != first->latestID) fail("latestID changed over a save");
        }
        if (!second->save_Profile()) fail("save failed on a memory store");
        const std::string resaved = strings_now(store);
        if (!first->zorvList.empty() && resaved != saved) fail("strings changed over a save and reload");

        // A collection that came back whole left the store as the first save did, so a third
        // load could only repeat the second; an emptied one must settle by then.
        if (first->zorvList.empty()) {
            auto third = make_obj<profile>(root, n);
            if (!third->save_Profile()) fail("save failed on a memory store");
            if (strings_now(store) != resaved) fail("strings still changing after two saves");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::shared_ptr<_obj> root = std::make_shared<_obj>();
    // One store for every run, emptied after each: a run must free what it made, or
    // libFuzzer stops to look for a leak.
    static const std::shared_ptr<plat::MemoryStore> store = [] {
        auto s = std::make_shared<plat::MemoryStore>();
        plat::set_store(s);
        return s;
    }();
    struct Empty {
        ~Empty() {
            store->clear();
            store->flush();
        }
    } empty;
    plat::LogCapture quiet;

    const int mode = data[0] % 3;
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode == 0) {
        store->set("gameVersion", plat::Value(2.5));
        size_t start = 0;
        for (int n = 1; n <= 3 && start <= body.size(); ++n) {
            const size_t end = std::min(body.find('\n', start), body.size());
            const std::string_view s = body.substr(start, end - start);
            store->set(slot_string::string_key(n), plat::Value(s));
            // The reader alone: whatever it makes, the writer turns into a string it reads back as is.
            const auto r = slot_string::read(s, n);
            if (r.object.is_object()) {
                const std::string w = slot_string::write(r.object, n).text;
                if (slot_string::write(slot_string::read(w, n).object, n, true).text != w)
                    fail("written string does not read back");
            }
            start = end + 1;
        }
        profile::create_Profile_From_Strings(
            slot_string::to_text(store->get("timePlayed1")), slot_string::to_text(store->get("timePlayed2")),
            slot_string::to_text(store->get("timePlayed3")));
    } else if (mode == 1) {
        const std::optional<plat::Form> form = plat::decode_form(body);
        if (!form) return 0;
        const plat::Answer answer{*form};
        // The import's write: the strings as they come, the version, then the rebuilt objects.
        std::optional<std::string> info[3] = {answer.get("info1"), answer.get("info2"), answer.get("info3")};
        for (int n = 1; n <= 3; ++n) {
            if (info[n - 1]) {
                store->set(slot_string::string_key(n), plat::Value(*info[n - 1]));
            } else {
                store->remove(slot_string::string_key(n));
            }
        }
        store->set("gameVersion", plat::Value(profile::CURRENT_GAME_VERSION));
        profile::create_Profile_From_Strings(info[0], info[1], info[2]);
    } else {
        const std::optional<plat::Value> raw = plat::decode_value(body);
        if (!raw) return 0;
        store->set(slot_string::object_key(1), *raw);
        // An old save: no version, so the load converts.
        make_obj<profile>(root, 1);
        if (!(store->get("gameVersion") == plat::Value(2.5))) fail("old save not converted");
    }
    load_every_slot(root);
    return 0;
}
