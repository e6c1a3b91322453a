/*
 * Feeds a script into the running game, logs live input in the script's format and writes a trace
 * of the character's state. The runner calls beforeFrame and afterFrame around each director
 * frame, and the director's frame count ties the three together: playback, recording and trace
 * give the same frame the same number. Touches are stored in design coordinates and converted on
 * the way in and out, so the file does not depend on the window's scale or offset.
 */
#include "game/core/ReplaySession.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Datapad.h"
#include "game/util/Utilities.h"

namespace {

// Design coordinates to scene points, as the game's layers are fitted to the window.
vorn::AffineTransform designToScene() {
    const float s = Utilities::getScaleNeededForInnerLayer();
    const vorn::Vec2 at = Utilities::getLayerPositionForInnerLayer();
    // A uniform scale, then an offset: with s = 2 and at = (10, 0), design point (100, 50) lands
    // on scene point (210, 100).
    return {s, 0, 0, s, at.x, at.y};
}

GameLayer* currentWorld() {
    // The cast gives null while another kind of scene, such as a menu, is running, so callers must
    // check the result.
    auto* scene = dynamic_cast<GameScene*>(vorn::Director::get().runningScene());
    return scene ? scene->gameLayer : nullptr;
}

const char* flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

bool ReplaySession::loadScript(const std::string& path, std::string& error) {
    // Loaded into a local first, so a failed load leaves the current script in place.
    vorn::InputScript loaded;
    if (!vorn::InputScript::load(path, loaded, error)) return false;
    script_ = std::move(loaded);
    return true;
}

bool ReplaySession::startRecording(const std::string& path, std::string& error) {
    recording_.open(path, std::ios::binary | std::ios::trunc);
    if (!recording_) {
        error = "cannot write " + path;
        return false;
    }
    recording_
        << "# recorded input: <frame> key down|up <code>, <frame> touch began|moved|ended <id> <x> <y>\n";
    // Flushed at once, so the header is in the file even if no input follows.
    recording_.flush();
    return true;
}

void ReplaySession::beforeFrame() {
    vorn::Director& director = vorn::Director::get();
    script_.play(director.frameCount(), director.touchDispatcher(), director.keyDispatcher(),
                 designToScene());
}

void ReplaySession::afterFrame() {
    GameLayer* world = currentWorld();
    if (!world || !world->character) return;
    // Latched before the trace check, so the exit is noticed without a trace output too, and it
    // stays set when the scene changes later.
    if (world->levelFinished) exitReached_ = true;
    if (!trace_) return;
    // The count has already moved past the frame that just ran: events played at count 10 are
    // traced after it reads 11, and the line says 10.
    const unsigned long frame = vorn::Director::get().frameCount() - 1;
    std::fputs(traceLine(frame, *world).c_str(), trace_);
    std::fputc('\n', trace_);
}

void ReplaySession::record(const vorn::InputScript::Event& delivered) {
    if (!recording_.is_open()) return;
    vorn::InputScript::Event event = delivered;
    event.frame = vorn::Director::get().frameCount();
    // Key events carry no point to convert. For touches the inverse undoes the fit: with scale 2
    // and offset (10, 0), scene point (210, 100) is written as (100, 50).
    if (event.type != vorn::InputScript::Type::KeyDown && event.type != vorn::InputScript::Type::KeyUp)
        event.location = designToScene().inverse().apply(delivered.location);
    recording_ << vorn::InputScript::format(event) << '\n';
    recording_.flush();
    if (!recording_) {
        vorn::log("input recording stopped: the file could not be written");
        // Closing makes isRecording false and lets later events return at the top, so the failure
        // is logged once and play goes on.
        recording_.close();
    }
}

std::string ReplaySession::traceLine(unsigned long frame, const GameLayer& world) {
    // The caller must make sure the character exists, as afterFrame does.
    const PhysicObject& body = *world.character;
    const vorn::Vec2 p = body.position();
    const vorn::Vec2 layer = world.position();
    const GameScene* scene = dynamic_cast<const GameScene*>(world.parent());
    char line[768];
    // Nine significant digits are enough to restore a float exactly, so traces can be compared
    // without rounding differences. Text beyond the buffer would be cut, closing brace included,
    // so added fields must still fit. The datapad counts as taken once it exists and is hidden; a
    // level without one reports false.
    std::snprintf(line, sizeof line,
                  "{\"frame\":%lu,\"x\":%.9g,\"y\":%.9g,\"state\":%d,\"onGround\":%s,\"againstLeftWall\":%s,"
                  "\"againstRightWall\":%s,\"againstCeiling\":%s,\"inWater\":%s,\"horizontalSpeed\":%d,"
                  "\"jumpPower\":%.9g,\"fallSpeed\":%.9g,\"damage\":%d,\"levelTime\":%.9g,\"layerX\":%.9g,"
                  "\"layerY\":%.9g,\"velocityX\":%.9g,\"velocityY\":%.9g,\"jumpHeld\":%s,\"leftHeld\":%s,"
                  "\"rightHeld\":%s,\"canWallJump\":%s,\"cameraOffsetX\":%d,\"levelOver\":%s,"
                  "\"levelFinished\":%s,\"trampolineBounce\":%s,\"onPlatform\":%s,\"datapadTaken\":%s}",
                  frame, double(p.x), double(p.y), body.state, flag(body.onGround),
                  flag(body.againstLeftWall), flag(body.againstRightWall), flag(body.againstCeiling),
                  flag(body.inWater), world.horizontalSpeed, double(world.jumpPower), double(world.fallSpeed),
                  world.damage, double(world.levelTime), double(layer.x), double(layer.y),
                  double(world.velocity.x), double(world.velocity.y), flag(world.jumpHeld),
                  flag(world.leftHeld), flag(world.rightHeld), flag(world.canWallJump), world.cameraOffsetX,
                  flag(scene && scene->levelOver), flag(world.levelFinished), flag(world.trampolineBounce),
                  flag(world.platform != nullptr), flag(world.datapad && !world.datapad->isVisible()));
    return line;
}
