// The HUD's controls: two arrows bottom left, jump and star buttons bottom right, the pause button top
// left, keys, and the control step that turns what is held into the world layer's horizontal speed and
// jumps. The controls keep a fixed distance from the screen's own corners whatever the design area's
// placement, and grow with the player's button size and on wide screens.

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/hud/GameHud.h"
#include "game/hud/KeyBindings.h"
#include "game/util/Utilities.h"

namespace {

// Index of each arrow frame in arrowFrames_.
enum ArrowFrame { kLeftUp, kLeftDown, kRightUp, kRightDown };
constexpr const char* kArrowFrameNames[] = {"arrow_left.png", "arrow_left_p.png", "arrow_right.png",
                                            "arrow_right_p.png"};

constexpr float kWideAspect = 1.5f;
constexpr float kWideScale = 1.2f;
// Control scale by the saved button size; other sizes keep 1.
constexpr struct {
    int size;
    float scale;
} kButtonScales[] = {{1, 0.6f}, {2, 0.85f}, {4, 1.18f}, {5, 1.45f}};

constexpr float kEdge = 60;
constexpr float kSecondColumn = 180;
constexpr float kPauseScale = 0.7f;
constexpr float kPauseX = 42;
constexpr float kPauseY = 598;

// The arrow zone, in design points from the screen's lower-left corner (times the control scale across).
constexpr float kZoneTop = 140;
constexpr float kZoneWidth = 260;
constexpr float kZoneSplit = 120;

constexpr float kAcceleration = 1500;
constexpr float kMaxSpeed = 700;
constexpr float kReleasedSpeed = 400;
constexpr float kGroundFriction = 3000;
constexpr float kAirFriction = 600;

constexpr float kJumpPower = 1600;
// Below this the rise is spent enough for a push-off from a wall.
constexpr float kPushOffBelow = 1200;
constexpr float kJumpBlockSeconds = 0.4f;
constexpr int kJumpSound = 0;

float buttonScale(int size) {
    for (const auto& entry : kButtonScales)
        if (entry.size == size) return entry.scale;
    return 1.0f;
}

// Starts a jump (or renews it) from wherever the character is.
void startJump(GameLayer& world, bool withSound) {
    world.fallSpeed = 0;
    world.canWallJump = false;
    world.jumpPower = kJumpPower;
    if (withSound) Utilities::playSound(kJumpSound);
}

}  // namespace

GameLayer* GameHud::world() const {
    auto* scene = dynamic_cast<GameScene*>(parent());
    return scene ? scene->gameLayer : nullptr;
}

void GameHud::buildControls() {
    vorn::SpriteFrameCache& frames = vorn::SpriteFrameCache::get();
    frames.addSpriteFramesWithFile("blocks01.plist");
    for (int i = 0; i < 4; ++i) arrowFrames_[i] = frames.spriteFrameByName(kArrowFrameNames[i]);

    auto arrow = [&](const char* frame) {
        auto sprite = vorn::Sprite::create(frame);
        addChild(sprite.get());
        return sprite.get();
    };
    leftArrow = arrow(kArrowFrameNames[kLeftUp]);
    rightArrow = arrow(kArrowFrameNames[kRightUp]);

    auto tapped = [this](vorn::Node* sender) { jumpTapped(sender); };
    auto jump = vorn::MenuItemImage::create("arrow_top.png", "arrow_top_p.png", tapped);
    auto star = vorn::MenuItemImage::create("shuriken.png", "shuriken_p.png", tapped);
    jumpButton = jump.get();
    starButton = star.get();
    auto buttons = vorn::Menu::create({jumpButton, starButton});
    buttons->setPosition(0, 0);
    addChild(buttons.get());

    auto pause = vorn::MenuItemImage::create("btn_back.png", "btn_back_p.png",
                                             [this](vorn::Node* sender) { this->pause(sender); });
    pause->setScale(kPauseScale);
    pauseButton = pause.get();
    auto pauseMenu = vorn::Menu::create({pauseButton});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu.get());
    layoutControls();
}

void GameHud::layoutControls() {
    const vorn::Size window = vorn::Director::get().windowSize();
    const float aspect = window.height > 0 && window.width / window.height >= kWideAspect ? kWideScale : 1.0f;
    const float k = aspect * buttonScale(vorn::Store::shared().getInt(SavedKeys::buttonSize));
    controlScale = k;

    // Offsets that move a control from the design area's edge to the screen's edge.
    const float s = scale();
    const float left = -position().x / s, right = position().x / s;
    const float bottom = -position().y / s, top = position().y / s;

    leftArrow->setScale(k);
    leftArrow->setPosition(kEdge * k + left, kEdge * k + bottom);
    rightArrow->setScale(k);
    rightArrow->setPosition(kSecondColumn * k + left, kEdge * k + bottom);
    jumpButton->setScale(k);
    jumpButton->setPosition(960 - kEdge * k + right, kEdge * k + bottom);
    starButton->setScale(k);
    starButton->setPosition(960 - kSecondColumn * k + right, kEdge * k + bottom);
    pauseButton->setPosition(kPauseX + left, kPauseY + top);
}

void GameHud::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    if (leftArrow) layoutControls();
    layoutOverlays();
    settleStatusBar();
}

void GameHud::jumpTapped(vorn::Node*) {}

void GameHud::removeBlockJump(float) {
    jumpBlocked = false;
}

void GameHud::steer(const vorn::Touch& touch) {
    GameLayer* game = world();
    if (!game) return;
    const float x = touch.location().x / scale();
    game->leftHeld = x < kZoneSplit * controlScale;
    game->rightHeld = x >= kZoneSplit * controlScale;
}

