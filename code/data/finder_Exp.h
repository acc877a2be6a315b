#pragma once

// The experience curve. Static only.
class finder_Exp {
public:
    finder_Exp() = delete;

    // Experience a creature of `level` must gather before its next level: level cubed.
    static int get_Exp_To_Level(int level);
};
