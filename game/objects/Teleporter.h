#pragma once
// One end of a teleporter pair: the character or a thrown star that reaches it comes out at its partner,
// the teleporter whose node tag is the first of its links. Only the arrival end rests afterwards, so
// staying on it past the rest sends the character back.

#include "game/objects/Item.h"
#include "game/objects/LinkTable.h"

class Teleporter : public Item {
  public:
    static constexpr float kRestSeconds = 0.6f;
    static constexpr int kTeleportSound = 8;
    // Margin around the character's sprite within which it is taken, on each side.
    static constexpr float kCatchMargin = 5;

    static vorn::RefPtr<Teleporter> createTeleporter(const char* frameName);

    void onEnter() override;
    void updateTeleporter(float dt);
    // The first teleporter of the world whose node tag is this one's first link, or null.
    Teleporter* getOtherTeleporter() const;
    void canTeleportAgain(float dt);

    // Builder field: entry 0 is the partner's tag.
    LinkTable linkedTags;
    bool ready = false;

  private:
    // The partner, blocked for its rest; null (said once in the log) when there is none.
    Teleporter* arrivalFor();
    void teleportCharacter(GameLayer& game, Teleporter& arrival);
    void teleportStars(GameLayer& game);

    bool reportedNoPartner_ = false;
};
