/*
 * Loads each particle file on its first request and hands out pointers into a map whose elements
 * stay in place when later names are added.
 */
#include "engine/scene/ParticleConfigCache.h"

namespace vorn {

ParticleConfigCache& ParticleConfigCache::get() {
    static ParticleConfigCache instance;
    return instance;
}

const ParticleConfig* ParticleConfigCache::configFor(const std::string& name) {
    auto it = configs_.find(name);
    if (it == configs_.end()) it = configs_.emplace(name, ParticleConfig::load(name)).first;
    return it->second ? &*it->second : nullptr;
}

void ParticleConfigCache::removeAllConfigs() {
    configs_.clear();
}

}  // namespace vorn
