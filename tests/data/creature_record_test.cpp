// Values from the creature record's own rules (the cube curve, the defaults, the level cap).
// Species 2's stats are the implementer's, so evolution is checked against its filled row.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/finder_Exp.h"
#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "data/profile_zorv.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

namespace {

using N = finder_Name_Cost;

// Builds a DINORK record for the tests below. The number is set before getNameAndCost, which picks
// the species row by it, and level and experience come after the fill so that it cannot overwrite
// them.
profile_zorv record_at(int level, int experience) {
    profile_zorv r;
    r.num = N::DINORK;
    N::getNameAndCost(r);
    r.level = level;
    r.experience = experience;
    return r;
}

TEST(ExperienceCurve, IsTheExactCube) {
    struct Case {
        int level;
        int expected;
    };
    // 4, 5, 25 and 40 are levels where a real power can come out a hair short.
    const Case cases[] = {{0, 0}, {1, 1}, {4, 64}, {5, 125}, {6, 216}, {25, 15625}, {39, 59319}, {40, 64000},
                          {100, 1000000}};
    for (const Case& c : cases) EXPECT_EQ(finder_Exp::get_Exp_To_Level(c.level), c.expected) << "level " << c.level;
    // Goes well past the level cap. At 200 the cube is 8,000,000, so the plain int product used as
    // the reference cannot overflow.
    for (int level = 1; level <= 200; ++level)
        ASSERT_EQ(finder_Exp::get_Exp_To_Level(level), level * level * level) << "level " << level;
}

// The cube of 2,000,000,000 is 8e27, too large even for 64 bits, so a wider integer type alone
// would not do. The result has to be held at the int limits, with the sign kept.
TEST(ExperienceCurve, SaturatesForLevelsFromDamagedSaves) {
    EXPECT_EQ(finder_Exp::get_Exp_To_Level(2000000000), std::numeric_limits<int>::max());
    EXPECT_EQ(finder_Exp::get_Exp_To_Level(-2000000000), std::numeric_limits<int>::min());
}

// The bar is experience divided by the cube of the level, held at 1. Readiness also needs the
// level to be below MAX_LEVEL, so a full bar alone does not mean that a level is due. At level 5
// the mark is 125: 124 gives 0.992 and not ready, 125 gives 1 and ready.
TEST(CreatureRecord, ExperienceBarAndReadiness) {
    struct Case {
        int level;
        int experience;
        double scale;
        bool ready;
    };
    const Case cases[] = {
        {5, 124, 124.0 / 125.0, false},
        {5, 125, 1.0, true},
        {5, 300, 1.0, true},  // overflow above the mark still reads full
        {5, 0, 0.0, false},
        {39, 59318, 59318.0 / 59319.0, false},
        {39, 59319, 1.0, true},
        {MAX_LEVEL, 0, 0.0, false},
        {MAX_LEVEL, 64000, 1.0, false},  // the cap wins over a full bar
        {MAX_LEVEL, 1000000, 1.0, false},
        {45, 1000000, 1.0, false},  // wave scripts may hand out levels above the cap
        {0, 0, 0.0, false},         // needs nothing: an empty bar, not a division by zero
        {0, 50, 0.0, false},
    };
    for (const Case& c : cases) {
        const profile_zorv r = record_at(c.level, c.experience);
        EXPECT_DOUBLE_EQ(r.get_Exp_Scale(), c.scale) << "level " << c.level << ", experience " << c.experience;
        EXPECT_EQ(r.ready_To_Level(), c.ready) << "level " << c.level << ", experience " << c.experience;
    }
}

// Nothing is assigned before the checks, so a field without an initialiser would show here. The
// multipliers start at 1, which changes nothing, and crit_Chance starts at the same 6 that
// reset_Mod restores.
TEST(CreatureRecord, FreshRecordHasTheDefaults) {
    const profile_zorv r;
    EXPECT_TRUE(r.name.empty());
    EXPECT_EQ(r.num, 0);
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(r.moveSelected, 0);
    EXPECT_EQ(r.mod_Attack, 1.0);
    EXPECT_EQ(r.mod_Speed, 1.0);
    EXPECT_EQ(r.crit_Chance, 6.0);
    EXPECT_TRUE(r.types.empty());
    EXPECT_TRUE(r.canCapture);
    EXPECT_TRUE(r.runAway);
    EXPECT_FALSE(r.shiny);
    EXPECT_FALSE(r.freeRoam);
    EXPECT_FALSE(r.transformed);
    EXPECT_FALSE(r.exploded);
}

// Swaps the global sound device for a recorder, so tests can read which cues were played and how.
// The device and the volume setting outlive a test, so both are put back afterwards.
class LevelUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder_ = std::make_shared<plat::RecordingSound>();
        recorder_->set_length("levelUpSound", 800);
        plat::set_sound(recorder_);
    }
    void TearDown() override {
        // A test here changes this global. Without the reset, later tests in the same program
        // would run with its last value.
        audio_control::SOUND_FX_VOL_SETTING = 1;
        // Installs a fresh recorder, so that sounds played after this test do not end up in its
        // recorder.
        plat::set_sound(std::make_shared<plat::RecordingSound>());
    }

    std::shared_ptr<plat::RecordingSound> recorder_;
};

