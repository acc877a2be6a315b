#pragma once

#include "data/profile_zorv.h"

// Type, item and species constants, and the fill of a record from the species table.
// Static only; the rows themselves are in species_table.cpp.
class finder_Name_Cost {
public:
    finder_Name_Cost() = delete;

    // Type ids. GHOST, DRAGON and DARK type moves only; no species has them.
    static constexpr int GRASS = 1;
    static constexpr int POISON = 2;
    static constexpr int WATER = 3;
    static constexpr int FIRE = 4;
    static constexpr int NORMAL = 5;
    static constexpr int FLYING = 6;
    static constexpr int BUG = 7;
    static constexpr int GHOST = 8;
    static constexpr int STEEL = 9;
    static constexpr int ROCK = 10;
    static constexpr int ELECTRIC = 11;
    static constexpr int ICE = 12;
    static constexpr int FIGHT = 13;
    static constexpr int GROUND = 14;
    static constexpr int DRAGON = 15;
    static constexpr int DARK = 16;
    static constexpr int PHYSIC = 17;

    // Item ids, as held in a slot's inventory: five evolution stones and the fishing item.
    static constexpr int DUSKEL = 1;
    static constexpr int BREVITE = 2;
    static constexpr int CRACKEL = 3;
    static constexpr int YULVAZ = 4;
    static constexpr int PYRRIN = 5;
    static constexpr int LUVANE = 6;

    // Species numbers.
    static constexpr int DINORK = 1;
    static constexpr int ZASKESO = 2;
    static constexpr int STEDELA = 3;
    static constexpr int TIMPUV = 4;
    static constexpr int VIRNELIS = 5;
    static constexpr int WENKAK = 6;
    static constexpr int KIRZEMO = 7;
    static constexpr int SKIGEDIR = 8;
    static constexpr int KARURK = 9;
    static constexpr int FLEMARN = 10;
    static constexpr int GRALAX = 11;
    static constexpr int MEMPANIX = 12;
    static constexpr int BOGESH = 13;
    static constexpr int FREKAMOK = 14;
    static constexpr int KROGOLAR = 15;
    static constexpr int DOMBISH = 16;
    static constexpr int KRELVAK = 17;
    static constexpr int BLAVISK = 18;
    static constexpr int PLASPIS = 19;
    static constexpr int GRISKOK = 20;
    static constexpr int DRALVIL = 21;
    static constexpr int DRELDAL = 22;
    static constexpr int WOSALIX = 23;
    static constexpr int GOBRENZ = 24;
    static constexpr int STERKUN = 25;
    static constexpr int SKOSOND = 26;
    static constexpr int KORMIRK = 27;
    static constexpr int GINVIVA = 28;
    static constexpr int THOLMEK_F = 29;
    static constexpr int SLANUX = 30;
    static constexpr int BAVALUL = 31;
    static constexpr int THOLMEK_M = 32;
    static constexpr int GOLVAR = 33;
    static constexpr int PLURMIR = 34;
    static constexpr int GLAMBUTH = 35;
    static constexpr int LARMURO = 36;
    static constexpr int THAZIZAX = 37;
    static constexpr int ZILDAS = 38;
    static constexpr int VOLDONEV = 39;
    static constexpr int ZIGARK = 40;
    static constexpr int TIRILOK = 41;
    static constexpr int SHONTAV = 42;
    static constexpr int PRASKIL = 43;
    static constexpr int KATIDAX = 44;
    static constexpr int GREZUDOS = 45;
    static constexpr int FLARVOSK = 46;
    static constexpr int DOLATH = 47;
    static constexpr int TREVELOZ = 52;
    static constexpr int RORIGAX = 53;
    static constexpr int FOLZERK = 56;
    static constexpr int KADOMEL = 57;
    static constexpr int PLOSTAZ = 58;
    static constexpr int PASKOM = 59;
    static constexpr int MONEKURK = 60;
    static constexpr int NOZOLESK = 61;
    static constexpr int KLELAMOS = 62;
    static constexpr int KRONOTI = 63;
    static constexpr int ZIMEKUS = 64;
    static constexpr int BLERTOSK = 65;
    static constexpr int FLAVAST = 66;
    static constexpr int MOKURESK = 69;
    static constexpr int BLOBIR = 70;
    static constexpr int SEMBETH = 71;
    static constexpr int SKOMBOR = 72;
    static constexpr int PRULORK = 73;
    static constexpr int DERZOV = 74;
    static constexpr int FOLMOND = 75;
    static constexpr int SOTEGOZ = 76;
    static constexpr int SHORAZ = 77;
    static constexpr int FLERTUS = 81;
    static constexpr int HIRVESK = 83;
    static constexpr int TROSTIZ = 90;
    static constexpr int SKANVOL = 95;
    static constexpr int BUNDASUL = 100;
    static constexpr int GREVONUN = 116;
    static constexpr int FLEVAX = 118;
    static constexpr int GESPOVOX = 120;
    static constexpr int GEVAKA = 121;
    static constexpr int LAZEVE = 124;
    static constexpr int PUNEZOSK = 129;
    static constexpr int MORZAGI = 130;
    static constexpr int BLEGIX = 151;
    static constexpr int ZOLVIDIN = 382;

    // Writes the row of `num` (of `tnum` when useTransform and the record is transformed)
    // into the species fields. A number without a row leaves the record untouched.
    static void getNameAndCost(profile_zorv& record, bool useTransform = false);

    // Total hit points at the record's level, from its current base_HP.
    static int calculate_HP(const profile_zorv& record);
};
