/*
 * Checks one record of a level file and copies it into a Piece. read goes through the twelve
 * elements by position, then through the links one by one, and fills the other fields only when
 * everything has passed. It stops at the first fault, worded to follow "piece N " in the line
 * LevelFile::parse builds.
 */
#include "game/level/Piece.h"

#include <cstdlib>

#include "engine/base/Value.h"

namespace {

// Compares in 64 bits, so 5000000000 is seen whole and refused; asInt is called only after this
// test. 1000000 passes, 1000001 does not.
bool inRange(const vorn::Value& v) {
    return std::llabs(v.asInt64()) <= Piece::kMaxMagnitude;
}

// Positions of the twelve values; the integer ones are every index other than
// these two.
constexpr int kFrameNameIndex = 4;
constexpr int kLinksIndex = 11;

// Indexed by position in the record, so the order must match the indices read copies from: a fault
// at index 5 is reported as "x".
const char* const kFieldNames[Piece::kFieldCount] = {"tag",       "param1",     "param2",   "param3",
                                                     "frameName", "x",          "y",        "solidBottom",
                                                     "solidLeft", "solidRight", "solidTop", "links"};

}  // namespace

bool Piece::read(const vorn::Value& record, Piece& out, std::string& problem) {
    if (!record.isArray()) {
        problem = "is not an array";
        return false;
    }
    // Only a short record is refused; elements past the twelfth are not looked at.
    if (record.size() < size_t(kFieldCount)) {
        problem = "has " + std::to_string(record.size()) + " elements, 12 expected";
        return false;
    }
    // Keeps the record's own indices; the slots for the frame name and the links stay 0 and are
    // not read.
    int numbers[kFieldCount] = {};
    for (int i = 0; i < kFieldCount; ++i) {
        const vorn::Value& v = record.at(size_t(i));
        const bool ok = i == kFrameNameIndex ? v.isString() : i == kLinksIndex ? v.isArray() : v.isInteger();
        if (!ok) {
            problem =
                std::string("element ") + std::to_string(i) + " (" + kFieldNames[i] + ") has the wrong type";
            return false;
        }
        if (v.isInteger() && !inRange(v)) {
            problem = std::string("element ") + std::to_string(i) + " (" + kFieldNames[i] +
                      ") is out of range (" + std::to_string(v.asInt64()) + ", at most " +
                      std::to_string(kMaxMagnitude) + " either way)";
            return false;
        }
        if (i != kFrameNameIndex && i != kLinksIndex) numbers[i] = v.asInt();
    }
    const vorn::Value& links = record.at(size_t(kLinksIndex));
    // The caller may reuse `out` for many records, as LevelFile::parse does, and push_back would
    // add to the previous piece's links.
    out.links.clear();
    out.links.reserve(links.size());
    for (size_t k = 0; k < links.size(); ++k) {
        const vorn::Value& link = links.at(k);
        if (!link.isInteger()) {
            problem = "link " + std::to_string(k) + " is not an integer";
            return false;
        }
        if (!inRange(link)) {
            problem = "link " + std::to_string(k) + " is out of range";
            return false;
        }
        out.links.push_back(link.asInt());
    }
    out.tag = numbers[0];
    out.param1 = numbers[1];
    out.param2 = numbers[2];
    out.param3 = numbers[3];
    out.frameName = record.at(size_t(kFrameNameIndex)).asString();
    out.x = numbers[5];
    out.y = numbers[6];
    // Any number other than 0 makes a side solid, so 2 or -1 counts the same as 1.
    out.solidBottom = numbers[7] != 0;
    out.solidLeft = numbers[8] != 0;
    out.solidRight = numbers[9] != 0;
    out.solidTop = numbers[10] != 0;
    return true;
}