TEST_F(LevelUpTest, DropsTheSurplusAndPlaysTheCueOnce) {
    struct Case {
        int level;
        int experience;
        int level_after;
    };
    const Case cases[] = {
        {6, 500, 7},               // 284 above the 216 needed are lost
        {39, 59319, MAX_LEVEL},    // reaches the cap
        {MAX_LEVEL, 10, 41},       // no cap check of its own: callers test ready_To_Level
    };
    for (const Case& c : cases) {
        // One recorder serves all the cases, so earlier plays are dropped to keep the count at one
        // per level-up.
        recorder_->clear_calls();
        profile_zorv r = record_at(c.level, c.experience);
        r.level_Up();
        EXPECT_EQ(r.level, c.level_after);
        // Experience restarts at 0 and the remainder is not carried over, so one call gains one
        // level however much had been collected.
        EXPECT_EQ(r.experience, 0);
        const auto plays = recorder_->calls_of(plat::SoundCall::Kind::play);
        // An assertion, not an expectation, because the lines below index the first entry.
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].name, "levelUpSound");
        EXPECT_EQ(plays[0].start_ms, 0);
        EXPECT_EQ(plays[0].loops, 1);
    }
}

TEST_F(LevelUpTest, CueFollowsTheEffectsSetting) {
    // At 0 the cue is still played, at volume 0, and not skipped: one play is expected for both
    // settings.
    for (double setting : {0.0, 1.0}) {
        recorder_->clear_calls();
        audio_control::SOUND_FX_VOL_SETTING = setting;
        profile_zorv r = record_at(5, 125);
        r.level_Up();
        const auto plays = recorder_->calls_of(plat::SoundCall::Kind::play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].volume, setting);
    }
}

TEST_F(LevelUpTest, AtTheCapNoFurtherLevelIsReady) {
    profile_zorv r = record_at(39, 59319);
    ASSERT_TRUE(r.ready_To_Level());
    r.level_Up();
    EXPECT_EQ(r.level, MAX_LEVEL);
    // 64000 is the cube of 40, the mark a level 40 creature would have to reach. Neither meeting
    // nor passing it makes the creature ready at the cap.
    for (int experience : {0, 64000, 64001, 5000000}) {
        r.experience = experience;
        EXPECT_FALSE(r.ready_To_Level()) << experience;
    }
}

// The sound is only an effect of levelling: when it cannot be played, no play is recorded, yet the
// level still goes from 5 to 6.
TEST_F(LevelUpTest, MissingSoundStillLevelsUp) {
    recorder_->set_missing("levelUpSound");
    profile_zorv r = record_at(5, 125);
    r.level_Up();
    EXPECT_EQ(r.level, 6);
    EXPECT_TRUE(recorder_->calls_of(plat::SoundCall::Kind::play).empty());
}

// The new move takes the first slot that holds 0 and the count goes up by one. With four moves
// known, add_Attack returns false and overwrites nothing, so the caller has to deal with the
// refusal.
TEST(CreatureRecord, AddAttackFillsTheFirstEmptySlot) {
    struct Case {
        int moves[4];
        int num_moves;
        bool added;
        int after[4];
        int num_moves_after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, true, {77, 0, 0, 0}, 1},
        {{10, 20, 0, 0}, 2, true, {10, 20, 77, 0}, 3},
        {{10, 20, 30, 0}, 3, true, {10, 20, 30, 77}, 4},
        {{10, 20, 30, 40}, 4, false, {10, 20, 30, 40}, 4},  // full: unchanged
    };
    for (const Case& c : cases) {
        profile_zorv r = record_at(10, 0);
        // The moves are four separate fields, not an array, so the table's values are copied in
        // and compared one at a time.
        r.move1 = c.moves[0];
        r.move2 = c.moves[1];
        r.move3 = c.moves[2];
        r.move4 = c.moves[3];
        r.numMoves = c.num_moves;
        EXPECT_EQ(r.add_Attack(77), c.added) << "with " << c.num_moves << " moves";
        EXPECT_EQ(r.move1, c.after[0]);
        EXPECT_EQ(r.move2, c.after[1]);
        EXPECT_EQ(r.move3, c.after[2]);
        EXPECT_EQ(r.move4, c.after[3]);
        EXPECT_EQ(r.numMoves, c.num_moves_after);
    }
}

