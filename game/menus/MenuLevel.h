#pragma once
// The world selection. For now it only carries the current world number, which every level reads.

class MenuLevel {
  public:
    // The world being played or chosen, 0 to 3.
    static inline int level = 0;
};
