#pragma once
// Keeps an object alive across one call into it, so that the call may drop the object's last other
// reference (a node removing itself, a layer leaving the stage from its own handler). An object that
// no one has retained yet (one living on the stack) is left alone: retaining and releasing it would
// delete it.

#include "engine/base/Ref.h"

namespace vorn {

class ScopedRetain {
  public:
    explicit ScopedRetain(Ref* ref) : ref_(ref && ref->refCount() > 0 ? ref : nullptr) {
        if (ref_) ref_->retain();
    }
    ~ScopedRetain() {
        if (ref_) ref_->release();
    }
    ScopedRetain(const ScopedRetain&) = delete;
    ScopedRetain& operator=(const ScopedRetain&) = delete;

  private:
    Ref* ref_;
};

}  // namespace vorn
