// The sound catalogue: every effect of the game by its small identifier.

#include <iterator>

#include "engine/audio/Audio.h"
#include "game/util/Utilities.h"

namespace {

struct Sound {
    const char* file;  // the whole name, or with several variants the prefix of "<prefix><n>.wav"
    int variants;      // numbered 0 to variants - 1, picked at random
};

// Indexed by identifier.
constexpr Sound kSounds[] = {
    {"jump_", 3},                 // 0: jump start
    {"throw_1.wav", 1},           // 1: star throw
    {"turret_gun_0.wav", 1},      // 2: shots of enemies, bosses and turrets
    {"hurt_0.wav", 1},            // 3: hits on bosses and enemies
    {"star_hit_wall_0.wav", 1},   // 4: a star hits terrain
    {"trampoline_0.wav", 1},      // 5
    {"switch_press_0.wav", 1},    // 6: laser switch
    {"explosion_", 3},            // 7
    {"teleport_0.wav", 1},        // 8
    {"death_laser_0.wav", 1},     // 9
    {"land_0.wav", 1},            // 10
    {"death_saw_0.wav", 1},       // 11: blade, saw or mine
    {"blood_0.wav", 1},           // 12: blood spurts of blades
    {"step_0.wav", 1},            // 13: footsteps
    {"datapad_0.wav", 1},         // 14
    {"death_1.wav", 1},           // 15: the character's death
    {"falling_object_1.wav", 1},  // 16: falling objects, impacts on bosses and enemies
    {"button.wav", 1},            // 17: menu and button clicks
    {"hit1.wav", 1},              // 18: boot screen
    {"hit2.wav", 1},              // 19: boot screen
};

}  // namespace

std::string Utilities::soundFileName(int id) {
    if (id < 0 || id >= static_cast<int>(std::size(kSounds))) return {};
    const Sound& sound = kSounds[id];
    if (sound.variants == 1) return sound.file;
    return append(sound.file, rdm(0, sound.variants), ".wav");
}

void Utilities::playSound(int id) {
    auto& audio = vorn::Audio::get();
    // The sound setting is the effects volume: nothing is played, and no variant drawn, when it is off.
    if (audio.effectsVolume() == 0) return;
    std::string file = soundFileName(id);
    if (!file.empty()) audio.playEffect(file);
}
