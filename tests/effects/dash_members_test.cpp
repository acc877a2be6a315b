// Every dash on the real pack in strict mode: its speed, the copy's look, the clips it makes
// and where they hang, its blows and hit sounds, the attacker's sprite during and after.
#include <set>

#include "dash_fixture.h"
#include "effects/blow_dashes.h"
#include "effects/fang_dashes.h"
#include "effects/overlay_dashes.h"

namespace effects_test {
namespace {

// Says under which object a row's later clip must hang. With `none` both places are expected to
// stay empty.
enum where { none, copy, target };

// One expected dash per row. The defaults carry meaning: a row that stops after `carried` expects
// no later clip, no tint, a fully opaque copy and a single blow.
struct member {
  const char* name;
  std::function<std::shared_ptr<effects_dash>(DashField&)> make;
  // Also picks the path of the test: a speed of 30 means the copy appears late, in the fourth
  // frame.
  int speed;
  std::vector<std::string> carried;  // by the copy from the start
  const char* clip = nullptr;        // made later: the blows, an overlay, the end's clip
  where hangs = none;
  uint32_t tint = 0;
  // Zero means untinted; the test then expects the copy's colour to be that of a plain clip.
  double amount = 0;
  double alpha = 1;
  // Doubles as the expected loss of life, because mk and mk4 build every dash with damage 1.
  int blows = 1;
};

// GoogleTest finds this by argument lookup and prints the dash's name for a failing row instead of
// its raw bytes.
void PrintTo(const member& m, std::ostream* os) { *os << m.name; }

class Members : public DashField, public testing::WithParamInterface<member> {};

template <class E>
std::shared_ptr<effects_dash> mk(DashField& f) {
  // The downcast is unchecked and holds only because the test hands its own Members fixture to the
  // row's function.
  return static_cast<Members&>(f).dash<E>();
}
template <class E>
std::shared_ptr<effects_dash> mk4(DashField& f) {
  // For dashes that take one more constructor argument: 5 follows the target, the attacker and the
  // damage of 1.
  return static_cast<Members&>(f).dash<E>(1, 5);
}

// Looks at direct children only and returns a set, so several clips of one asset count once.
// `skip` leaves out a creature's own body clip.
std::set<std::string> names_Under(const plat::DisplayObject& o, const plat::DisplayObject* skip) {
  std::set<std::string> out;
  for (const auto& c : o.children()) {
    if (c.get() == skip) continue;
    if (auto* clip = dynamic_cast<plat::Clip*>(c.get())) out.insert(clip->asset_name());
  }
  return out;
}

TEST_P(Members, RunsItsRowToItsEnd) {
  const member& m = GetParam();
  // The target stands at its default (300, 200), so the dash has 30 units to cover.
  stage_Up(330, 200);
  auto d = m.make(*this);
  EXPECT_EQ(d->particleSpeed, m.speed);
  EXPECT_EQ(d->row().name, std::string(m.name));
  // For these rows three frames must pass with no copy and the attacker still opaque; the fourth
  // frame makes the copy and fades the attacker.
  const bool quick = m.speed == 30;
  if (quick) {
    EXPECT_EQ(d->gfx, nullptr) << "nothing shows at creation";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(d->gfx, nullptr);
    EXPECT_EQ(attacker_->gfx->alpha, 1);
    frame();
  }
  // Fatal, since everything below reads through the copy.
  ASSERT_NE(d->gfx, nullptr);
  EXPECT_EQ(attacker_->gfx->alpha, 0.2);
  // The expected colour comes from tinting a blank clip with the row's values, so the table holds
  // a colour and an amount instead of multipliers and offsets.
  plat::Clip look;
  if (m.amount > 0) look.tint(m.tint, m.amount);
  const auto& c = d->gfx->color;
  EXPECT_TRUE(c.r_mul == look.color.r_mul && c.g_off == look.color.g_off && c.b_off == look.color.b_off &&
              c.r_off == look.color.r_off)
      << "the copy's tint";
  EXPECT_EQ(d->gfx->alpha, m.alpha);
  EXPECT_TRUE(target_->gfx->color.is_identity()) << "only the copy is tinted";
  EXPECT_TRUE(attacker_->gfx->color.is_identity());
  std::set<std::string> carried(m.carried.begin(), m.carried.end());
  EXPECT_EQ(names_Under(*d->gfx, nullptr), carried);

  std::set<std::string> onCopy, onTarget;
  // Keeps the copy alive past the end of the dash, so that its lost parent can still be checked.
  plat::ClipPtr copyClip = d->gfx;
  int n = 0;
  // The bound stops a dash that never ends from hanging the test; the assertion after the loop
  // then reports it.
  while (listed(d.get()) && n++ < 100) {
    frame();
    // Names are gathered over all frames because a clip may be gone again before the dash ends.
    // Sampling comes before the check of the list, so a clip made in the last frame is seen too.
    for (auto& s : names_Under(*copyClip, nullptr)) onCopy.insert(s);
    for (auto& s : names_Under(*target_, target_->gfx.get())) onTarget.insert(s);
    // The last frame gives the attacker its opacity back, so the faded value is only expected
    // while the dash is still listed.
    if (listed(d.get())) {
      EXPECT_EQ(attacker_->gfx->alpha, 0.2);
    }
  }
  ASSERT_FALSE(listed(d.get()));
  // Removes what is not particular to the row, namely the copy itself, the hit clip and the damage
  // text, so that only the row's own clip remains.
  onTarget.erase(copyClip->asset_name());
  onTarget.erase("gfx_hit");
  onTarget.erase("do_damageText");
  // The statuses that molzirk and ferduli lay without a roll show their own clips.
  onTarget.erase("hit_Decrease_Speed");
  onTarget.erase("confused");
  for (auto& s : m.carried) onCopy.erase(s);
  // The empty string only avoids building a string from a null pointer; `one` is compared just
  // where `hangs` names a place.
  std::set<std::string> none_, one = {m.clip ? m.clip : ""};
  // Both places are checked for every row: "do_zivist" must show up under the copy and must not
  // show up under the target.
  EXPECT_EQ(onCopy, m.hangs == copy ? one : none_);
  EXPECT_EQ(onTarget, m.hangs == target ? one : none_);
  EXPECT_EQ(copyClip->parent(), nullptr);
  EXPECT_EQ(damage_Taken(), m.blows);
  EXPECT_EQ(hit_Sounds(), 1) << "one blow with sound, the others silent";
  EXPECT_EQ(attacker_->gfx->alpha, 1);
  EXPECT_EQ(attacker_->gfx->x, 0);
  EXPECT_EQ(d->host(), nullptr);
  frame();
  EXPECT_EQ(damage_Taken(), m.blows) << "an ended dash strikes no more";
}

// Each name must equal the name in the dash's own row, which the test compares, and must begin
// with "effects_hit" for the test names cut from it below.
const member kMembers[] = {
    {"effects_hit_tackle", mk<effects_hit_tackle>, 15, {}},
    {"effects_hit_sputizov", mk<effects_hit_sputizov>, 20, {}, nullptr, none, 0xFFCC00, 0.9},
    {"effects_hit_daverk", mk<effects_hit_daverk>, 20, {}, nullptr, none, 0xFFFFFF, 0.5},
    {"effects_hit_pursuit", mk<effects_hit_pursuit>, 20, {}, nullptr, none, 0x6600FF, 0.9},
    {"effects_hit_gurdim", mk<effects_hit_gurdim>, 15, {}, "do_gurdim", target, 0xFFFFFF, 0.9},
    {"effects_hit_shombal", mk<effects_hit_shombal>, 20, {}, nullptr, none, 0xFF6600, 0.9},
    {"effects_hit_reversal", mk<effects_hit_reversal>, 20, {}, nullptr, none, 0x780808, 0.7},
    {"effects_hit_astonish", mk<effects_hit_astonish>, 15, {"do_Astonish_Repeat"}},
    {"effects_hit_dinkarn", mk<effects_hit_dinkarn>, 20, {}, nullptr, none, 0xFF3300, 0.7},
    {"effects_hit_grirnel", mk<effects_hit_grirnel>, 20, {}, nullptr, none, 0x6600FF, 0.5},
    {"effects_hit_donvos", mk4<effects_hit_donvos>, 20, {}, nullptr, none, 0xFF00FF, 0.9},
    {"effects_hit_spobas", mk<effects_hit_spobas>, 20, {}, nullptr, none, 0, 0, 0.5},
    {"effects_hit_nelzasez", mk<effects_hit_nelzasez>, 12, {}, nullptr, none, 0xFFFFFF, 0.9},
    {"effects_hit_thrash", mk<effects_hit_thrash>, 15, {}, "hit_thrash", target},
    {"effects_hit_tisolk", mk<effects_hit_tisolk>, 10, {}},
    {"effects_hit_dilmend", mk4<effects_hit_dilmend>, 15, {"do_dilmend"}, nullptr, none, 0xFF6600, 0.5},
    {"effects_hit_lelkur", mk<effects_hit_lelkur>, 15, {"lelkur"}},
    {"effects_hit_selmis", mk<effects_hit_selmis>, 30, {}},
    {"effects_hit_sonkere", mk<effects_hit_sonkere>, 30, {}, nullptr, none, 0xFFFFFF, 0.7},
    {"effects_hit_wandivez", mk<effects_hit_wandivez>, 15, {"fangs_bug"}},
    {"effects_hit_megern", mk4<effects_hit_megern>, 15, {"fangs_fire"}},
    {"effects_hit_crunch", mk<effects_hit_crunch>, 15, {"fangs_crunch"}},
    {"effects_hit_wundas", mk<effects_hit_wundas>, 15, {"fangs_wundas"}},
    {"effects_hit_dirzer", mk<effects_hit_dirzer>, 15, {"fangs_ice"}},
    {"effects_hit_zidosh", mk4<effects_hit_zidosh>, 15, {"fangs_poison"}},
    {"effects_hit_bite", mk<effects_hit_bite>, 15, {"fangs_bite"}},
    {"effects_hit_molzirk", mk<effects_hit_molzirk>, 15, {"molzirk_hit"}},
    {"effects_hit_glostel", mk<effects_hit_glostel>, 15, {"fangs_glostel"}},
    // The fixture's draws all give 100: two blows.
    {"effects_hit_terveth", mk<effects_hit_terveth>, 15, {}, "hit_terveth", target, 0, 0, 1, 2},
    {"effects_hit_hedelk", mk<effects_hit_hedelk>, 15, {}, "hit_hedelk", target, 0, 0, 1, 2},
    {"effects_hit_slenvok", mk<effects_hit_slenvok>, 15, {}, "hit_slenvok", target, 0, 0, 1, 2},
    {"effects_hit_zivist", mk<effects_hit_zivist>, 15, {}, "do_zivist", copy},
    {"effects_hit_assurance", mk<effects_hit_assurance>, 15, {}, "do_assurance", copy},
    {"effects_hit_zerzokix", mk<effects_hit_zerzokix>, 15, {}, "do_zerzokix", copy},
    {"effects_hit_thelvor", mk<effects_hit_thelvor>, 15, {}, "do_thelvor", copy},
    {"effects_hit_zolazus", mk<effects_hit_zolazus>, 15, {}, "hit_zolazus", target},
    {"effects_hit_ferduli", mk4<effects_hit_ferduli>, 15, {}, "hit_ferduli", target},
    {"effects_hit_scratch", mk<effects_hit_scratch>, 15, {}, "gfx_hit_scratch", target},
    {"effects_hit_slash", mk<effects_hit_slash>, 15, {}, "gfx_hit_scratch", target, 0xFFFFFF, 0.9},
    {"effects_hit_grorumux", mk<effects_hit_grorumux>, 15, {}, "hit_grorumux", target},
    {"effects_hit_grelzend", mk<effects_hit_grelzend>, 15, {}, "hit_grelzend", target},
    {"effects_hit_lick", mk<effects_hit_lick>, 15, {}, "hit_lick", target},
    {"effects_hit_vezolev", mk<effects_hit_vezolev>, 15, {}, "hit_vezolev", target},
    {"effects_hit_sornel", mk<effects_hit_sornel>, 15, {}, "hit_Sornel", target},
    {"effects_hit_zistesar", mk<effects_hit_zistesar>, 15, {}, "hit_zistesar", target},
    {"effects_hit_gelkesav", mk<effects_hit_gelkesav>, 15, {}, "hit_gelkesav", target},
};

// Skips the 11 characters of "effects_hit", so "effects_hit_tackle" becomes "_tackle". GoogleTest
// needs these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllDashes, Members, testing::ValuesIn(kMembers),
                         [](const testing::TestParamInfo<member>& i) { return std::string(i.param.name + 11); });

// A lookup by the scratch class returns the slash object itself, while an unrelated dash class
// finds nothing, so code asking for a scratch must expect a slash as well.
TEST_F(DashField, ASlashIsFoundAsAScratch) {
  stage_Up(330, 200);
  auto slash = dash<effects_hit_slash>();
  EXPECT_EQ(target_->check_Effects<effects_hit_scratch>(), slash);
  EXPECT_EQ(target_->check_Effects<effects_hit_tackle>(), nullptr);
}

TEST_F(DashField, AttackTypeLeftUnsetReachesTheHitAsNaN) {
  stage_Up(300, 200);
  // Built by hand because the fixture's dash() would copy its attackType_ of 1 into the effect.
  // The attacker stands on the target, so a single frame is enough for the blow of 3.
  auto d = make_effect<effects_hit_tackle>(target_, std::static_pointer_cast<zorv>(attacker_), 3);
  EXPECT_TRUE(std::isnan(d->attackType));
  target_->add_Effect(d);
  frame();
  EXPECT_EQ(damage_Taken(), 3);
  EXPECT_EQ(sound_->calls_of(plat::SoundCall::Kind::play).size(), 0u) << "no hit sound for an unset effectiveness";
}

}  // namespace
}  // namespace effects_test
