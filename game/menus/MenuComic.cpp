/*
 * Looks up the comic for the current world and level, lays its pages side by side on one strip and
 * moves that strip under the player's finger or a key. Releasing a drag settles the strip on a
 * page or carries it on to the final image behind the last page. Every way out ends in
 * btnTappedNext, which starts the level or opens a menu as the comic's table entry says. Two flags
 * guard the exit: leaving shuts out further input once the last turn has begun, and left_ lets the
 * exit itself run once.
 */
#include "game/menus/MenuComic.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

MenuComic* MenuComic::layer = nullptr;

namespace {

// Where btnTappedNext goes once the comic is over.
enum class Leads { ToLevel, ToWorldGrid, ToWorldSelect, ToMainMenu };

// One story point. The pages counted here leave out the final image, which init adds after them
// for each comic.
struct Comic {
    int world, level;
    const char* pagePrefix;  // page i is <prefix><i>.png, from 1
    int pages;
    bool swipeHint;  // the first comic teaches the swipe
    Leads leads;
};
// The numbers in a prefix are not the world and level: world 1 level 15 uses "comic_1_2_". Six
// pages of 960 make 5760, just what kStripLimit lets a drag cover, so a longer comic needs that
// limit moved too.
constexpr Comic kComics[] = {
    {1, 1, "comic_1_1_", 6, true, Leads::ToLevel},
    {1, 15, "comic_1_2_", 3, false, Leads::ToWorldGrid},
    {1, 30, "comic_1_3_", 3, false, Leads::ToWorldSelect},
    {2, 30, "comic_2_1_", 3, false, Leads::ToWorldSelect},
    {3, 30, "comic_3_1_", 3, false, Leads::ToMainMenu},
};

// The result points into the constant table and stays valid; null means that no comic belongs to
// this level.
const Comic* comicOf(int world, int level) {
    for (const Comic& c : kComics)
        if (c.world == world && c.level == level) return &c;
    return nullptr;
}

constexpr int kTouchPriority = 0;
// The strip travels further than the finger: a drag of 100 moves it 175, so a page turns without
// crossing the whole screen.
constexpr float kDragFactor = 1.75f;
constexpr float kSpringBackSeconds = 0.15f;
constexpr float kSlideSeconds = 0.25f;
constexpr float kEaseRate = 2;
constexpr float kKeyLeaveDelay = 0.25f;
constexpr float kLevelFadeSeconds = 0.4f;

constexpr const char* kFinalImage = "comic_last_page.png";
constexpr int kFingerZ = 255;

vorn::RefPtr<vorn::FiniteTimeAction> easedMoveTo(float seconds, float x) {
    return vorn::EaseOut::create(vorn::MoveTo::create(seconds, vorn::Vec2(x, 0)), kEaseRate);
}

}  // namespace

vorn::RefPtr<vorn::Scene> MenuComic::scene() {
    auto scene = vorn::Scene::create();
    auto comic = create();
    Utilities::fitToDesignArea(comic.get());
    scene->addChild(comic.get());
    return scene;
}

vorn::RefPtr<MenuComic> MenuComic::create() {
    auto comic = vorn::make<MenuComic>();
    if (!comic->init()) return nullptr;
    return comic;
}

int MenuComic::pagesOf(int world, int level) {
    const Comic* comic = comicOf(world, level);
    return comic ? comic->pages : 0;
}

// Pages are counted from 0 here and from 1 in the files: page 0 of world 1 level 1 is
// "comic_1_1_1.png". Without a comic the name is empty.
std::string MenuComic::pageName(int world, int level, int page) {
    const Comic* comic = comicOf(world, level);
    return comic ? Utilities::append(comic->pagePrefix, page + 1, ".png") : "";
}

