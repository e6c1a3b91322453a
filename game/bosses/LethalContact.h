#pragma once
// A hazard of a boss or an enemy that kills at a touch (its body, its fire, its beam). Without
// invulnerability a touch kills. With it the touch only makes the character bleed, once when it
// begins: a touch that lasts many frames neither bleeds nor stains on every one of them, and the
// hazard's owner never stops for it (a boss that stopped its callbacks there would stay frozen and
// its level could not be won).

class GameLayer;

class LethalContact {
  public:
    // Called every frame with whether the hazard touches the character now; true when its owner is
    // to kill the character.
    bool kills(GameLayer& game, bool touching);
    // No touch under way (the restart).
    void reset() { touching_ = false; }
    bool touching() const { return touching_; }

  private:
    bool touching_ = false;
};
