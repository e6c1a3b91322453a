#include "game/objects/LaserBase.h"

vorn::RefPtr<LaserBase> LaserBase::createLaserBase(const char* frameName) {
    return create<LaserBase>(frameName);
}

void LaserBase::reset() {
    on = true;
    disabled = false;
}
