#pragma once
// The powers by their index in the world layer's `powers`, the order in which datapads unlock them.

namespace Power {
enum : int {
    LowGravity,
    Invulnerability,
    NoTurrets,
    DoubleJump,
    NoBlades,
    Jetpack,
    RapidFire,
    FastTime,
    SwappedEnds,
    DragonFire,
    NoEffect,  // counts as a power being on, changes nothing in play
    UnlimitedJumps,
    Builder,
    NoLasers,
    SlowTime,
    Ghost,
    LaserEyes,
    Teleport,
    Count
};
}  // namespace Power
