/*
 * Paints a few small images pixel by pixel, saves them as PNG files next to two hand-written
 * property lists, and then builds a scene that loads them back through the engine's ordinary
 * caches. writeAssets has to run first: it adds the folder to the search paths, and createScene
 * asks for files by bare name only. Within createScene the atlas frames are registered before the
 * first sprite, because names such as "white.png" exist only as frames, not as files. The fit to
 * the window is computed once, from the size the director reports at that moment.
 */
#include "engine/demo/EngineDemo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/actions/Repeat.h"
#include "engine/actions/TweenActions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SpriteBatchNode.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

using Paint = std::function<Color4B(int x, int y)>;

constexpr Color4B kRed{220, 30, 30, 255}, kYellow{250, 220, 40, 255}, kBlue{30, 60, 230, 255},
    kCyan{40, 220, 230, 255}, kWhite{255, 255, 255, 255}, kGreen{0, 200, 0, 255}, kDarkGreen{0, 90, 0, 255};

// An RGBA picture in memory, four bytes per pixel, rows from the top down with no padding. It
// starts as zeros, so whatever is not painted stays fully transparent.
struct Image {
    int width, height;
    std::vector<uint8_t> rgba;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    // The callback gets coordinates relative to the rectangle, not to the image. Nothing is
    // clipped: the rectangle must lie wholly inside the image, or the writes leave the buffer.
    void paint(int x0, int y0, int w, int h, const Paint& paint) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color4B c = paint(x, y);
                uint8_t* p = &rgba[(size_t(y0 + y) * width + x0 + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
    }
    bool save(const fs::path& path) {
        // The surface borrows the pixels of rgba instead of copying them, so it must be freed
        // before the image goes away. RGBA32 names the byte order in memory, which matches what
        // paint stores on either endianness.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) log("demo: cannot write %s: %s", path.c_str(), SDL_GetError());
        // Also reached when the surface could not be created; SDL ignores a null here.
        SDL_FreeSurface(s);
        return ok;
    }
};

struct AtlasFrame {
    const char* name;
    // x and y are the top-left corner of the stored pixels, inside the extruded border. For a
    // rotated frame the area taken in the atlas is h wide and w high: "bar.png" is 32x16 but
    // covers 16x32.
    int x, y, w, h;  // unrotated size
    bool rotated;
    Paint paint;  // in the frame's own upright coordinates, y down
};

// Only one quarter differs in colour, so every quarter turn or flip of the mark gives a different
// picture.
Color4B mark(int x, int y) {
    return x < 12 && y < 12 ? kYellow : kRed;
}
Color4B bar(int x, int) {
    return x < 16 ? kBlue : kCyan;
}
// A frame two pixels thick around a 48x24 button: columns 0, 1, 46 and 47, rows 0, 1, 22 and 23.
// The blue part is half the shade plus 100, so 150 gives 175 and 230 gives 215; even shade 255
// gives 227, which still fits a byte.
Color4B button(int x, int y, uint8_t shade) {
    bool border = x < 2 || y < 2 || x > 45 || y > 21;
    return border ? Color4B{30, 30, 30, 255} : Color4B{shade, shade, uint8_t(shade / 2 + 100), 255};
}

// Two pixels apart, each extruded by one pixel, so that linear sampling at a frame's edge never reaches
// its neighbour (an eraser that bled in transparency would leave a faint seam).
const AtlasFrame kFrames[] = {
    {"mark.png", 1, 1, 24, 24, false, mark},
    {"bar.png", 27, 1, 32, 16, true, bar},
    {"white.png", 45, 1, 16, 16, false, [](int, int) { return kWhite; }},
    {"button.png", 1, 35, 48, 24, false, [](int x, int y) { return button(x, y, 150); }},
    {"button_p.png", 51, 35, 48, 24, false, [](int x, int y) { return button(x, y, 230); }},
};

bool writeAtlas(const fs::path& folder) {
    Image atlas(128, 64);
    std::string frames;
    for (const AtlasFrame& f : kFrames) {
        int storedW = f.rotated ? f.h : f.w, storedH = f.rotated ? f.w : f.h;
        // The painted area is one pixel larger on each side than the frame, which is why a frame
        // cannot start at 0 in the atlas. Clamping maps the extra pixels to the nearest edge
        // pixel: for a width of 24, px 0 and 1 both read column 0, and px 24 and 25 both read
        // column 23.
        atlas.paint(f.x - 1, f.y - 1, storedW + 2, storedH + 2, [&](int px, int py) {
            int sx = std::clamp(px - 1, 0, storedW - 1), sy = std::clamp(py - 1, 0, storedH - 1);
            // Stored a quarter turn clockwise: the upright (x, y) lands at (h - 1 - y, x).
            return f.rotated ? f.paint(sy, f.h - 1 - sx) : f.paint(sx, sy);
        });
        // snprintf cuts an entry that does not fit, which would leave broken XML, so a much longer
        // frame name needs a larger buffer. The sizes written are the upright ones even for a
        // rotated frame; the rotated flag tells the reader to swap them.
        char entry[512];
        std::snprintf(entry, sizeof entry,
                      "<key>%s</key><dict><key>frame</key><string>{{%d,%d},{%d,%d}}</string>"
                      "<key>offset</key><string>{0,0}</string><key>rotated</key><%s/>"
                      "<key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>"
                      "<key>sourceSize</key><string>{%d,%d}</string></dict>\n",
                      f.name, f.x, f.y, f.w, f.h, f.rotated ? "true" : "false", f.w, f.h, f.w, f.h);
        frames += entry;
    }
    std::ofstream plist(folder / "demo_atlas.plist");
    plist
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict>\n<key>frames</key><dict>\n"
        << frames
        << "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>demo_atlas.png</string><key>size</key><string>{128,64}</string>"
           "</dict>\n</dict></plist>\n";
    return atlas.save(folder / "demo_atlas.png") && plist.good();
}

bool writeParticles(const fs::path& folder) {
    Image spark(16, 16);
    spark.paint(0, 0, 16, 16, [](int x, int y) {
        // The centre of 16 pixels lies at 7.5, between the two middle ones. Alpha falls with the
        // distance from it: pixel (7, 7) gets 232, (0, 7) gets 15. In the corners d is about 1.33,
        // and the clamp keeps the negative result from being converted to a byte.
        float d = std::hypot(x - 7.5f, y - 7.5f) / 8;
        return Color4B{255, 255, 255, uint8_t(255 * std::clamp(1 - d, 0.0f, 1.0f))};
    });
    const std::pair<const char*, const char*> values[] = {
        {"maxParticles", "120"},
        {"duration", "-1"},
        {"emitterType", "0"},
        {"gravityx", "0"},
        {"gravityy", "-220"},
        {"speed", "190"},
        {"speedVariance", "40"},
        {"angle", "90"},
        {"angleVariance", "20"},
        {"particleLifespan", "1.2"},
        {"particleLifespanVariance", "0.3"},
        {"startParticleSize", "14"},
        {"startParticleSizeVariance", "4"},
        {"finishParticleSize", "4"},
        {"startColorRed", "1"},
        {"startColorGreen", "0.7"},
        {"startColorBlue", "0.2"},
        {"startColorAlpha", "1"},
        {"finishColorRed", "1"},
        {"finishColorGreen", "0.1"},
        {"finishColorBlue", "0"},
        {"finishColorAlpha", "0"},
        {"sourcePositionVariancex", "6"},
        {"sourcePositionVariancey", "0"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "1"},
        {"textureFileName", "demo_spark.png"},
    };
    std::ofstream plist(folder / "demo_particles.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (auto [key, value] : values) {
        // The texture name is the one value written as a string element; the others go out as
        // reals, whole numbers included.
        bool text = std::string(key) == "textureFileName";
        plist << "<key>" << key << "</key><" << (text ? "string" : "real") << ">" << value << "</"
              << (text ? "string" : "real") << ">\n";
    }
    plist << "</dict></plist>\n";
    return spark.save(folder / "demo_spark.png") && plist.good();
}

// Lines drawn over everything else of the layer.
class DemoLines : public Node {
  public:
    // The points go through the transform but the width is a plain number, so it is scaled by
    // hand. toWorld.a serves as the scale because the root is scaled evenly and not rotated; at
    // scale 2 the line is 12 wide.
    void drawAfterChildren(Renderer& renderer, const AffineTransform& toWorld) override {
        renderer.drawLine(toWorld.apply(Vec2(20, 150)), toWorld.apply(Vec2(220, 150)), 6 * toWorld.a,
                          {0.9f, 0.1f, 0.1f, 1});
    }
};

// Draws two sprites into an off-screen canvas. The 16x16 white frame scaled by 6 and 3 fills all
// 96x48 in green; scaled by 3 and moved to x 48 it covers the right half, where the erase blend
// removes the green. The eraser has to be drawn second, and both draws belong between begin and
// end.
RefPtr<RenderTexture> makeCanvas() {
    auto canvas = RenderTexture::create(96, 48);
    auto paint = Sprite::create("white.png");
    paint->setAnchorPoint(Vec2(0, 0));
    paint->setScaleX(6);
    paint->setScaleY(3);
    paint->setColor({0, 200, 0});
    auto eraser = Sprite::create("white.png");
    eraser->setAnchorPoint(Vec2(0, 0));
    eraser->setPosition(48, 0);
    eraser->setScale(3);
    eraser->setBlendMode(BlendMode::Erase);
    canvas->begin();
    canvas->drawNode(*paint);
    canvas->drawNode(*eraser);
    canvas->end();
    return canvas;
}

}  // namespace

