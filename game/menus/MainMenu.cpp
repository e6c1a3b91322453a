/*
 * Builds the menu layer when it enters the stage, then opens and closes windows over it and moves
 * the keyboard's focus. onEnter clears the window pointers, puts up music, backdrops, pictures and
 * buttons, and only then carries out the entry requests stored in the layer beforehand. openWindow
 * fills one window field together with dimLayer, and closeWindows removes the nodes and nulls the
 * fields, so the pointers alone tell whether a window is open. setDefaultButton names the button
 * that Enter taps and from which moveFocus searches.
 */
#include "game/menus/MainMenu.h"

#include <cmath>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCodes.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/util/Utilities.h"

MainMenu* MainMenu::layer = nullptr;

namespace {

constexpr float kMenuMusicVolume = 0.25f;
constexpr int kWindowZ = 10;

// A backdrop scrolling left for ever: one texture repeated across `rect`, jumping back by the distance
// it scrolled each time round so that it never runs out.
struct Backdrop {
    const char* image;
    float width, height;
    vorn::Vec2 anchor;
    vorn::Vec2 position;
    vorn::Color3B color;
    // A longer loop is a slower strip: 2048 in 128 seconds is 16 units a second, in 64 seconds 32.
    float secondsPerLoop;
};
// The jump back goes unseen only while this is a whole multiple of the texture's width. A strip
// 5120 wide starting at x -1024 reaches 4096, and after scrolling 2048 it spans -3072 to 2048, so
// x 0 to 2048 stays covered all the way round.
constexpr float kBackdropLoop = 2048;
constexpr Backdrop kBackdrops[] = {
    {"bgt_1_1.png", 5120, 1024, {0, 0}, {-1024, 0}, {227, 227, 255}, 128},
    {"bg_1_1.png", 5120, 512, {0, 1}, {-1024, 72}, {215, 215, 255}, 64},
};

// Over the backdrops: the frame of the screen, then the logo.
struct Picture {
    const char* image;
    vorn::Vec2 position;
};
constexpr Picture kPictures[] = {{"over_bg.png", {480, 320}}, {"mainmenu_logo.png", {480, 400}}};

struct MainButton {
    const char* normal;
    const char* pressed;
    float x;
    void (MainMenu::*handler)(vorn::Node*);
};
constexpr float kMainButtonY = 130;
constexpr MainButton kMainButtons[] = {
    {"mainmenu_btn_play.png", "mainmenu_btn_play_pressed.png", 215, &MainMenu::btnPlay},
    {"mainmenu_btn_shop.png", "mainmenu_btn_shop_pressed.png", 480, &MainMenu::btnModsExplain},
    {"mainmenu_btn_settings.png", "mainmenu_btn_settings_pressed.png", 745, &MainMenu::btnSettings},
};

// The arrows and the way each moves the keyboard's focus.
constexpr std::pair<int, vorn::Vec2> kFocusKeys[] = {{vorn::keys::kLeft, {-1, 0}},
                                                     {vorn::keys::kRight, {1, 0}},
                                                     {vorn::keys::kUp, {0, 1}},
                                                     {vorn::keys::kDown, {0, -1}}};
// Makes sideways distance count double: a button 100 straight ahead scores 100 and beats one 60
// ahead and 50 aside, which scores 160.
constexpr float kFocusAcrossWeight = 2;

constexpr vorn::Color4B kDim{0, 0, 0, 150};
constexpr float kDimSize = 2000;
constexpr float kDimOrigin = -500;

}  // namespace

vorn::RefPtr<vorn::Scene> MainMenu::scene() {
    auto scene = vorn::Scene::create();
    auto menu = create();
    Utilities::fitToDesignArea(menu.get());
    // The menu has to be the first child, since from() looks at no other.
    scene->addChild(menu.get());
    return scene;
}

void MainMenu::onWindowResized(vorn::Size previous) {
    vorn::Layer::onWindowResized(previous);
    Utilities::fitToDesignArea(this);
}

vorn::RefPtr<MainMenu> MainMenu::create() {
    return vorn::make<MainMenu>();
}

void MainMenu::showWith(int worldToReopen, bool openWorldSelect) {
    vorn::RefPtr<vorn::Scene> menu = scene();
    // Cannot be null here, because scene() has just added a MainMenu as the first child.
    MainMenu* main = from(menu.get());
    main->worldToReopen = worldToReopen;
    main->openWorldSelect = openWorldSelect;
    vorn::Director::get().replaceScene(menu.get());
}

