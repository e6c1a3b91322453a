// A real window under a virtual X display (Xvfb, with a window manager for maximising): a level keeps
// its picture when the window is resized and maximised while it runs: the world covers the window
// edge to edge, the controls keep their distance from its corners, and nothing is cut off. The
// pictures go to <build>/screenshots/ for a person to look at.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/hud/GameHud.h"
#include "game/support/GameScenario.h"
#include "game/util/Utilities.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A program started in the background and stopped (by its id) at the end.
class Child {
  public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }
    // Starts `argv` with stdin and stderr on /dev/null and stdout on `out` (or /dev/null too).
    bool start(const std::vector<std::string>& argv, int out = -1) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (out >= 0)
            posix_spawn_file_actions_adddup2(&actions, out, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = 0;
        return rc == 0;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = 0;
};

// Xvfb on a display number it picks itself (-displayfd), so that parallel runs never collide.
bool startXvfb(Child& server, std::string& display) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // Xvfb writes the display number to its stdout (the pipe) once it takes connections.
    bool started =
        server.start({"Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (started && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display = ":" + number;
    return true;
}

// Mesa unloads its GL driver with the window. LeakSanitizer then finds a few allocations of the driver
// unreferenced, as the references lived in the unloaded library, and with no module left to name them
// by they cannot be suppressed. Kept loaded, the driver still holds them and nothing is reported.
void keepGlDriverLoaded() {
    dlopen("libGL.so.1", RTLD_NOW | RTLD_NODELETE);
    void* mesa = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    link_map* map = nullptr;
    if (!mesa || dlinfo(mesa, RTLD_DI_LINKMAP, &map) != 0 || !map) return;
    const std::filesystem::path driver =
        std::filesystem::path(map->l_name).parent_path() / "dri" / "swrast_dri.so";
    dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
}

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    bool dark(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return p[0] < 16 && p[1] < 16 && p[2] < 16;
    }
    // Of a row or column at the picture's edge, the share of pixels that are (nearly) black.
    float darkShare(bool row, int at) const {
        int dark = 0, n = row ? width : height;
        for (int i = 0; i < n; ++i) dark += row ? this->dark(i, at) : this->dark(at, i);
        return float(dark) / float(n);
    }
};

class WindowResizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!startXvfb(server_, display_)) GTEST_SKIP() << "no Xvfb to open a window on";
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        keepGlDriverLoaded();
        // Without a window manager X has no maximising; openbox honours both resizes and maximising.
        hasManager_ = manager_.start({"openbox", "--sm-disable"});
    }
    void TearDown() override {
        platform_.reset();
        manager_.stop();
        server_.stop();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
    }

    // Events in until `done` holds (or a few seconds have passed), as the runner's loop takes them.
    template <typename Done>
    bool pumpUntil(Done done) {
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < until) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) platform_->handle(e);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void settle() {
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        pumpUntil([&] { return Clock::now() >= until; });
    }

    // A few frames at the current size, then the picture, checked and saved as `name`.
    void checkPicture(GameScenario& game, const std::string& name) {
        SCOPED_TRACE(name);
        game.step(3);
        vorn::Renderer& renderer = *platform_->renderer();
        Picture p;
        ASSERT_TRUE(renderer.readPixels(p.rgba, p.width, p.height));
        const std::filesystem::path folder = std::filesystem::path(VORN_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(renderer.saveScreenshot((folder / (name + ".png")).string()));

        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(platform_->window(), &w, &h);
        EXPECT_EQ(p.width, w);
        EXPECT_EQ(p.height, h);
        // The fitting asks for no band here: sky and ground run to every edge of the window.
        for (bool row : {true, false})
            for (int at : {1, (row ? p.height : p.width) - 2})
                EXPECT_LT(p.darkShare(row, at), 0.2f)
                    << (row ? "row " : "column ") << at << " is a black band";

        // The design area as large as fits, and each control its own distance from its corners.
        const vorn::Size window = vorn::Director::get().windowSize();
        GameScene* scene = game.scene();
        ASSERT_TRUE(scene);
        const float fit = std::min(window.width / 960, window.height / 640);
        EXPECT_FLOAT_EQ(scene->gameLayer->scale(), fit);
        EXPECT_FLOAT_EQ(scene->hud->scale(), fit);
        GameHud& hud = *scene->hud;
        auto corner = [&](vorn::Node* control, bool right, bool top) {
            const vorn::Vec2 at = control->parent()->convertToWorldSpace(control->position());
            return vorn::Vec2(right ? window.width - at.x : at.x, top ? window.height - at.y : at.y);
        };
        const vorn::Vec2 jump = corner(hud.jumpButton, true, false);
        const vorn::Vec2 left = corner(hud.leftArrow, false, false);
        EXPECT_NEAR(jump.x, jump.y, 0.01f) << "the jump button as far from the right as from the bottom";
        EXPECT_NEAR(left.x, left.y, 0.01f) << "the left arrow as far from the left as from the bottom";
        EXPECT_NEAR(jump.x, left.x, 0.01f);
        const vorn::Vec2 pause = corner(hud.pauseButton, false, true);
        EXPECT_NEAR(pause.x, 42 * fit, 0.01f);
        EXPECT_NEAR(pause.y, 42 * fit, 0.01f);
        // Drawn where they are: hiding the HUD changes the picture at each control's centre.
        std::vector<vorn::Vec2> centres;
        for (vorn::Node* control :
             {static_cast<vorn::Node*>(hud.leftArrow), static_cast<vorn::Node*>(hud.jumpButton),
              static_cast<vorn::Node*>(hud.pauseButton)})
            centres.push_back(control->parent()->convertToWorldSpace(control->position()));
        hud.setVisible(false);
        game.step(1);
        Picture bare;
        ASSERT_TRUE(renderer.readPixels(bare.rgba, bare.width, bare.height));
        hud.setVisible(true);
        const float pixels = float(p.width) / window.width;
        for (vorn::Vec2 c : centres) {
            const size_t at = (size_t(float(p.height) - c.y * pixels) * p.width + size_t(c.x * pixels)) * 4;
            EXPECT_NE(std::vector<uint8_t>(p.rgba.begin() + at, p.rgba.begin() + at + 3),
                      std::vector<uint8_t>(bare.rgba.begin() + at, bare.rgba.begin() + at + 3))
                << "nothing drawn at the control's centre " << c.x << "," << c.y;
        }
        for (vorn::Node* control :
             {static_cast<vorn::Node*>(hud.leftArrow), static_cast<vorn::Node*>(hud.rightArrow),
              static_cast<vorn::Node*>(hud.jumpButton), static_cast<vorn::Node*>(hud.starButton),
              static_cast<vorn::Node*>(hud.pauseButton)}) {
            const vorn::Rect box = control->boundingBox();
            const vorn::Vec2 low = control->parent()->convertToWorldSpace({box.origin.x, box.origin.y});
            const vorn::Vec2 high = control->parent()->convertToWorldSpace(
                {box.origin.x + box.size.width, box.origin.y + box.size.height});
            EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= window.width && high.y <= window.height)
                << "a control cut off by the window's edge";
        }
    }

    Child server_, manager_;
    std::string display_;
    bool hasManager_ = false;
    std::unique_ptr<vorn::Platform> platform_;
};

TEST_F(WindowResizeTest, ALevelRefitsItsPictureToEveryNewSizeAndWhenMaximised) {
    GameScenario game;
    vorn::Director::reset();  // forgets the sheets the scenario loaded with no renderer to draw them
    vorn::PlatformOptions options;
    platform_ = std::make_unique<vorn::Platform>(options);
    ASSERT_TRUE(platform_->start());
    SDL_Window* window = platform_->window();
    // As at launch: the renderer first, then the shared sheets, so that their textures are drawable.
    vorn::Director::get().setRenderer(platform_->renderer());
    Utilities::initUtilities();
    ASSERT_TRUE(game.startLevel(GameScenario::fixture("fixture_flat.vornlevel")));

    const struct { int width, height; } sizes[] = {{960, 640}, {1200, 600}, {400, 260}, {960, 640}};
    for (const auto& size : sizes) {
        SDL_SetWindowSize(window, size.width, size.height);
        ASSERT_TRUE(pumpUntil([&] {
            vorn::Size now = vorn::Director::get().windowSize();
            return now.width == float(size.width) && now.height == float(size.height);
        })) << "the window never became "
            << size.width << "x" << size.height;
        checkPicture(game, "resized-" + std::to_string(size.width) + "x" + std::to_string(size.height));
    }

    if (!hasManager_) GTEST_SKIP() << "no window manager (openbox) to maximise the window";
    // The manager may still be starting: the request is repeated until it is heard.
    ASSERT_TRUE(pumpUntil([&] {
        if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) SDL_MaximizeWindow(window);
        return vorn::Director::get().windowSize().width > 1800;
    })) << "the window was not maximised";
    settle();  // the manager may adjust the size once more
    checkPicture(game, "maximised");
}

}  // namespace