bool EngineDemo::writeAssets(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log("demo: cannot make %s: %s", folder.c_str(), error.message().c_str());
        return false;
    }
    // If the atlas fails, the particle files are not attempted, but the strip below is still
    // written.
    bool ok = writeAtlas(folder) && writeParticles(folder);
    Image strip(16, 16);
    strip.paint(0, 0, 16, 16, [](int x, int) { return x < 8 ? kGreen : kDarkGreen; });
    ok = strip.save(fs::path(folder) / "demo_strip.png") && ok;
    // A missing font is logged and leaves the result unchanged, so the demo also runs on a machine
    // without it.
    fs::copy_file(kFontSource, fs::path(folder) / "demo_font.ttf", fs::copy_options::overwrite_existing,
                  error);
    if (error) log("demo: no font at %s (%s); the label stays empty", kFontSource, error.message().c_str());
    FileUtils::get().addSearchPath(folder);
    return ok;
}

RefPtr<Scene> EngineDemo::createScene() {
    SpriteFrameCache::get().addSpriteFramesWithFile("demo_atlas.plist");
    auto scene = Scene::create();
    Size window = Director::get().windowSize();
    // The smaller ratio keeps the whole design area visible. A 1024x768 window gives min(2.13,
    // 2.4) = 2.13, and centring then leaves about 43 points free above and below.
    float scale = std::min(window.width / kDesignSize.width, window.height / kDesignSize.height);

    auto root = make<DemoLines>();
    root->setAnchorPoint(Vec2(0, 0));
    root->setContentSize(kDesignSize);
    root->setScale(scale);
    root->setPosition((window.width - kDesignSize.width * scale) / 2,
                      (window.height - kDesignSize.height * scale) / 2);
    scene->addChild(root.get());

    root->addChild(
        LayerGradient::create(kGradientTop, kGradientBottom, kDesignSize.width, kDesignSize.height).get(),
        -10);

    auto batch = SpriteBatchNode::create("demo_atlas.png");
    root->addChild(batch.get());
    // Places a frame of the atlas in the batch and hands the sprite back, so that a call can go on
    // to turn, flip or animate it.
    auto add = [&](const char* frame, float x, float y) {
        auto s = Sprite::create(frame);
        s->setPosition(x, y);
        batch->addChild(s.get());
        return s;
    };
    add("mark.png", 40, 280);
    add("mark.png", 80, 280)->setRotation(90);
    add("mark.png", 120, 280)->setFlipY(true);
    add("bar.png", 170, 280);
    // The last mark stands at 20 + 39 * 11 = 449. At half size a mark is 12 points wide and the
    // step is 11, so neighbours overlap by one point.
    for (int i = 0; i < 40; ++i) add("mark.png", 20 + i * 11.0f, 240)->setScale(0.5f);
    // This mark turns once every two seconds, so its look in a screenshot depends on how many
    // frames have run.
    add("mark.png", 300, 280)->runAction(RepeatForever::create(RotateBy::create(2, 360)).get());

    auto tinted = Sprite::create("white.png");
    tinted->setColor({255, 0, 255});
    tinted->setScale(2);
    tinted->setPosition(230, 280);
    root->addChild(tinted.get());

    if (RefPtr<Texture> strip = TextureCache::get().addImage("demo_strip.png")) {
        // The sprite's rectangle is 480 wide on a texture of 16, so it shows 30 repeats, and that
        // needs wrapping switched on. The setting belongs to the texture, not to this sprite.
        strip->setRepeat(true);
        auto ground = Sprite::createWithTexture(strip.get(), Rect(0, 0, kDesignSize.width, 16));
        ground->setAnchorPoint(Vec2(0, 0));
        root->addChild(ground.get());
    }

    auto label = Label::create("Vorn engine", "demo_font", 28);
    label->setColor({250, 220, 40});
    label->setPosition(240, 200);
    root->addChild(label.get());

    // The callback keeps a plain pointer, so the label must live as long as the button can be
    // tapped. Both hang under the same root.
    Label* labelPtr = label.get();
    auto buttonItem = MenuItemImage::create("button.png", "button_p.png", [labelPtr](Node*) {
        labelPtr->setString(labelPtr->string() == "Vorn engine" ? "Tapped!" : "Vorn engine");
    });
    buttonItem->setPosition(400, 200);
    root->addChild(Menu::create({buttonItem.get()}).get());

    auto canvas = makeCanvas();
    canvas->setPosition(380, 90);
    root->addChild(canvas.get());

    auto fountain = ParticleSystem::create("demo_particles.plist");
    fountain->setPosition(240, 60);
    root->addChild(fountain.get());
    return scene;
}

}  // namespace vorn
