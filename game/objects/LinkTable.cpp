/*
 * Copies links into the fixed table and answers lookups by walking its used entries.
 */
#include "game/objects/LinkTable.h"

#include <algorithm>

void LinkTable::assign(std::span<const int> links) {
    clear();
    const size_t kept = std::min(links.size(), entries_.size());
    std::copy_n(links.begin(), kept, entries_.begin());
}

int LinkTable::count() const {
    int used = 0;
    forEach([&](int) { ++used; });
    return used;
}

bool LinkTable::contains(int tag) const {
    for (int entry : entries_) {
        // Tested before the match, so asking for kEmpty itself finds nothing.
        if (entry == kEmpty) return false;
        if (entry == tag) return true;
    }
    return false;
}
