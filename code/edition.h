#pragma once
// The edition code of the build: "kol" (default), "rux", "nax" or "tib".
const char* zv_build_edition();
