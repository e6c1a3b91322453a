// The level's end: the progress stored at the exit, the world frozen, the animated results with the
// level time and the best time, the achievements, and the three buttons that lead on.

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/core/ResultsLayer.h"
#include "game/hud/GameHud.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuComic.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/objects/Datapad.h"
#include "game/util/Achievements.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

constexpr const char* kFont = "addlg.ttf";
constexpr float kFontSize = 40;
constexpr int kClickSound = 17;
// A stored 0 means "never finished": it reads as a time no run can beat.
constexpr int kNoBestTime = 999999;
// The shortest time a finished level stores (0 would read as never finished).
constexpr int kShortestTime = 1;

// When each part of the results arrives, in seconds from the exit.
constexpr float kStarSeconds = 0.7f;
constexpr float kPanelsDelay = 2.0f;
constexpr float kPanelsSeconds = 0.3f;
constexpr Vec2 kPanelsMove(-600, 0);

// The power achievements, each with its power, in the order they are reported.
struct PowerAchievement {
    int power;
    const char* achievement;
};
constexpr PowerAchievement kPowerAchievements[] = {
    {Power::SwappedEnds, ACH_POWER_SWAPPED_ENDS}, {Power::DragonFire, ACH_POWER_DRAGON_FIRE},
    {Power::FastTime, ACH_POWER_FAST_TIME},       {Power::SlowTime, ACH_POWER_SLOW_TIME},
    {Power::Jetpack, ACH_POWER_JETPACK},          {Power::LowGravity, ACH_POWER_LOW_GRAVITY},
};

// The levels after which the story goes on instead of the results' own choices.
bool isStoryPoint(int world, int level) {
    return (world == 0 && level == 5) || (world == 1 && level == 15) || (world >= 1 && level == 30);
}

vorn::RefPtr<vorn::FiniteTimeAction> after(float delay, const vorn::RefPtr<vorn::FiniteTimeAction>& action) {
    return vorn::Sequence::create(vorn::DelayTime::create(delay), action);
}

// A panel sliding in from the right with the buttons.
void slideInPanel(vorn::Node* panel) {
    panel->runAction(after(kPanelsDelay, vorn::MoveBy::create(kPanelsSeconds, kPanelsMove)));
}

vorn::RefPtr<vorn::Label> panelLabel(const std::string& text, Vec2 at) {
    auto label = vorn::Label::create(text, kFont, kFontSize);
    label->setAnchorPoint(Vec2(1, 0.5f));
    label->setPosition(at);
    return label;
}

}  // namespace

void GameScene::storeCompletion() {
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;
    vorn::Store& store = vorn::Store::shared();
    if (gameLayer && gameLayer->datapad && !gameLayer->datapad->isVisible()) {
        store.setBool(SavedKeys::datapadLevel(world, level), true);
        store.flush();
    }
    store.setBool(SavedKeys::unlockedLevel(world, level), true);
    int nextWorld = 0, nextLevel = 0;
    if (SavedKeys::nextLevel(world, level, nextWorld, nextLevel))
        store.setBool(SavedKeys::unlockedLevel(nextWorld, nextLevel), true);
    store.flush();
}