bool MenuComic::init() {
    // Copied once, so the pages shown and the way out stay those of the same comic even if the
    // menu's current level changes meanwhile.
    world_ = MenuLevel::level;
    level_ = MenuSubLevel::sublevel;
    fingerHint = nullptr;
    leaving = false;

    auto white = vorn::LayerColor::create(vorn::Color4B{255, 255, 255, 255}, 4000, 4000);
    white->setPosition(-1000, -1000);
    addChild(white.get());

    auto strip = vorn::Layer::create();
    pageStrip = strip.get();
    pageStrip->setAnchorPoint(vorn::Vec2(0, 0));
    pageStrip->setPosition(0, 0);
    addChild(pageStrip);

    pageCount = pagesOf(world_, level_);
    for (int i = 0; i < pageCount; ++i) {
        auto page = vorn::Sprite::create(pageName(world_, level_, i));
        // Page i is centred at 480 + 960 * i, so a strip position of -960 * i brings it to the
        // middle of the design area. Page 2 lies at 2400 and shows with the strip at -1920.
        page->setPosition(480 + kPageWidth * i, 320);
        pageStrip->addChild(page.get());
    }
    if (const Comic* comic = comicOf(world_, level_); comic && comic->swipeHint) buildFingerHint();

    auto final = vorn::Sprite::create(kFinalImage);
    // Anchored by its left edge, the final image begins exactly where the last page ends, whatever
    // its own width.
    final->setAnchorPoint(vorn::Vec2(0, 0.5f));
    final->setPosition(kPageWidth * pageCount, 320);
    pageStrip->addChild(final.get());

    registerForTouches(kTouchPriority, true);
    setKeyboardEnabled(true);
    return true;
}

// The finger's loop lasts 0.2 + 0.8 + 0.2 = 1.2 s, and so does the tip's. They repeat
// independently, so a changed duration in one must be matched in the other or the glow drifts out
// of step.
void MenuComic::buildFingerHint() {
    auto finger = vorn::Sprite::create("finger.png");
    finger->setPosition(720, 60);
    // Pressing down, sliding a page's half to the left, lifting, and back to start.
    finger->runAction(
        vorn::RepeatForever::create(vorn::Sequence::create(vorn::ScaleTo::create(0.2f, 0.8f),
                                                           vorn::MoveBy::create(0.8f, vorn::Vec2(-480, 0)),
                                                           vorn::ScaleTo::create(0.2f, 1.0f),
                                                           vorn::MoveBy::create(0, vorn::Vec2(480, 0))))
            .get());
    // The tip glows while the finger slides.
    auto tip = vorn::Sprite::create("finger_tip.png");
    tip->setPosition(16, 284);
    tip->setVisible(false);
    tip->runAction(vorn::RepeatForever::create(
                       vorn::Sequence::create(vorn::DelayTime::create(0.2f), vorn::Show::create(),
                                              vorn::DelayTime::create(0.8f), vorn::Hide::create(),
                                              vorn::DelayTime::create(0.2f)))
                       .get());
    // As a child of the finger the tip moves and scales with it, and the negative order draws it
    // behind.
    finger->addChild(tip.get(), -1);
    fingerHint = finger.get();
    addChild(fingerHint, kFingerZ);
}

void MenuComic::onEnter() {
    vorn::Layer::onEnter();
    layer = this;
}

void MenuComic::onExit() {
    // Clears the pointer just if it is still this comic's, so one that entered in the meantime
    // stays registered.
    if (layer == this) layer = nullptr;
    vorn::Layer::onExit();
}

void MenuComic::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    Utilities::fitToDesignArea(this);
}

// Undoes the fit to the design area: with the layer at x = 100 and scale 2, a touch at x = 500
// becomes 200.
vorn::Vec2 MenuComic::designPoint(const vorn::Touch& touch) const {
    return (touch.location() - position()) / scale();
}

// With thenLeave the exit is chained behind the move, so stopping the strip's actions would cancel
// the exit too.
void MenuComic::slideStripTo(float x, float seconds, bool thenLeave) {
    if (!thenLeave) {
        pageStrip->runAction(easedMoveTo(seconds, x).get());
        return;
    }
    pageStrip->runAction(
        vorn::Sequence::create(easedMoveTo(seconds, x),
                               vorn::CallFunc::create([this](vorn::Node* node) { skipToGame(node); }))
            .get());
}

bool MenuComic::onTouchBegan(const vorn::Touch& touch) {
    // Refused while leaving, because the stop below would drop the pending exit along with the
    // slide.
    if (leaving) return false;
    lastTouchX = int(designPoint(touch).x);
    pageStrip->stopAllActions();
    return true;
}