bool GameHud::onTouchBegan(const vorn::Touch& touch) {
    fadeOutLevelLabels();
    // Under the pause menu the character is not steered: play resumes as it stood.
    if (isPaused()) return false;
    // Taken where the window's corner is, whatever the design area's offset.
    const vorn::Vec2 p = touch.location() / scale();
    if (p.y > kZoneTop || p.x > kZoneWidth * controlScale || !world()) return false;
    steer(touch);
    return true;
}

void GameHud::onTouchMoved(const vorn::Touch& touch) {
    steer(touch);
}

void GameHud::onTouchEnded(const vorn::Touch&) {
    if (GameLayer* game = world()) game->leftHeld = game->rightHeld = false;
}

bool GameHud::onKeyDown(int key) {
    GameLayer* game = world();
    if (!game) return false;
    const KeyBindings::Control control = KeyBindings::control(key);
    if (control == KeyBindings::Control::None) return false;
    keysUsed();
    if (control == KeyBindings::Control::Pause) {
        pause(nullptr);
        return true;
    }
    // Under the pause menu keys going down change nothing of play (letting go still counts, below), so
    // play resumes as it stood; they choose among the menu's buttons instead.
    if (isPaused()) {
        pauseMenuKey(key);
        return true;
    }
    switch (control) {
        case KeyBindings::Control::RunLeft:
            if (!game->leftHeld) {
                game->leftHeld = true;
                game->rightHeld = false;
            }
            return true;
        case KeyBindings::Control::RunRight:
            if (!game->rightHeld) {
                game->leftHeld = false;
                game->rightHeld = true;
            }
            return true;
        case KeyBindings::Control::Jump:
            jumpPressed = true;
            jumpKeyHeld = true;
            return true;
        case KeyBindings::Control::Attack:
            game->attackDistanceStraight();
            return true;
        default:
            return false;
    }
}

bool GameHud::onKeyUp(int key) {
    GameLayer* game = world();
    if (!game) return false;
    switch (KeyBindings::control(key)) {
        case KeyBindings::Control::RunLeft:
            game->leftHeld = false;
            return true;
        case KeyBindings::Control::RunRight:
            game->rightHeld = false;
            return true;
        case KeyBindings::Control::Jump:
            jumpPressed = false;
            jumpKeyHeld = false;
            return true;
        default:
            return false;
    }
}

void GameHud::update(float dt) {
    GameLayer* game = world();
    if (!game) return;
    if (leftArrow && arrowFrames_[kLeftUp])
        leftArrow->setSpriteFrame(arrowFrames_[game->leftHeld ? kLeftDown : kLeftUp].get());
    if (rightArrow && arrowFrames_[kRightUp])
        rightArrow->setSpriteFrame(arrowFrames_[game->rightHeld ? kRightDown : kRightUp].get());

    auto* scene = dynamic_cast<GameScene*>(parent());
    if (scene && scene->levelOver) return;
    PhysicObject& body = *game->character;

    // Horizontal speed, kept in whole points per second.
    float speed = float(game->horizontalSpeed);
    if (game->leftHeld || game->forcedLeft) {
        if (speed > 0) speed = 0;
        speed = std::max(speed - kAcceleration * dt, -kMaxSpeed);
    } else if (game->rightHeld) {
        if (speed < 0) speed = 0;
        speed = std::min(speed + kAcceleration * dt, kMaxSpeed);
    } else {
        speed = std::clamp(speed, -kReleasedSpeed, kReleasedSpeed);
        if (game->wasAgainstLeftWall || game->wasAgainstRightWall) {
            speed = 0;
        } else {
            const float friction = game->wasOnGround || game->platform ? kGroundFriction : kAirFriction;
            if (speed > 0) speed = std::max(speed - friction * dt, 0.0f);
            if (speed < 0) speed = std::min(speed + friction * dt, 0.0f);
        }
    }
    if (game->inWeb && !game->forcedLeft) speed = 0;
    game->horizontalSpeed = static_cast<int>(speed);

    // The jump control is held through the button or a key.
    jumpPressed = (jumpButton && jumpButton->isSelected()) || jumpKeyHeld;
    // Held, the star button throws as often as the throw's cooldown lets it.
    if (starButton && starButton->isSelected()) game->throwShuriken(body.scaleX() < 0 ? 180 : 0);
    if (game->inWeb) jumpPressed = false;

    if (!jumpPressed) {
        game->jumpHeld = false;
        jumpReleased = true;
        if (body.onGround || body.againstLeftWall || body.againstRightWall) airJumpCount = 0;
        return;
    }

    if (!jumpBlocked && body.againstCeiling) {
        jumpBlocked = true;
        scheduleOnce(&GameHud::removeBlockJump, kJumpBlockSeconds);
    }
    bool bonus = false;
    if (jumpReleased && airJumpCount <= 1 && game->powers[Power::DoubleJump]) {
        ++airJumpCount;
        bonus = true;
    }
    if (jumpReleased && game->powers[Power::UnlimitedJumps]) {
        ++airJumpCount;
        bonus = true;
    }
    if (game->powers[Power::Jetpack]) bonus = true;
    jumpReleased = false;

    const bool againstWall = body.againstLeftWall || body.againstRightWall;
    if (bonus || game->platform || body.inWater || (game->jumpPower == 0 && body.onGround)) {
        startJump(*game, !body.inWater && !game->powers[Power::Jetpack]);
    } else if (game->velocity.y <= 0 && againstWall) {
        if (!jumpBlocked) startJump(*game, true);
    } else if (game->jumpPower < kPushOffBelow && ((game->wasAgainstLeftWall && game->rightHeld) ||
                                                   (game->wasAgainstRightWall && game->leftHeld))) {
        startJump(*game, true);
    }
    game->jumpHeld = true;
}