// Gives null for a null scene, an empty one, or one whose first child is of another class.
MainMenu* MainMenu::from(vorn::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<MainMenu*>(scene->children().front().get());
}

void MainMenu::onEnter() {
    vorn::Layer::onEnter();
    layer = this;
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    dimLayer = nullptr;
    worldSelectWindow = settingsWindow = levelGridWindow = powersWindow = powersHelpWindow = nullptr;

    vorn::Audio& audio = vorn::Audio::get();
    // Stopped even when the music setting is off, so that an earlier track does not play on in the
    // menu.
    audio.stopMusic();
    for (const char* sheet : {"blocks01.plist", "blocks02.plist", "gameover.plist"})
        vorn::SpriteFrameCache::get().addSpriteFramesWithFile(sheet);
    audio.setMusicVolume(kMenuMusicVolume);
    if (vorn::Store::shared().getBool(SavedKeys::settingsMusic)) audio.playMusic(kMenuMusic, true);

    buildBackdrops();
    for (const Picture& p : kPictures) {
        auto sprite = vorn::Sprite::create(p.image);
        sprite->setPosition(p.position);
        addChild(sprite.get());
    }
    buildButtons();

    // Comes after buildButtons because opening a grid goes through closeWindows, which falls back
    // on playButton_. With both requests set the grid wins: btnPlay returns at once when it finds
    // a window open.
    if (worldToReopen != 0) showLevelGrid(worldToReopen);
    if (openWorldSelect) btnPlay(nullptr);
}

void MainMenu::onExit() {
    // If another menu has already put itself in layer, its pointer must survive this one's exit.
    if (layer == this) layer = nullptr;
    vorn::Layer::onExit();
}

void MainMenu::buildBackdrops() {
    for (const Backdrop& b : kBackdrops) {
        vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().addImage(b.image);
        // A texture that fails to load leaves an empty sprite, and the rest of the setup runs on
        // it unchanged.
        auto sprite =
            texture ? vorn::Sprite::createWithTexture(texture.get(), vorn::Rect(0, 0, b.width, b.height))
                    : vorn::Sprite::create();
        if (texture) {
            texture->setFilter(vorn::TextureFilter::Linear);
            texture->setRepeat(true);
        }
        sprite->setAnchorPoint(b.anchor);
        sprite->setPosition(b.position);
        sprite->setColor(b.color);
        addChild(sprite.get());
        // The second move takes no time and undoes the first, so each round ends exactly where it
        // began and no drift builds up.
        sprite->runAction(vorn::RepeatForever::create(
            vorn::Sequence::create(vorn::MoveBy::create(b.secondsPerLoop, -kBackdropLoop, 0.0f),
                                   vorn::MoveBy::create(0, kBackdropLoop, 0.0f))));
    }
}

void MainMenu::buildButtons() {
    auto menu = vorn::Menu::create();
    for (const MainButton& b : kMainButtons) {
        auto handler = b.handler;
        auto item = vorn::MenuItemImage::create(
            b.normal, b.pressed, [this, handler](vorn::Node* sender) { (this->*handler)(sender); });
        item->setPosition(b.x, kMainButtonY);
        menu->addChild(item.get());
        // Found by its handler and not by its place in the table, so the rows can be reordered.
        // closeWindows makes this button the default again.
        if (b.handler == &MainMenu::btnPlay) playButton_ = item;
    }
    addChild(menu.get());
    setDefaultButton(playButton_.get());
}

// powersHelpWindow is not tested by name; a window made by openWindow counts through dimLayer.
bool MainMenu::isAWindowOpened() const {
    return dimLayer || worldSelectWindow || settingsWindow || levelGridWindow || powersWindow;
}

// Overwrites the field and dimLayer without closing what they held, so a caller first checks that
// nothing is open or calls closeWindows. The layer tree keeps the window alive after the local
// reference ends.
vorn::Layer* MainMenu::openWindow(vorn::Layer*& field) {
    auto window = vorn::Layer::create();
    field = window.get();
    addChild(window.get(), kWindowZ);
    auto dim = vorn::LayerColor::create(kDim, kDimSize, kDimSize);
    dim->setPosition(kDimOrigin, kDimOrigin);
    dimLayer = dim.get();
    window->addChild(dim.get());
    auto panel = vorn::Sprite::create("mainmenu_bg_top.png");
    panel->setPosition(480, 320);
    window->addChild(panel.get());
    return window.get();
}

