/*
 * Turns a move id into the name shown for it, by using the id as an index into a table fixed at
 * compile time. The table has one slot more than TOTAL_MOVES because slot 0 is the empty move, so
 * id 21 reads slot 21, "Drokoz". Order is therefore the whole link between id and name: inserting
 * or dropping an entry shifts the names behind it. Code that already holds a valid id may index
 * MOVE_NAMES directly, while get_Move_Name also takes numbers that may be out of range.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "moves/finder_Attacks.h"

// Display names by move id: the constant with only its first letter in upper case.
// Index 0 stands for the empty slot and has no name.
inline constexpr std::array<std::string_view, finder_Attacks::TOTAL_MOVES + 1> MOVE_NAMES = {
    "", "Tackle", "Thonkan", "Bromposh", "Selmis", "Growl", "Scratch", "Daldox", "Tospem",
    "Beskivun", "Ember", "Bubble", "Stirik", "Wandivez", "Harden", "Gust", "Frives", "Smokescreen",
    "Withdraw", "Bite", "Confusion", "Drokoz", "Shedavin", "Menvuzo", "Krabom", "Plulest", "Glitul",
    "Sputizov", "Buskasaz", "Frembes", "Rastuvon", "Spibas", "Tisolk", "Pursuit", "Wundas",
    "Grirnel", "Whirlwind", "Klandil", "Supersonic", "Bernure", "Rage", "Lerzosk", "Peck", "Leer",
    "Nelzasez", "Slenvok", "Terveth", "Sing", "Pound", "Disable", "Round", "Zolazus", "Vezolev",
    "Blarun", "Sornel", "Gelkesav", "Transform", "Flontok", "Metronome", "Grorumux", "Encore",
    "Hedelk", "Serzak", "Minimize", "Nenosh", "Ginkox", "Pezumul", "Magnitude", "Rollout", "Swift",
    "Wrap", "Glare", "Screech", "Acid", "Astonish", "Gurdim", "Runvabox", "Twister", "Zintiza",
    "Grarkusk", "Revamosk", "Delkox", "Mimper", "Protect", "Crunch", "Zerzokix", "Zivist", "Spore",
    "Daverk", "Trazav", "Brerkith", "Growth", "Megern", "Reltak", "Wonvelk", "Trigulus",
    "Assurance", "Agility", "Stockpile", "Terzago", "Ploziz", "Roar", "Kregelk", "Dilmend",
    "Reversal", "Bekamuth", "Klorelk", "Absorb", "Frolkisk", "Barvond", "Hypnosis", "Kanvux",
    "Malvirn", "Frarkeka", "Thaduk", "Recover", "Teleport", "Prarin", "Dospamel", "Lick", "Shimbiv",
    "Besparn", "Grelzend", "Gliril", "Swallow", "Slam", "Glortan", "Shombal", "Brolkask",
    "Safeguard", "Slash", "Thelvor", "Pralmir", "Lelkur", "Flordosk", "Renvork", "Glostel",
    "Viskex", "Zarzirex", "Vompux", "Kazerok", "Splash", "Thunderbolt", "Rest", "Vedomum",
    "Tailwind", "Reflect", "Flail", "Psychic", "Teldiris", "Dinkarn", "Skermo", "Zogosh", "Mirzes",
    "Ferduli", "Bulldoze", "Dirzer", "Synthesis", "Roost", "Wembegiv", "Konteden", "Flatter",
    "Acrobatics", "Moonlight", "Swagger", "Naskizuv", "Skimas", "Endeavor", "Feint", "Payback",
    "Telekinesis", "Thrash", "Nerzavon", "Vornonik", "Vormuk", "Molzirk", "Spobas", "Taunt",
    "Fampem", "Kleniri", "Flalzos", "Polvir", "Donvos", "Vespakur", "Flamethrower", "Kumbil",
    "Sandstorm", "Gravity", "Zidosh", "Spolmo", "Zistesar", "Betirn", "Sonkere", "Sarkor",
    "Earthquake", "Avalanche", "Dronkez", "Barrier", "Bind", "Stolor",
};

// "" for 0 and for any number that is no move id.
constexpr std::string_view get_Move_Name(int moveId) {
    // The empty view returned here has length 0, so test it with empty() and do not hand its
    // data() to code that expects a C string.
    if (moveId < 1 || moveId > finder_Attacks::TOTAL_MOVES) return {};
    // The cast comes after the range check because a negative int would turn into a huge index.
    // The view points at a string literal, so it may be kept for the whole run.
    return MOVE_NAMES[static_cast<std::size_t>(moveId)];
}
