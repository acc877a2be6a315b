#pragma once
// One run of a pack fuzz target: the pack it fills and the log it writes go with the run,
// which must free what it made, or libFuzzer stops to look for a leak.
#include "platform/assets.h"
#include "platform/log.h"

namespace pack_run {

class Run {
 public:
  Run() : pack(plat::assets()) { quiet(); }
  ~Run() { pack.clear(); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  plat::Assets& pack;

 private:
  // Made before the first run logs, kept for the process. Nothing reads the lines, so none is
  // kept: a copy of each would cost a run an allocation per line.
  static plat::LogCapture& quiet() {
    static plat::LogCapture capture;
    capture.keep = false;
    return capture;
  }
};

}  // namespace pack_run