vorn::Menu* MainMenu::windowMenu(vorn::Layer* window) {
    auto menu = vorn::Menu::create();
    menu->registerForTouches(kWindowTouchPriority, true);
    window->addChild(menu.get());
    return menu.get();
}

vorn::MenuItem* MainMenu::addBackButton(vorn::Menu* menu) {
    auto back =
        vorn::MenuItemImage::create("menulevelselect_btn_back.png", "menulevelselect_btn_back_pressed.png",
                                    [this](vorn::Node* sender) { btnClose(sender); });
    back->setPosition(480, 82);
    menu->addChild(back.get());
    return back.get();
}

void MainMenu::setDefaultButton(vorn::MenuItem* item) {
    // A button the arrows focused does not stay pressed under the window that opens over it.
    if (defaultButton_ && defaultButton_ != item && defaultButton_->isSelected())
        defaultButton_->unselected();
    // Null is allowed, and then Enter and the arrows do nothing. The reference keeps a button in
    // existence after its window is gone, which is why the key handlers ask isRunning first.
    defaultButton_ = item;
}

void MainMenu::btnClose(vorn::Node* sender) {
    if (sender) Utilities::playSound(kClickSound);
    closeWindows(true);
}

void MainMenu::closeWindows(bool reopenWorldSelect) {
    auto close = [](auto*& field) {
        if (!field) return;
        field->removeFromParent(true);
        field = nullptr;
    };
    // The dim layer belongs to the window; removing it first leaves the window without it, as the
    // order of closing has always been.
    close(dimLayer);
    close(worldSelectWindow);
    close(settingsWindow);
    // Noted before the next call nulls the field.
    const bool hadLevelGrid = levelGridWindow != nullptr;
    close(levelGridWindow);
    setDefaultButton(playButton_.get());
    // btnPlay refuses to open while dimLayer or a window field is set, so this has to follow the
    // closing of the grid. It also replaces the default button set just above with one of its own.
    if (hadLevelGrid && reopenWorldSelect) btnPlay(nullptr);
    close(powersWindow);
    close(powersHelpWindow);
}

bool MainMenu::onBackKey() {
    if (isAWindowOpened())
        btnClose(nullptr);
    else
        vorn::Director::get().end();
    return true;
}

bool MainMenu::onKeyDown(int key) {
    if (key == vorn::keys::kEscape) return onBackKey();
    if (key == vorn::keys::kReturn) {
        // A reference of its own keeps the item alive during activate, whose handler may close the
        // window and change defaultButton_.
        vorn::RefPtr<vorn::MenuItem> item = defaultButton_;
        if (item && item->isRunning() && item->isEnabled()) item->activate();
        return true;
    }
    for (const auto& [code, direction] : kFocusKeys) {
        if (key != code) continue;
        moveFocus(direction);
        return true;
    }
    return false;
}

void MainMenu::moveFocus(vorn::Vec2 direction) {
    vorn::MenuItem* from = defaultButton_.get();
    if (!from || !from->isRunning() || !from->parent()) return;
    // The first arrow shows where the focus is; the next ones move it.
    if (!from->isSelected()) {
        from->selected();
        return;
    }
    vorn::MenuItem* best = nullptr;
    float bestScore = 0;
    for (const auto& child : from->parent()->children()) {
        auto* item = dynamic_cast<vorn::MenuItem*>(child.get());
        if (!item || item == from || !item->isEnabled() || !item->isVisible()) continue;
        const vorn::Vec2 d = item->position() - from->position();
        // Distance along the arrow, and below it the distance to the side. Down from a grid button
        // at (173, 487), the one at (173, 407) gives 80 and 0, while the one at (296, 407) gives
        // 80 and 123 and is dropped.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Only what lies within 45 degrees of the arrow, and straight ahead before diagonally nearer:
        // down from a grid's row is the next row, not the button beside.
        if (along <= 0 || across >= along) continue;
        const float score = along + kFocusAcrossWeight * across;
        // On equal scores the earlier child stays.
        if (!best || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    // With nothing in that direction the focus stays put and remains shown.
    if (!best) return;
    setDefaultButton(best);
    best->selected();
}