void GameScene::endLevel() {
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;
    vorn::Store& store = vorn::Store::shared();
    vorn::Audio& audio = vorn::Audio::get();

    store.setBool(SavedKeys::isInGame, false);
    stopAllActions();
    saveBloodInfo();
    vorn::Director::get().purgeCachedData();
    vorn::SpriteFrameCache::get().addSpriteFramesWithFile("gameover.plist");
    audio.stopMusic();

    // The world stays on screen as it was, with nothing in it moving: every object schedules its own
    // callbacks and runs its own actions, so the whole tree is stopped, not only the layer.
    if (gameLayer) {
        if (gameLayer->touchRegistered) gameLayer->unregisterForTouches();
        gameLayer->touchRegistered = false;
        gameLayer->cleanup();
        if (PhysicObject* body = gameLayer->character) {
            body->setVisible(false);
            body->stopAllActions();
        }
    }
    if (hud) {
        hud->removeFromParent();
        hud = nullptr;
    }

    auto results = ResultsLayer::create(this);
    resultsLayer = results.get();
    resultsLayer->setAnchorPoint(Vec2(0, 0));
    const float s = Utilities::getScaleNeededForInnerLayer();
    const Vec2 at = Utilities::getLayerPositionForInnerLayer();
    resultsLayer->setScale(s);
    resultsLayer->setPosition(at);
    addChild(resultsLayer);
    // The screen's corners beyond the design area, in the layer's own points.
    const Vec2 beyond(at.x / s, at.y / s);

    auto dim = vorn::LayerColor::create(vorn::Color4B{0, 0, 0, 150}, 2000, 2000);
    dim->setPosition(-500, -500);
    resultsLayer->addChild(dim.get());

    auto background = vorn::Sprite::create("gameover_bg.png");
    background->setPosition(480, 320);
    background->setVisible(false);
    background->runAction(after(kStarSeconds, vorn::Show::create()));
    resultsLayer->addChild(background.get());

    // A giant star crossing the screen from the top right to the bottom left.
    constexpr float kStarScale = 5;
    auto star = vorn::Sprite::create("end_shuriken.png");
    const Vec2 starHalf(star->contentSize().width / 2 * kStarScale,
                        star->contentSize().height / 2 * kStarScale);
    star->setScale(kStarScale);
    star->setPosition(starHalf.x + 960 + beyond.x, starHalf.y + 640 + beyond.y);
    star->runAction(vorn::RotateBy::create(kStarSeconds, -90.0f));
    star->runAction(vorn::MoveTo::create(kStarSeconds, Vec2(-starHalf.x - beyond.x, -starHalf.y - beyond.y)));
    resultsLayer->addChild(star.get());

    // Its glow follows it in, grows over the whole screen and flashes out.
    constexpr float kGlowScale = 2.5f;
    auto glow = vorn::Sprite::create("end_glow.png");
    glow->setOpacity(0);
    glow->setScale(kGlowScale);
    glow->setPosition(glow->contentSize().width / 2 * kGlowScale + 960 + beyond.x,
                      glow->contentSize().height / 2 * kGlowScale + 640 + beyond.y);
    glow->runAction(vorn::MoveTo::create(kStarSeconds, Vec2(480, 320)));
    glow->runAction(vorn::ScaleTo::create(0.9f, 40.0f));
    glow->runAction(vorn::Sequence::create(vorn::FadeTo::create(0.8f, 255.0f), vorn::DelayTime::create(0.1f),
                                           vorn::FadeTo::create(0.1f, 0.0f)));
    resultsLayer->addChild(glow.get(), 255);

    auto complete = vorn::Sprite::create("end_complete.png");
    complete->setPosition(1480, 320);
    complete->runAction(after(1.3f, vorn::MoveBy::create(0.5f, Vec2(-1000, 0))));
    resultsLayer->addChild(complete.get());

    auto levelBanner = vorn::Sprite::create("end_level.png");
    levelBanner->setPosition(-520, 320);
    levelBanner->runAction(after(1.0f, vorn::MoveBy::create(0.5f, Vec2(1000, 0))));
    resultsLayer->addChild(levelBanner.get());

    auto runner = vorn::Sprite::create("end_run_1.png");
    runner->setPosition(-400, 200);
    auto shadow = vorn::Sprite::create("end_shadow.png");
    shadow->setPosition(runner->contentSize().width / 2, 4);
    runner->addChild(shadow.get(), -1);
    Utilities::runAnimationOnNode(runner.get(), "korvath_run_end", true);
    runner->runAction(after(1.4f, vorn::MoveBy::create(0.6f, Vec2(650, 0))));
    resultsLayer->addChild(runner.get());

    auto buttons = vorn::Menu::create();
    buttons->setPosition(0, 0);
    struct Button {
        const char* normal;
        const char* pressed;
        int tag;
    };
    constexpr Button kButtons[] = {{"end_btn_menu.png", "end_btn_menu_p.png", kMenuButton},
                                   {"end_btn_replay.png", "end_btn_replay_p.png", kReplayButton},
                                   {"end_btn_next.png", "end_btn_next_p.png", kNextButton}};
    constexpr float kFirstButtonX = 475, kButtonSpacing = 154, kButtonsStartY = -300;
    float buttonX = kFirstButtonX;
    for (const Button& b : kButtons) {
        auto item = vorn::MenuItemSprite::create(vorn::Sprite::create(b.normal).get(),
                                                 vorn::Sprite::create(b.pressed).get(),
                                                 [this](vorn::Node* sender) { closeMenu(sender); });
        item->setTag(b.tag);
        item->setPosition(buttonX, kButtonsStartY);
        item->runAction(after(kPanelsDelay, vorn::MoveBy::create(kPanelsSeconds, Vec2(0, 400))));
        buttons->addChild(item.get());
        if (b.tag == kNextButton) results->nextButton = item.get();
        buttonX += kButtonSpacing;
    }
    resultsLayer->addChild(buttons.get());

    const int time = std::max(kShortestTime, int(gameLayer ? gameLayer->levelTime : 0));
    auto timePanel = vorn::Sprite::create("end_time.png");
    timePanel->setPosition(1080, 320);
    slideInPanel(timePanel.get());
    timePanel->addChild(panelLabel(Utilities::timeString(time), Vec2(935, 570)).get());
    resultsLayer->addChild(timePanel.get());

    // The best time: a run with a power on records none.
    const bool anyPower = gameLayer && std::any_of(gameLayer->powers.begin(), gameLayer->powers.end(),
                                                   [](bool on) { return on; });
    const std::string timeKey = SavedKeys::timeLevel(world, level);
    const int stored = store.getInt(timeKey);
    const int best = stored == 0 ? kNoBestTime : stored;
    if (time < best && !anyPower) {
        store.setInt(timeKey, time);
        store.flush();
    }
    if (anyPower || best <= time) {
        auto bestPanel = vorn::Sprite::create("end_best.png");
        bestPanel->setPosition(1080, 320);
        slideInPanel(bestPanel.get());
        bestPanel->addChild(panelLabel(anyPower ? "N/A" : Utilities::timeString(best), Vec2(935, 460)).get());
        resultsLayer->addChild(bestPanel.get());
    } else {
        auto record = vorn::Sprite::create("end_new_record.png");
        record->setPosition(1300, 270);
        slideInPanel(record.get());
        record->runAction(vorn::RepeatForever::create(
            vorn::Sequence::create(vorn::ScaleTo::create(0.5f, 0.86f), vorn::ScaleTo::create(0.5f, 1.0f))));
        resultsLayer->addChild(record.get());
    }

    if (store.getBool(SavedKeys::settingsMusic)) audio.playMusic("music_gameover.mp3", false);

    if (anyPower) {
        Utilities::reportAchievement(ACH_LEVEL_WITH_POWER);
        for (const PowerAchievement& entry : kPowerAchievements)
            if (gameLayer->powers[size_t(entry.power)]) Utilities::reportAchievement(entry.achievement);
    }
    Utilities::updateAchievementsAndLeaderboards();
}