void MenuComic::onTouchMoved(const vorn::Touch& touch) {
    if (leaving) return;
    // The first movement shows the swipe is understood. The pointer is cleared because the removed
    // sprite may be gone.
    if (fingerHint) {
        fingerHint->removeFromParent();
        fingerHint = nullptr;
    }
    const float x = designPoint(touch).x;
    float stripX = pageStrip->position().x + (x - float(lastTouchX)) * kDragFactor;
    // The left end is a hard stop. To the right the strip may be pulled past 0, and onTouchEnded
    // springs it back.
    if (stripX < kStripLimit) stripX = kStripLimit;
    pageStrip->setPosition(stripX, pageStrip->position().y);
    lastTouchX = int(x);
}

void MenuComic::onTouchEnded(const vorn::Touch&) {
    if (leaving) return;
    const float sx = pageStrip->position().x;
    const float comicWidth = kPageWidth * float(pageCount);
    if (sx > 0) {
        slideStripTo(0, kSpringBackSeconds, false);
        return;
    }
    // Dragged all the way to the final image: there is nothing left to slide, so the comic is left
    // at once.
    if (sx <= -comicWidth) {
        leaving = true;
        btnTappedNext(nullptr);
        return;
    }
    if (sx == 0) return;
    // How far the current page is dragged. Drags leave fractions of a point; kept whole, they would
    // leave every page that far off the screen's edge after its slide.
    const float g = std::fmod(-sx, kPageWidth);
    if (g == 0) return;
    // Less than half a page falls back, half or more goes on. At -1300, g is 340 and the strip
    // returns to -960; at -1500, g is 540 and it moves on by 420 to -1920.
    if (g < kPageWidth / 2) {
        slideStripTo(sx + g, kSlideSeconds, false);
        return;
    }
    // On to the next page; from the last one that is the final image, and the comic is left.
    const bool toFinal = sx <= kPageWidth / 2 - comicWidth;
    if (toFinal) leaving = true;
    slideStripTo(sx - (kPageWidth - g), kSlideSeconds, toFinal);
}

bool MenuComic::onKeyUp(int) {
    tappedNext();
    return true;
}

// A key pressed during a slide is ignored, so quick presses cannot add up to a stop between pages.
void MenuComic::tappedNext() {
    if (leaving || pageStrip->numberOfRunningActions() > 0) return;
    const float x = pageStrip->position().x;
    // The border lies half a page before the last page's resting place: with 3 pages, 480 - 1920 =
    // -1440. At -1920 the key leaves, at -960 it just turns the page. The slide runs either way,
    // and the timer makes the exit after it.
    if (x <= kPageWidth / 2 + float(1 - pageCount) * kPageWidth) {
        leaving = true;
        scheduleOnce(&MenuComic::goNextMac, kKeyLeaveDelay);
    }
    slideStripTo(x - kPageWidth, kSlideSeconds, false);
}

void MenuComic::skipToGame(vorn::Node*) {
    btnTappedNext(nullptr);
}

void MenuComic::goNextMac(float) {
    btnTappedNext(nullptr);
}

void MenuComic::btnTappedNext(vorn::Node*) {
    const Comic* comic = comicOf(world_, level_);
    // Touch, key and direct calls all end here, so a second call must not replace the scene again.
    if (left_ || !comic) return;
    left_ = true;
    leaving = true;
    switch (comic->leads) {
        case Leads::ToLevel: {
            // Straight into the level, without the loading screen: its sheets are loaded here instead.
            vorn::SpriteFrameCache::get().addSpriteFramesWithFile("blocks01.plist");
            vorn::SpriteFrameCache::get().addSpriteFramesWithFile("blocks02.plist");
            std::string error;
            vorn::RefPtr<vorn::Value> data = LevelFile::load(LevelFile::fileName(world_, level_), &error);
            GameLayer::isDev = false;
            if (!data) {
                MenuLoading::reportFailure(error);
                return;
            }
            vorn::Director::get().replaceScene(GameScene::createWithDictionary(data.get()).get(),
                                               kLevelFadeSeconds, vorn::Color3B::black());
            break;
        }
        case Leads::ToWorldGrid:
            // The same call serves all three menu destinations; its two arguments decide which one
            // opens.
            MainMenu::showWith(world_, false);
            break;
        case Leads::ToWorldSelect:
            MainMenu::showWith(0, true);
            break;
        case Leads::ToMainMenu:
            MainMenu::showWith(0, false);
            break;
    }
}
