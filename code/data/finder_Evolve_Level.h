#pragma once

// The level at which a species evolves into the next species number. Static only.
class finder_Evolve_Level {
public:
    finder_Evolve_Level() = delete;

    // Above the level cap for a species that never evolves by level.
    static constexpr int NO_EVOLUTION = 101;

    // The evolution level of `num`, or NO_EVOLUTION.
    static int get_Evolve_Level(int num);
};
