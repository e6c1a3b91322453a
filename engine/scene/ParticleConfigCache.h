#pragma once
// Particle files read and parsed once, kept by name: the game fires several bursts of one file at
// once, many times a level. Director::purgeCachedData and Director::reset empty it.

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/ParticleConfig.h"

namespace vorn {

class ParticleConfigCache {
  public:
    static ParticleConfigCache& get();

    // The settings of the particle file `name`; null when it is missing or malformed (said in a log
    // line the first time: the failure is kept too, until the cache is emptied). The pointer stays
    // valid until then.
    const ParticleConfig* configFor(const std::string& name);
    void removeAllConfigs();
    size_t configCount() const { return configs_.size(); }

  private:
    ParticleConfigCache() = default;
    std::unordered_map<std::string, std::optional<ParticleConfig>> configs_;
};

}  // namespace vorn
