#pragma once
// The level selection of a world. For now it only carries the current level number.

class MenuSubLevel {
  public:
    // The level being played or chosen within its world: 1 to 5 in world 0, 1 to 30 elsewhere.
    static inline int sublevel = 1;
};
