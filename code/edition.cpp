#include "edition.h"

// The edition code is chosen when the game is configured (-DZV_EDITION=...).
const char* zv_build_edition() { return ZV_EDITION; }