TEST(CreatureRecord, EvolveChangesOnlyTheSpeciesData) {
    profile_zorv r = record_at(16, 321);
    // These fields are given values that differ from a fresh record's, so evolve would be caught
    // if it rebuilt the record instead of changing it in place.
    r.id = 12;
    r.move1 = 5;
    r.move2 = 9;
    r.numMoves = 2;
    r.moveSelected = 2;
    r.shiny = true;
    r.mod_Attack = 2.0;
    r.crit_Chance = 12.0;
    r.canCapture = false;
    r.freeRoam = true;
    r.transformed = true;
    r.tnum = N::PUNEZOSK;  // the refill must ignore the copied form
    r.tmove1 = 44;
    r.exploded = true;
    r.types.push_back(N::FIRE);  // a marker's change to the old list
    r.reward = 999;              // a wave script's change

    // The expected stats come from the same lookup, asked directly for the new species, so the
    // test holds when that row's numbers are changed.
    profile_zorv row;
    row.num = N::ZASKESO;
    N::getNameAndCost(row);

    r.evolve();

    EXPECT_EQ(r.num, N::ZASKESO);
    EXPECT_EQ(r.name, "Zaskeso");
    // The whole list is compared: the FIRE added above must be gone, which shows that the types
    // are replaced and not appended to.
    EXPECT_EQ(r.types, (std::vector<int>{N::GRASS, N::POISON}));
    // Field by field, so that a stray write anywhere in the record shows.
    EXPECT_EQ(r.reward, row.reward);
    EXPECT_EQ(r.base_Experience, row.base_Experience);
    EXPECT_EQ(r.base_HP, row.base_HP);
    EXPECT_EQ(r.base_Attack, row.base_Attack);
    EXPECT_EQ(r.base_Defense, row.base_Defense);
    EXPECT_EQ(r.base_Special_Attack, row.base_Special_Attack);
    EXPECT_EQ(r.base_Special_Defense, row.base_Special_Defense);
    EXPECT_EQ(r.speed, row.speed);
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.level, 16);
    // Evolving neither spends experience nor changes the level, and the moves and the selected
    // slot stay too.
    EXPECT_EQ(r.experience, 321);
    EXPECT_EQ(r.move1, 5);
    EXPECT_EQ(r.move2, 9);
    EXPECT_EQ(r.numMoves, 2);
    EXPECT_EQ(r.moveSelected, 2);
    EXPECT_TRUE(r.shiny);
    EXPECT_EQ(r.mod_Attack, 2.0);
    EXPECT_EQ(r.crit_Chance, 12.0);
    EXPECT_FALSE(r.canCapture);
    EXPECT_TRUE(r.freeRoam);
    EXPECT_TRUE(r.transformed);
    // The copied form survives as well, although the new species was worked out from num and not
    // from tnum.
    EXPECT_EQ(r.tnum, N::PUNEZOSK);
    EXPECT_EQ(r.tmove1, 44);
    EXPECT_TRUE(r.exploded);
}

TEST(CreatureRecord, ResetModRestoresOnlyTheBattleMultipliers) {
    profile_zorv r = record_at(10, 0);
    // Every multiplier is moved off 1, some up and some down, so one that the reset forgot would
    // show.
    r.mod_Attack = 4.0;
    r.mod_Defense = 0.25;
    r.mod_Special_Attack = 2.0;
    r.mod_Special_Defense = 0.5;
    r.mod_Speed = 0.3;
    r.crit_Chance = 50.0;
    r.transformed = true;
    r.types = {N::WATER};
    r.reset_Mod();
    EXPECT_EQ(r.mod_Attack, 1.0);
    EXPECT_EQ(r.mod_Defense, 1.0);
    EXPECT_EQ(r.mod_Special_Attack, 1.0);
    EXPECT_EQ(r.mod_Special_Defense, 1.0);
    EXPECT_EQ(r.mod_Speed, 1.0);
    EXPECT_EQ(r.crit_Chance, 6.0);
    EXPECT_TRUE(r.transformed);  // the callers clear it themselves
    // The types are not put back either, so a change made to them in battle outlasts this call.
    EXPECT_EQ(r.types, std::vector<int>{N::WATER});
}

}  // namespace
