// Fuzzes the particle property-list reader: any bytes give a configuration within its bounds or a
// refusal, never a crash, a leak or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vorn::setLogEcho(false);
        return true;
    }();
    (void)quiet;
    std::optional<vorn::ParticleConfig> config =
        vorn::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (config && (config->maxParticles < 0 || config->maxParticles > vorn::ParticleConfig::kMaxParticles))
        __builtin_trap();
    return 0;
}
