/*
 * Draws from the injected source while one is set, otherwise from the engine; seeding drops the
 * source.
 */
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace plat {

Random::Random() : engine_(std::random_device{}()) {}

void Random::seed(uint64_t s) {
  source_ = nullptr;
  engine_.seed(s);
}

double Random::next() {
  if (source_) {
    double v = source_();
    // Written as a negation so that NaN, too, becomes 0.
    if (!(v >= 0)) return 0;
    return std::min(v, std::nextafter(1.0, 0.0));
  }
  // 53 random bits: exact doubles in [0, 1)
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

Random& random() {
  static Random r;
  return r;
}

}  // namespace plat
