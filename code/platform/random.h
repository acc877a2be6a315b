#pragma once
// The one source of randomness: uniform reals in [0, 1). Seed it, or inject a source,
// to replay a level exactly.
#include <cstdint>
#include <functional>
#include <random>

namespace plat {

class Random {
 public:
  Random();
  double next();
  void seed(uint64_t s);
  // Values outside [0, 1) from an injected source are clamped into it.
  void set_source(std::function<double()> source) { source_ = std::move(source); }

 private:
  std::mt19937_64 engine_;
  std::function<double()> source_;
};

Random& random();

}  // namespace plat