void GameScene::closeMenu(vorn::Node* sender) {
    // Two fingers lifting over two buttons in one frame would lead on twice.
    if (resultsClosed_) return;
    resultsClosed_ = true;
    const int tag = sender ? sender->tag() : kMenuButton;
    const int world = MenuLevel::level;
    const int level = MenuSubLevel::sublevel;

    vorn::Store::shared().flush();
    if (tag != kMenuButton) Utilities::playSound(kClickSound);

    if (world == 0 && level == 5) {
        MenuLevel::level = 1;
        MenuSubLevel::sublevel = 1;
    }
    // A developer's level file is played again by replay; every other way leads into the pack.
    if (tag != kReplayButton || isStoryPoint(world, level)) MenuLoading::setLevelPath("");
    // The comic picks its pages from the current world and level.
    if (isStoryPoint(world, level)) {
        vorn::Director::get().replaceScene(MenuComic::scene().get());
        return;
    }
    vorn::Director& director = vorn::Director::get();
    switch (tag) {
        case kReplayButton:
            director.replaceScene(MenuLoading::scene().get());
            break;
        case kNextButton:
            MenuSubLevel::sublevel = level + 1;
            director.replaceScene(MenuLoading::scene().get());
            break;
        default:
            MainMenu::showWith(world, false);
            break;
    }
}
