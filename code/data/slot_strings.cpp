#include "data/slot_strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

#include "data/trunc_int.h"
#include "platform/log.h"

namespace slot_string {
namespace {

constexpr int kMaxMoves = 4;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// For a decimal that does not fit a double: whether it lies beyond 1 (so it saturates) or
// below it (so it truncates to 0). Decided by its decimal magnitude: leading digits and exponent.
bool beyond_one(std::string_view s) {
    const size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        const bool neg = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '-' || ex.front() == '+')) ex.remove_prefix(1);
        for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (neg) exponent = -exponent;
    }
    const size_t dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    const size_t lead = whole.find_first_not_of('0');
    long long magnitude = 0;
    if (lead != std::string_view::npos) {
        magnitude = static_cast<long long>(whole.size() - lead);
    } else if (dot != std::string_view::npos) {
        const std::string_view frac = mantissa.substr(dot + 1);
        const size_t first = frac.find_first_not_of('0');
        if (first == std::string_view::npos) return false;
        magnitude = -static_cast<long long>(first);
    } else {
        return false;
    }
    return magnitude + exponent > 0;
}

// A decimal number with optional sign, fraction and exponent, spaces around allowed.
// No "inf", "nan" or hex: a save never holds them, so they count as not a number.
std::optional<double> parse_number(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (end != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        v = beyond_one(s) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::string number_text(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The fields of a string, read front to back; past the end every field is absent.
class Fields {
public:
    explicit Fields(std::string_view text)
        : text_(text), left_(static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1) {}
    std::optional<std::string_view> next() {
        if (left_ == 0) return std::nullopt;
        --left_;
        const size_t bar = text_.find('|', at_);
        if (bar == std::string_view::npos) {
            const std::string_view last = text_.substr(at_);
            at_ = text_.size();
            return last;
        }
        const std::string_view field = text_.substr(at_, bar - at_);
        at_ = bar + 1;
        return field;
    }
    size_t remaining() const { return left_; }

private:
    std::string_view text_;
    size_t left_;
    size_t at_ = 0;
};

int count_of(std::optional<std::string_view> field) {
    if (!field) return 0;
    auto n = parse_number(*field);
    return n ? trunc_int(*n) : 0;
}

std::string slot_name(int slot) { return numbered("slot ", slot); }

// A whole number's decimal digits, as std::to_string writes them, without making a string.
class decimal {
public:
    template <class N>
        requires std::is_integral_v<N>
    explicit decimal(N n)
        : size_(static_cast<size_t>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr - digits_)) {}
    operator std::string_view() const { return {digits_, size_}; }

private:
    char digits_[24];
    size_t size_;
};

// Whose value a writer's line is about ("creature 3"), put together only for the line.
struct whose {
    std::string_view what;
    int k;  // 0: none
    std::string name() const { return k == 0 ? std::string(what) : numbered(what, k); }
};

// Builds the string and remembers whether anything in the object had to be left behind.
// Told a text to match, it builds nothing and only follows whether the string it would
// build is that text (or, where the text lacks the optional tail, that text and "|0|0").
class Writer {
public:
    Writer(int slot, bool quiet) : slot_(slot), quiet_(quiet) {}

    void reserve(size_t size) { out_.reserve(size); }
    void match(std::string_view text, bool tail_may_follow) {
        matching_ = true;
        expect_ = text;
        if (tail_may_follow) tail_ = kWrittenTail;
    }
    // Whether the string made so far is the whole text to match.
    bool matched() {
        compare_made();
        return same_ && (at_ == expect_.size() || (!tail_.empty() && at_ == expect_.size() + tail_.size()));
    }

    void field(std::string_view s) {
        if (!first_) append("|");
        first_ = false;
        if (s.find('|') != std::string_view::npos) {
            // A bar would shift every later field on reading; drop it rather than the slot.
            for (size_t from = 0; from < s.size();) {
                const size_t bar = std::min(s.find('|', from), s.size());
                append(s.substr(from, bar - from));
                from = bar + 1;
            }
            note("a field held '|', removed");
            return;
        }
        append(s);
    }
    // A value as to_text gives it, without a copy of a text.
    void text_field(const plat::Value& v) {
        if (const auto* t = v.as_text()) {
            field(*t);
        } else {
            field(to_text(v));
        }
    }
    // A value written as its text, "0" when the object lacks it. Only the slot-wide
    // fields may be absent; a creature's or item's missing field is worth a line.
    void value_or_zero(const plat::Value& v, std::string_view what) { put(v, {what, 0}, {}, false); }
    void value_or_zero(const plat::Value& v, whose who, std::string_view what) { put(v, who, what, true); }
    void note(const std::string& what) {
        faithful_ = false;
        if (!quiet_) plat::log(slot_name(slot_) + " string: " + what);
    }
    void put(const plat::Value& v, whose who, std::string_view what, bool must_exist) {
        if (v.is_text() || v.is_number() || v.is_bool()) {
            text_field(v);
            return;
        }
        std::string name = who.name();
        if (!what.empty()) name.append(" ").append(what);
        if (!v.is_none()) {
            note(name + " held a " + plat::kind_name(v.kind()) + ", written as 0");
        } else if (must_exist) {
            note(name + " missing, written as 0");
        }
        field("0");
    }
    write_result finish() { return {std::move(out_), faithful_}; }

    static constexpr std::string_view kWrittenTail = "|0|0";

private:
    void append(std::string_view s) {
        if (!matching_) {
            out_ += s;
            return;
        }
        // Made a piece at a time and compared a piece at a time: one comparison per piece
        // rather than one per field.
        while (same_ && !s.empty()) {
            const size_t n = std::min(sizeof made_ - made_size_, s.size());
            std::copy_n(s.data(), n, made_ + made_size_);
            made_size_ += n;
            s.remove_prefix(n);
            if (made_size_ == sizeof made_) compare_made();
        }
    }
    // Compares the piece made so far with what follows in the text to match, which goes on
    // into the tail when one may follow.
    void compare_made() {
        std::string_view made(made_, made_size_);
        made_size_ = 0;
        while (same_ && !made.empty()) {
            const std::string_view rest =
                at_ < expect_.size() ? expect_.substr(at_) : tail_.substr(std::min(at_ - expect_.size(), tail_.size()));
            const size_t n = std::min(rest.size(), made.size());
            if (n == 0 || rest.substr(0, n) != made.substr(0, n)) {
                same_ = false;
                return;
            }
            at_ += n;
            made.remove_prefix(n);
        }
    }

    int slot_;
    bool quiet_;
    std::string out_;
    bool first_ = true;
    bool faithful_ = true;
    bool matching_ = false;
    bool same_ = true;
    std::string_view expect_;
    std::string_view tail_;
    size_t at_ = 0;
    char made_[256];
    size_t made_size_ = 0;
};

}  // namespace

std::string numbered(std::string_view prefix, int n, std::string_view suffix) {
    const decimal digits(n);
    const std::string_view d = digits;
    std::string key;
    key.reserve(prefix.size() + d.size() + suffix.size());
    key.append(prefix).append(d).append(suffix);
    return key;
}

std::string zv_key(int k, std::string_view field) { return numbered("zv", k, field); }

std::string inv_key(int j) { return numbered("Inv", j); }

slot_entry slot_entries(const plat::Value& slot) {
    static const plat::Value none;
    // In key order, as the object keeps them, so that one walk finds them all.
    static constexpr std::string_view kKeys[] = {"CLevel1CodeUsed", "CLevelCompleted", "Inv", "badges",
                                                 "hmp", "levelAttempted", "money", "name",
                                                 "numInv", "unlocked", "ver"};
    slot_entry e{&none, &none, &none, &none, &none, &none, &none, &none, &none, &none, &none};
    const plat::Value** at[] = {&e.CLevel1CodeUsed, &e.CLevelCompleted, &e.Inv, &e.badges,
                                &e.hmp, &e.levelAttempted, &e.money, &e.name,
                                &e.numInv, &e.unlocked, &e.ver};
    static_assert(std::size(at) == std::size(kKeys));
    if (const auto* obj = slot.as_object()) {
        auto it = obj->begin();
        for (size_t i = 0; i < std::size(kKeys) && it != obj->end();) {
            const int c = it->first.compare(kKeys[i]);
            if (c < 0) {
                ++it;
            } else {
                if (c == 0) *at[i] = &(it++)->second;
                ++i;
            }
        }
    }
    return e;
}

std::vector<creature_entry> creature_entries(const plat::Value& slot, int limit) {
    static const plat::Value none;
    std::vector<creature_entry> out;
    const auto* obj = slot.as_object();
    if (obj == nullptr) return out;
    // Room for the creatures a sound count promises, so the list is made once; a huge count
    // from a damaged save is bounded by the keys there are.
    if (limit > 0) out.reserve(std::min({static_cast<size_t>(limit), obj->size(), size_t{64}}));
    // The keys of one creature sort next to each other ("zv1_" + field), so a change of k
    // starts the next creature.
    for (auto it = obj->lower_bound("zv"); it != obj->end() && it->first.starts_with("zv"); ++it) {
        std::string_view key = it->first;
        const size_t bar = key.find('_', 2);
        if (bar == std::string_view::npos || bar == 2 || bar > 11 || key[2] == '0') continue;
        int k = 0;
        auto [end, ec] = std::from_chars(key.data() + 2, key.data() + bar, k);
        if (ec != std::errc() || end != key.data() + bar || k < 1 || k > limit) continue;
        if (out.empty() || out.back().k != k) {
            creature_entry e{k, &none, &none, &none, &none, &none, &none, {&none, &none, &none, &none}, &none};
            out.push_back(e);
        }
        creature_entry& e = out.back();
        const std::string_view field = key.substr(bar + 1);
        const plat::Value* v = &it->second;
        if (field == "id") e.id = v;
        else if (field == "num") e.num = v;
        else if (field == "lvl") e.lvl = v;
        else if (field == "exp") e.exp = v;
        else if (field == "numMoves") e.numMoves = v;
        else if (field == "shiny") e.shiny = v;
        else if (field == "moveSel") e.moveSel = v;
        else if (field.size() == 2 && field[0] == 'm' && field[1] >= '1' && field[1] <= '4') e.moves[field[1] - '1'] = v;
    }
    std::sort(out.begin(), out.end(), [](const creature_entry& a, const creature_entry& b) { return a.k < b.k; });
    return out;
}

std::vector<item_entry> item_entries(const plat::Value& inv, int limit) {
    std::vector<item_entry> out;
    const auto* obj = inv.as_object();
    if (obj == nullptr) return out;
    if (limit > 0) out.reserve(std::min(static_cast<size_t>(limit), obj->size()));
    for (const auto& [key, value] : *obj) {
        if (!key.starts_with("Inv") || key.size() < 4 || key.size() > 13 || key[3] == '0') continue;
        int j = 0;
        auto [end, ec] = std::from_chars(key.data() + 3, key.data() + key.size(), j);
        if (ec != std::errc() || end != key.data() + key.size()) continue;
        if (j >= 1 && j <= limit) out.push_back({j, &value});
    }
    std::sort(out.begin(), out.end(), [](const item_entry& a, const item_entry& b) { return a.j < b.j; });
    return out;
}

double to_number(const plat::Value& v) {
    if (auto n = v.as_number()) return std::isnan(*n) ? 0.0 : *n;
    if (const auto* t = v.as_text()) return parse_number(*t).value_or(0.0);
    if (auto b = v.as_bool()) return *b ? 1.0 : 0.0;
    return 0.0;
}

int to_int(const plat::Value& v) {
    if (auto n = v.as_number()) return trunc_int(*n);
    if (const auto* t = v.as_text()) {
        auto n = parse_number(*t);
        return n ? trunc_int(*n) : 0;
    }
    if (auto b = v.as_bool()) return *b ? 1 : 0;
    return 0;
}

std::optional<int> to_int_if_number(const plat::Value& v) {
    if (v.is_none()) return 0;
    if (const auto* t = v.as_text()) {
        auto n = parse_number(*t);
        if (!n) return std::nullopt;
        return trunc_int(*n);
    }
    if (auto n = v.as_number()) {
        if (std::isnan(*n)) return std::nullopt;
        return trunc_int(*n);
    }
    if (auto b = v.as_bool()) return *b ? 1 : 0;
    return std::nullopt;  // a list or an object
}

std::string shown(const plat::Value& v) {
    if (const auto* t = v.as_text()) return "'" + t->substr(0, 16) + (t->size() > 16 ? "...'" : "'");
    if (v.is_number() || v.is_bool()) return to_text(v);
    return std::string("a ") + plat::kind_name(v.kind());
}

bool to_bool(const plat::Value& v) {
    if (auto b = v.as_bool()) return *b;
    return to_int(v) != 0;
}

std::string to_text(const plat::Value& v) {
    if (const auto* t = v.as_text()) return *t;
    if (auto n = v.as_number()) return number_text(*n);
    if (auto b = v.as_bool()) return *b ? "1" : "0";
    return "";
}

// Every load and save asks for the three slots' keys many times, so they are written out.
std::string string_key(int slot) {
    static constexpr std::string_view kKeys[] = {"timePlayed1", "timePlayed2", "timePlayed3"};
    return slot >= 1 && slot <= 3 ? std::string(kKeys[slot - 1]) : numbered("timePlayed", slot);
}
std::string object_key(int slot) {
    static constexpr std::string_view kKeys[] = {"p1", "p2", "p3"};
    return slot >= 1 && slot <= 3 ? std::string(kKeys[slot - 1]) : numbered("p", slot);
}
std::string string_backup_key(int slot) { return numbered("timePlayed", slot, "_backup"); }
std::string object_backup_key(int slot) { return numbered("p", slot, "_backup"); }

namespace {

// The slot string of a slot object, field by field into `w`.
void write_into(Writer& w, const plat::Value& object) {
    if (!object.is_object()) w.note("no slot object to write");
    const slot_entry o = slot_entries(object);

    w.text_field(*o.name);
    // No badges, 0 and an empty text are all written as 0.
    const plat::Value& badges = *o.badges;
    const auto* badge_text = badges.as_text();
    if (badge_text && !badge_text->empty()) {
        w.field(*badge_text);
    } else if (badges.is_bool() || (badges.is_number() && *badges.as_number() != 0)) {
        w.text_field(badges);
    } else {
        w.field("0");
    }
    w.value_or_zero(*o.money, "money");
    w.value_or_zero(*o.unlocked, "unlocked");
    w.value_or_zero(*o.levelAttempted, "levelAttempted");
    w.value_or_zero(*o.ver, "ver");

    const int n = to_int(*o.hmp);
    const std::vector<creature_entry> creatures = creature_entries(object, n);
    if (static_cast<int>(creatures.size()) < n)
        w.note("creature count " + std::to_string(n) + ", only " + std::to_string(creatures.size()) + " present");
    w.field(decimal(creatures.size()));
    for (const creature_entry& c : creatures) {
        const whose who{"creature ", c.k};
        w.value_or_zero(*c.id, who, "id");
        w.value_or_zero(*c.num, who, "species");
        w.value_or_zero(*c.lvl, who, "level");
        w.value_or_zero(*c.exp, who, "experience");
        const int m = to_int(*c.numMoves);
        const int kept = std::clamp(m, 0, kMaxMoves);
        if (kept != m) w.note(who.name() + " move count " + std::to_string(m) + " written as " + std::to_string(kept));
        w.field(decimal(kept));
        w.field(to_bool(*c.shiny) ? "1" : "0");
        for (int slot_m = 0; slot_m < kept; ++slot_m) w.value_or_zero(*c.moves[slot_m], who, "move");
        w.value_or_zero(*c.moveSel, who, "selected move");
    }

    const int items = to_int(*o.numInv);
    const plat::Value& inv = *o.Inv;
    const std::vector<item_entry> held = item_entries(inv, items);
    if (static_cast<int>(held.size()) < items)
        w.note("item count " + std::to_string(items) + ", only " + std::to_string(held.size()) + " present");
    w.field(decimal(held.size()));
    for (const item_entry& e : held) w.value_or_zero(*e.value, {"item ", e.j}, "id");

    w.field(decimal(to_int(*o.CLevelCompleted)));
    const plat::Value& flags = *o.CLevel1CodeUsed;
    if (const auto* t = flags.as_text()) {
        w.field(t->empty() ? std::string_view("0") : std::string_view(*t));
    } else {
        const std::string text = to_text(flags);
        w.field(text.empty() ? "0" : text);
    }
}

read_result read_text(std::string_view text, int slot, bool keep_written) {
    read_result result;
    if (text.empty()) return result;

    // Only a repair or a quiet reading logs, so the slot's name is made then.
    auto where = [slot] { return slot_name(slot) + ": "; };
    bool shortened = false;
    // The line is made only when the log is wanted: damaged strings are no rare input.
    auto repair = [&](auto&& line) {
        shortened = true;
        if (plat::log_wanted()) plat::log(where() + line());
    };

    // The fields are taken in string order, with the debug lines in that order; the object
    // is built afterwards in key order, so that every key goes in at the end of the map.
    Fields f(text);
    const std::optional<std::string_view> name = f.next();
    const std::optional<std::string_view> badges = f.next();
    const std::optional<std::string_view> money = f.next();
    const std::optional<std::string_view> unlocked = f.next();
    const std::optional<std::string_view> levelAttempted = f.next();
    const std::optional<std::string_view> ver = f.next();

    // A count that is no number reads as 0; the string is not written back the same then.
    // `k` names the creature whose count it is (0: none).
    auto count = [&](std::optional<std::string_view> field, std::string_view what, int k) {
        if (field && !parse_number(*field)) {
            repair([&] {
                const std::string whose = k == 0 ? std::string() : "creature " + std::to_string(k) + " ";
                return whose + std::string(what) + " '" + std::string(field->substr(0, 16)) +
                       "' is no number; read as 0";
            });
        }
        return count_of(field);
    };
    int n = count(f.next(), "creature count", 0);
    if (n < 0) {
        repair([&] { return "creature count " + std::to_string(n) + " read as 0"; });
        n = 0;
    }
    struct creature_fields {
        std::optional<std::string_view> id, num, lvl, exp, moveSel;
        std::string_view moves[kMaxMoves];
        int numMoves = 0;
        std::optional<bool> shiny;
    };
    std::vector<creature_fields> creatures;
    // Each creature starts with at least its id, so the fields left bound the loop.
    if (n > 0) creatures.reserve(std::min(static_cast<size_t>(n), f.remaining()));
    for (int k = 1; k <= n && f.remaining() > 0; ++k) {
        creature_fields& c = creatures.emplace_back();
        const size_t before = f.remaining();
        c.id = f.next();
        c.num = f.next();
        c.lvl = f.next();
        c.exp = f.next();
        const int m = count(f.next(), "move count", k);
        const auto shiny = f.next();
        if (shiny) {
            const int s = count_of(shiny);
            if (s == 0 || s == 1) {
                c.shiny = s == 1;
            } else {
                plat::log(where() + "creature " + std::to_string(k) + " shiny field '" +
                          std::string(shiny->substr(0, 16)) + "' read as not shiny");
            }
        }
        // The writer put M move fields here, so M fields are taken to keep the rest in
        // line; only the first four are kept.
        const int wanted = std::max(m, 0);
        int taken = 0;
        while (taken < wanted && f.remaining() > 0) {
            auto move = f.next();
            ++taken;
            if (taken <= kMaxMoves) c.moves[taken - 1] = *move;
        }
        if (m < 0)
            repair([&] { return "creature " + std::to_string(k) + " move count " + std::to_string(m) + " read as 0"; });
        if (taken > kMaxMoves)
            repair([&] {
                return "creature " + std::to_string(k) + " had " + std::to_string(taken) + " moves, the first 4 kept";
            });
        c.numMoves = std::min(taken, kMaxMoves);
        c.moveSel = f.next();
        if (!c.moveSel || taken < wanted)
            repair([&] {
                return "creature " + std::to_string(k) + " cut short after " + std::to_string(before - f.remaining()) +
                       " fields";
            });
    }
    const int found = static_cast<int>(creatures.size());
    if (found < n)
        repair([&] { return "creature count " + std::to_string(n) + ", only " + std::to_string(found) + " present"; });

    int items = count(f.next(), "item count", 0);
    if (items < 0) {
        repair([&] { return "item count " + std::to_string(items) + " read as 0"; });
        items = 0;
    }
    std::vector<std::string_view> inv_fields;
    if (items > 0) inv_fields.reserve(std::min(static_cast<size_t>(items), f.remaining()));
    while (static_cast<int>(inv_fields.size()) < items && f.remaining() > 0) inv_fields.push_back(*f.next());
    const int held = static_cast<int>(inv_fields.size());
    if (held < items)
        repair([&] { return "item count " + std::to_string(items) + ", only " + std::to_string(held) + " present"; });

    const bool had_tail = f.remaining() > 0;
    std::optional<std::string_view> completed;
    std::optional<std::string_view> flags;
    if (had_tail) {
        completed = f.next();
        flags = f.next();
    }
    result.cut_short = shortened;
    if (f.remaining() > 0)
        repair([&] { return std::to_string(f.remaining()) + " fields after the flag string dropped"; });

    // Eleven slot-wide keys at most, and eleven for each creature: the object's room is
    // taken once.
    plat::Value::Object obj;
    obj.reserve(11 + 11 * creatures.size());
    auto put = [&obj](std::string_view key, plat::Value v) { obj.emplace_hint(obj.end(), key, std::move(v)); };
    auto put_text = [&put](std::string_view key, std::optional<std::string_view> field) {
        if (field) put(key, plat::Value(*field));
    };
    put("CLevel1CodeUsed", plat::Value(had_tail ? flags.value_or("0") : std::string_view("0")));
    if (had_tail) {
        put_text("CLevelCompleted", completed);
    } else {
        put("CLevelCompleted", plat::Value(0));
    }
    if (held != 0) {
        plat::Value::Object inv;
        inv.reserve(static_cast<size_t>(held));
        in_item_key_order(held, [&](int j) { inv.emplace_hint(inv.end(), inv_key(j), plat::Value(inv_fields[j - 1])); });
        put("Inv", plat::Value(std::move(inv)));
    }
    put_text("badges", badges);
    put("hmp", plat::Value(found));
    put_text("levelAttempted", levelAttempted);
    put_text("money", money);
    put_text("name", name);
    put("numInv", plat::Value(held));
    put_text("unlocked", unlocked);
    put_text("ver", ver);
    in_creature_key_order(found, [&](int k) {
        const creature_fields& c = creatures[k - 1];
        std::string key = zv_key(k, "_");
        const size_t stem = key.size();
        auto field = [&](std::string_view part) -> const std::string& {
            key.resize(stem);
            key += part;
            return key;
        };
        put_text(field("exp"), c.exp);
        put_text(field("id"), c.id);
        put_text(field("lvl"), c.lvl);
        for (int m = 0; m < c.numMoves; ++m) {
            const char move_field[] = {'m', static_cast<char>('1' + m), '\0'};
            put(field(move_field), plat::Value(c.moves[m]));
        }
        put_text(field("moveSel"), c.moveSel);
        put_text(field("num"), c.num);
        put(field("numMoves"), plat::Value(c.numMoves));
        if (c.shiny) put(field("shiny"), plat::Value(*c.shiny));
    });

    result.object = plat::Value(std::move(obj));
    if (shortened) {
        result.faithful = false;
    } else {
        // Written back without the optional tail's two fields, the string gains "|0|0".
        if (keep_written) {
            result.written = write(result.object, slot, true).text;
            const std::string_view back = result.written;
            result.faithful = back == text || (!had_tail && back.size() == text.size() + Writer::kWrittenTail.size() &&
                                               back.starts_with(text) && back.ends_with(Writer::kWrittenTail));
        } else {
            Writer w(slot, true);
            w.match(text, !had_tail);
            write_into(w, result.object);
            result.faithful = w.matched();
        }
        if (!result.faithful) plat::log(where() + "string does not come back the same when written");
    }
    return result;
}

}  // namespace

read_result read(std::string_view text, int slot) { return read_text(text, slot, true); }
read_result read_object(std::string_view text, int slot) { return read_text(text, slot, false); }

write_result write(const plat::Value& object, int slot, bool quiet) {
    Writer w(slot, quiet);
    // Room for a few characters a key, so the string mostly grows in place.
    if (const auto* obj = object.as_object()) w.reserve(8 * (obj->size() + 4));
    write_into(w, object);
    return w.finish();
}

}  // namespace slot_string
