/*
 * Each tick adds one to turn and does nothing else.
 */
#include "waves/wave_Challenge_Level_2_Luvane.h"

void wave_Challenge_Level_2_Luvane::do_Wave(int) { ++turn; }
