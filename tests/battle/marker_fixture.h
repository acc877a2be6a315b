#pragma once
// What the status and marker tests share: species records, a sound recorder for the stat
// cues, and a snapshot of everything a status or marker may change on a creature and its
// record, so that "the end undid it" is one comparison.
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle_fixture.h"
#include "data/finder_Name_Cost.h"
#include "platform/sound.h"

namespace battle_test {

struct Snapshot {
  // the record
  std::string name;
  int num, baseHP, attack, defence, spAttack, spDefence, speedStat;
  std::vector<int> types;
  double modAttack, modDefence, modSpAttack, modSpDefence, modSpeed, crit;
  int move1, move2, move3, move4, numMoves, moveSelected;
  bool transformed;
  // the creature
  double speed, xSpeed, ySpeed;
  bool disabled;
  std::string dir;
  double gfxX, gfxY, scaleX, scaleY, alpha;
  bool tinted;
  size_t children;

  bool operator==(const Snapshot&) const = default;

  static Snapshot of(const zorv& z) {
    const profile_zorv& r = *z.myProfile;
    return {r.name, r.num, r.base_HP, r.base_Attack, r.base_Defense, r.base_Special_Attack,
            r.base_Special_Defense, r.speed, r.types, r.mod_Attack, r.mod_Defense, r.mod_Special_Attack,
            r.mod_Special_Defense, r.mod_Speed, r.crit_Chance, r.move1, r.move2, r.move3, r.move4,
            r.numMoves, r.moveSelected, r.transformed, z.speed, z.xSpeed, z.ySpeed, z.disabled, z.dir,
            z.gfx->x, z.gfx->y, z.gfx->scale_x, z.gfx->scale_y, z.gfx->alpha, !z.gfx->color.is_identity(),
            z.num_children()};
  }
};

inline void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << s.name << " #" << s.num << " types";
  for (int t : s.types) *os << ' ' << t;
  *os << " mods " << s.modAttack << '/' << s.modDefence << '/' << s.modSpAttack << '/' << s.modSpDefence << '/'
      << s.modSpeed << " crit " << s.crit << " moves " << s.move1 << ',' << s.move2 << ',' << s.move3 << ','
      << s.move4 << " sel " << s.moveSelected << (s.transformed ? " transformed" : "") << " speed " << s.speed
      << (s.disabled ? " disabled" : "") << " gfx " << s.gfxX << ',' << s.gfxY << " scale " << s.scaleX << ','
      << s.scaleY << " alpha " << s.alpha << (s.tinted ? " tinted" : "") << " children " << s.children;
}

// Move names by id for the records' slots; a move without a class is a plain move by name.
inline constexpr std::array<std::string_view, 9> kMoveNames = {"",     "Alpha", "Beta", "Gamma", "Delta",
                                                               "Omen", "Pike",  "Quay", "Rune"};

class Markers : public Field {
 protected:
  void SetUp() override {
    Field::SetUp();
    move_registry::set_Catalogue(kMoveNames);
    for (int id = 1; id < static_cast<int>(kMoveNames.size()); ++id)
      move_registry::add(id, [id](const std::shared_ptr<zorv>& user) -> std::shared_ptr<attack> {
        auto move = make_attack<attack_physical>(user);
        move->myName = std::string(kMoveNames[static_cast<size_t>(id)]);
        return move;
      });
    plat::set_sound(sound_);
  }

  // A record of a real species (so reloading its species data changes nothing), level 10,
  // moves `first` to `first` + 3 with the first selected.
  static std::shared_ptr<profile_zorv> species(int num, int first = 1) {
    auto r = std::make_shared<profile_zorv>();
    r->num = num;
    r->level = 10;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = first;
    r->move2 = first + 1;
    r->move3 = first + 2;
    r->move4 = first + 3;
    r->numMoves = 4;
    r->moveSelected = 1;
    return r;
  }

  // A walker that survives any tick the tests deal.
  std::shared_ptr<zorv> walker(std::shared_ptr<profile_zorv> rec, double x = 0, double y = 0) {
    auto z = creature(std::move(rec), x, y);
    z->life = z->totalLife = 100000;
    z->set_Direction("right");
    return z;
  }

  template <class E, class... A>
  std::shared_ptr<E> lay(const std::shared_ptr<zorv>& host, A&&... args) {
    auto e = make_effect<E>(std::forward<A>(args)...);
    host->add_Effect(e);
    return e;
  }

  static bool listed(const zorv& z, const std::shared_ptr<effects>& e) {
    for (const auto& x : z.effect_List)
      if (x == e) return true;
    return false;
  }

  // Frames until the effect leaves its host's list; -1 when it is still there after `cap`.
  static int frames_Until_Gone(zorv& z, const std::shared_ptr<effects>& e, int cap = 2000) {
    for (int f = 1; f <= cap; ++f) {
      z.run_Effects(false);
      if (!listed(z, e)) return f;
    }
    return -1;
  }

  std::vector<std::string> cues() {
    std::vector<std::string> names;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::play))
      if (c.name.find("_Stat_Sound") != std::string::npos) names.push_back(c.name);
    return names;
  }

  std::shared_ptr<plat::RecordingSound> sound_ = std::make_shared<plat::RecordingSound>();
};

}  // namespace battle_test
