// Key and name building, time formatting, rounding and the game's random source.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/util/Utilities.h"

namespace {

// The generator's state before the first draw, taken while the program starts. It differs between C
// libraries (glibc and musl start from 0, the BSD family and Android's from 0x1234ABCD330E), so it is
// read rather than assumed: seed48 hands back the state it replaces, without drawing.
struct LaunchState {
    unsigned short x[3];
    LaunchState() {
        unsigned short probe[3] = {0, 0, 0};
        const unsigned short* previous = seed48(probe);
        std::copy(previous, previous + 3, x);
        seed48(x);
    }
};
const LaunchState launchState;

}  // namespace

std::string Utilities::append(std::string_view prefix, int number, std::string_view suffix) {
    std::string text(prefix);
    text += std::to_string(number);
    text += suffix;
    return text;
}

std::string Utilities::append(std::string_view first, std::string_view second) {
    std::string text(first);
    text += second;
    return text;
}

std::string Utilities::toString(int number) {
    return std::to_string(number);
}

std::string Utilities::timeString(int seconds) {
    int minutes = seconds / 60;
    int rest = seconds % 60;
    std::string text;
    if (minutes <= 9) text += '0';
    text += std::to_string(minutes);
    text += ':';
    if (rest <= 9) text += '0';
    text += std::to_string(rest);
    return text;
}

int Utilities::round(float value) {
    double rounded = std::floor(static_cast<double>(value) + 0.5);
    // Converting a value no int can hold, or no number at all, would be undefined.
    if (std::isnan(rounded)) return 0;
    if (rounded < INT_MIN) return INT_MIN;
    if (rounded > INT_MAX) return INT_MAX;
    return static_cast<int>(rounded);
}

int Utilities::rdm(int first, int count) {
    if (count <= 0) {
        // The draw would divide by zero (or give values below `first`); no draw is taken.
        vorn::log("rdm: count %d is not positive; answering %d", count, first);
        return first;
    }
    return first + static_cast<int>(lrand48() % count);
}

uint64_t Utilities::randomState() {
    // seed48 hands back the state it replaces; putting that straight back leaves the sequence as it was.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short state[3] = {old[0], old[1], old[2]};
    seed48(state);
    return uint64_t(state[0]) | uint64_t(state[1]) << 16 | uint64_t(state[2]) << 32;
}

void Utilities::resetRandom() {
    unsigned short state[3];
    std::copy(std::begin(launchState.x), std::end(launchState.x), state);
    seed48(state);  // also restores the default multiplier and increment
}
