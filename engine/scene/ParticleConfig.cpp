/*
 * Turns the XML text of a particle property list into a ParticleConfig. load() finds and reads the
 * file and hands its text to parse(), which first gathers the top-level dictionary into a map of
 * strings, then fills the settings from it with a default for each missing or unusable value. Only
 * a missing or unreadable file, broken XML or an absent dictionary makes the whole load fail; a
 * bad single value does not.
 */
#include "engine/scene/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace vorn {

namespace {

// The dictionary as plain text by key. Conversion happens on reading, so each caller supplies the
// default that fits its key.
struct Entries {
    std::map<std::string, std::string> values;

    float number(const char* key, float fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        char* end = nullptr;
        float v = std::strtof(it->second.c_str(), &end);
        // The fallback also covers text that does not start with a number, and infinities and NaN.
        // Trailing text is tolerated: "12px" reads as 12.
        return end != it->second.c_str() && std::isfinite(v) ? v : fallback;
    }
    // A whole number such as a blend factor; one no int can hold is taken as missing.
    int integer(const char* key, int fallback) const {
        const float v = number(key, float(fallback));
        // 2^31 is exact in a float, unlike INT_MAX: every float strictly inside converts to an int.
        constexpr float kIntRange = 2147483648.0f;
        // The fraction is cut off, and converting a float outside the range of int would be
        // undefined: "3000000000" gives the fallback instead.
        return v > -kIntRange && v < kIntRange ? int(v) : fallback;
    }
    // Each channel falls back by itself, so a file with only "startColorRed" keeps the other three
    // defaults.
    Color4F color(const std::string& prefix, Color4F fallback) const {
        return {number((prefix + "Red").c_str(), fallback.r), number((prefix + "Green").c_str(), fallback.g),
                number((prefix + "Blue").c_str(), fallback.b),
                number((prefix + "Alpha").c_str(), fallback.a)};
    }
};

// The keys that are a plain number each, with the value a file that leaves them out gets.
constexpr struct {
    const char* key;
    float ParticleConfig::*member;
    float fallback;
} kNumbers[] = {
    {"duration", &ParticleConfig::duration, -1},
    {"particleLifespanVariance", &ParticleConfig::lifespanVariance, 0},
    {"angle", &ParticleConfig::angle, 0},
    {"angleVariance", &ParticleConfig::angleVariance, 0},
    {"startParticleSize", &ParticleConfig::startSize, 0},
    {"startParticleSizeVariance", &ParticleConfig::startSizeVariance, 0},
    {"finishParticleSize", &ParticleConfig::finishSize, -1},
    {"finishParticleSizeVariance", &ParticleConfig::finishSizeVariance, 0},
    {"rotationStart", &ParticleConfig::rotationStart, 0},
    {"rotationStartVariance", &ParticleConfig::rotationStartVariance, 0},
    {"rotationEnd", &ParticleConfig::rotationEnd, 0},
    {"rotationEndVariance", &ParticleConfig::rotationEndVariance, 0},
    {"speed", &ParticleConfig::speed, 0},
    {"speedVariance", &ParticleConfig::speedVariance, 0},
    {"radialAcceleration", &ParticleConfig::radialAcceleration, 0},
    {"radialAccelVariance", &ParticleConfig::radialAccelerationVariance, 0},
    {"tangentialAcceleration", &ParticleConfig::tangentialAcceleration, 0},
    {"tangentialAccelVariance", &ParticleConfig::tangentialAccelerationVariance, 0},
    {"maxRadius", &ParticleConfig::maxRadius, 0},
    {"maxRadiusVariance", &ParticleConfig::maxRadiusVariance, 0},
    {"minRadius", &ParticleConfig::minRadius, 0},
    {"minRadiusVariance", &ParticleConfig::minRadiusVariance, 0},
    {"rotatePerSecond", &ParticleConfig::rotatePerSecond, 0},
    {"rotatePerSecondVariance", &ParticleConfig::rotatePerSecondVariance, 0},
};

}  // namespace

float ParticleConfig::emissionRate() const {
    // 300 particles with a lifespan of 1.5 seconds give 200 per second, which just keeps the set
    // full as old ones die.
    return lifespan > 0 ? maxParticles / lifespan : 0;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& name) {
    std::string path = FileUtils::get().fullPathFor(name);
    if (path.empty()) {
        log("particles: no particle file \"%s\"; nothing is emitted", name.c_str());
        return std::nullopt;
    }
    std::optional<std::string> text = FileUtils::get().readText(name);
    if (!text) return std::nullopt;
    return parse(*text, name);
}

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml, const std::string& what) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node dict = doc.child("plist").child("dict");
    // Text that breaks off half-way can still yield a dictionary, so the parser's own verdict is
    // tested as well.
    if (!parsed || !dict) {
        log("particles: \"%s\" is not a property list (%s); nothing is emitted", what.c_str(),
            parsed ? "no top-level dictionary" : parsed.description());
        return std::nullopt;
    }
    Entries e;
    // Keys and values are siblings that alternate; the parser's default settings drop comments and
    // blank text, so the next sibling of a key is its value. A repeated key keeps its last value.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        std::string kind = value.name();
        // Booleans carry their value in the element's name and have no text, so they are stored as
        // numbers that number() can read.
        if (kind == "true" || kind == "false") {
            e.values[key.text().get()] = kind == "true" ? "1" : "0";
        } else {
            e.values[key.text().get()] = value.text().get();
        }
    }

    ParticleConfig c;
    float requested = e.number("maxParticles", 0);
    // Clamped while still a float, so that a huge request never reaches the conversion to int; a
    // negative one becomes 0.
    c.maxParticles = int(std::clamp(requested, 0.0f, float(kMaxParticles)));
    if (requested > kMaxParticles) {
        log("particles: \"%s\" asks for %.0f particles; limited to %d", what.c_str(), requested,
            kMaxParticles);
    }
    // Writes each table entry through its member pointer; a new plain number needs only a field
    // and a row in kNumbers.
    for (const auto& n : kNumbers) c.*n.member = e.number(n.key, n.fallback);
    // Any value other than exactly 1, a missing one included, selects the gravity emitter.
    c.emitter = e.number("emitterType", 0) == 1 ? Emitter::Radius : Emitter::Gravity;
    float lifespan = e.number("particleLifespan", 1);
    if (lifespan <= 0 && c.maxParticles > 0) {
        log("particles: \"%s\" has a particle lifespan of %g; nothing is emitted", what.c_str(),
            double(lifespan));
    }
    // A negative lifespan becomes 0, for which emissionRate() returns 0, so the system never
    // starts emitting.
    c.lifespan = std::max(0.0f, lifespan);
    c.startColor = e.color("startColor", {1, 1, 1, 1});
    c.startColorVariance = e.color("startColorVariance", {0, 0, 0, 0});
    c.finishColor = e.color("finishColor", {1, 1, 1, 0});
    c.finishColorVariance = e.color("finishColorVariance", {0, 0, 0, 0});
    c.sourcePositionVariance = {e.number("sourcePositionVariancex", 0),
                                e.number("sourcePositionVariancey", 0)};
    c.gravity = {e.number("gravityx", 0), e.number("gravityy", 0)};
    c.blendSource = e.integer("blendFuncSource", 770);
    c.blendDestination = e.integer("blendFuncDestination", 771);
    if (auto it = e.values.find("textureFileName"); it != e.values.end()) c.textureFileName = it->second;
    return c;
}

}  // namespace vorn
