#pragma once
// The node tags an object is linked to (its partner teleporter, the objects a camera wakes, ...), copied
// from its piece's links. Fixed size so that objects scanning it every frame allocate nothing; unused
// entries hold kEmpty, and every scan ends at the first of them.

#include <array>
#include <span>

#include "game/level/kinds/ObjectKinds.h"

class LinkTable {
  public:
    // As many links as a level file gives an object.
    static constexpr int kSize = levelkinds::kMaxLinks;
    static constexpr int kEmpty = -1;

    LinkTable() { clear(); }

    void clear() { entries_.fill(kEmpty); }
    // The first kSize links in order; the rest are ignored. Entries past them are emptied.
    void assign(std::span<const int> links);

    // The entries in use: from the first up to the first empty one, at most kSize.
    int count() const;
    bool contains(int tag) const;
    int first() const { return entries_[0]; }
    int operator[](int index) const { return entries_[index]; }

    // Calls `visit(tag)` for each entry in use, in order.
    template <typename F>
    void forEach(F&& visit) const {
        for (int tag : entries_) {
            if (tag == kEmpty) return;
            visit(tag);
        }
    }

  private:
    std::array<int, kSize> entries_;
};
