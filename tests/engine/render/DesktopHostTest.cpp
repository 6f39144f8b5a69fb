// The desktop player in a real window on a private Xvfb display: it shows the scene (checked on a
// screenshot of the X screen taken with xwd), maps the mouse to one finger and the keys to the back
// key, follows resizes, and treats minimising as going to the background. Skipped without Xvfb.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/director/Director.h"
#include "engine/event/EventListener.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

extern char** environ;

// Known leaks outside this code, for the sanitizer build: D-Bus keeps a buffer SDL's video start-up
// made it allocate.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace easel::test {
namespace {

bool onPath(const char* program) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

pid_t spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A true-colour ZPixmap XWD file as Xvfb writes it: a big-endian header, a colour map, then pixels.
std::optional<ImagePixels> readXwd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    auto word = [&bytes](std::size_t index) {
        const std::size_t at = index * 4;
        return at + 4 <= bytes.size() ? (std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                                         std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3])
                                      : 0u;
    };
    const std::uint32_t headerSize = word(0), format = word(2), width = word(4), height = word(5);
    const std::uint32_t byteOrder = word(7), bytesPerLine = word(12), colours = word(19);
    // 24 bits a pixel come packed in 3 bytes (the lines keep their 32-bit length).
    const std::uint32_t pixelBytes = word(11) / 8;
    if (format != 2 || (pixelBytes != 3 && pixelBytes != 4) || height == 0) return std::nullopt;
    const std::size_t start = headerSize + colours * 12;
    if (bytesPerLine < width * pixelBytes || start + std::size_t(bytesPerLine) * height > bytes.size())
        return std::nullopt;
    ImagePixels image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[start + y * bytesPerLine + x * pixelBytes];
            // 0x00RRGGBB in the file's byte order.
            if (byteOrder == 0)
                image.rgba.insert(image.rgba.end(), {p[2], p[1], p[0], 255});
            else
                image.rgba.insert(image.rgba.end(),
                                  {p[pixelBytes - 3], p[pixelBytes - 2], p[pixelBytes - 1], 255});
        }
    }
    return image;
}

class DesktopHostTest : public RenderTest {
  protected:
    static void SetUpTestSuite() {
        // SDL_Quit unloads Mesa's driver, which leaves some start-up memory behind where the leak
        // checker can no longer name it; keeping the driver loaded keeps that memory reachable.
        for (const char* driver :
             {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            if (::dlopen(driver, RTLD_NOW | RTLD_NODELETE) != nullptr) break;
        if (!onPath("Xvfb")) return;
        // Xvfb picks a free display itself and names it once it takes clients: tests running side by
        // side (and other checkouts' tests on the same machine) never share, or kill, one server.
        int ready[2] = {-1, -1};
        if (::pipe(ready) != 0) return;
        xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x800x24",
                       "-nolisten", "tcp"});
        ::close(ready[1]);
        std::string number;
        char c = 0;
        while (xvfb_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(ready[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
        display_ = std::stoi(number);
        setenv("DISPLAY", (":" + std::to_string(display_)).c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ready_ = true;
    }
    static void TearDownTestSuite() {
        if (xvfb_ > 0) {
            ::kill(xvfb_, SIGTERM);
            waitFor(xvfb_);
        }
        xvfb_ = -1;
        ready_ = false;
    }

    // The desktop host makes its own context: no off-screen one here.
    void SetUp() override {
        EngineTest::SetUp();
        if (!ready_) GTEST_SKIP() << "Xvfb is not installed or did not start";
        Files::instance().addSearchPath(CHALKWICK_ASSET_ROOT);
        writeFixtureImages(assets_);
    }

    static Scene* squareScene() {
        Scene* scene = Scene::create();
        Sprite* square = Sprite::create("white.png");
        square->setPosition(480, 320);
        square->setScale(8.0f);
        square->setColor({40, 180, 90});
        scene->addChild(square);
        return scene;
    }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }

    TempFolder out_;
    static inline int display_ = 0;
    static inline pid_t xvfb_ = -1;
    static inline bool ready_ = false;
};

TEST_F(DesktopHostTest, TheWindowShowsTheScene) {
    DesktopHost host(DesktopOptions{}, HostHooks{});
    ASSERT_TRUE(host.open());
    EXPECT_EQ(host.drawableSize(), Size(960.0f, 640.0f));
    Director::instance().runWithScene(squareScene());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(host.frame(kFrame));

    if (!onPath("xwd")) GTEST_SKIP() << "xwd (x11-apps) is not installed";
    // The X server maps the window and takes the pictures in its own time: frames drawn before the
    // window is mapped are lost, and on a loaded machine that can be all of the first few. So frames go
    // on (a bounded number) until the server's screen shows the latest one.
    int square = 0;
    int other = 0;
    for (int attempt = 0; attempt < 40 && square <= 300 * 300; ++attempt) {
        if (attempt > 0) {
            ASSERT_TRUE(host.frame(kFrame));
        }
        const std::string shot = out_.file("screen.xwd");
        ASSERT_EQ(waitFor(spawn(
                      {"xwd", "-root", "-silent", "-display", ":" + std::to_string(display_), "-out", shot})),
                  0);
        const std::optional<ImagePixels> screen = readXwd(shot);
        ASSERT_TRUE(screen.has_value()) << "xwd wrote something unreadable";
        square = 0;
        other = 0;
        for (std::size_t i = 0; i < screen->rgba.size(); i += 4) {
            const int r = screen->rgba[i], g = screen->rgba[i + 1], b = screen->rgba[i + 2];
            if (std::abs(r - 40) < 6 && std::abs(g - 180) < 6 && std::abs(b - 90) < 6)
                ++square;
            else
                ++other;
        }
    }
    // The 320 x 320 pixel square is on screen, and it is not all that is (the frame around it is black).
    EXPECT_GT(square, 300 * 300);
    EXPECT_GT(other, 0);
}

TEST_F(DesktopHostTest, MouseIsOneFingerAndEscapeOrBackspaceIsTheBackKey) {
    DesktopHost host(DesktopOptions{}, HostHooks{});
    ASSERT_TRUE(host.open());
    Scene* scene = squareScene();
    Director::instance().runWithScene(scene);
    std::vector<std::string> seen;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&seen](Touch* touch, Event*) {
        seen.push_back("began " + std::to_string(int(touch->getLocation().x)) + "," +
                       std::to_string(int(touch->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&seen](Touch* touch, Event*) {
        seen.push_back("moved " + std::to_string(int(touch->getLocation().x)) + "," +
                       std::to_string(int(touch->getLocation().y)));
    };
    touches->onTouchEnded = [&seen](Touch*, Event*) { seen.push_back("ended"); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&seen](KeyCode key, Event*) {
        seen.push_back(key == KeyCode::Back ? "back" : "other key");
    };
    Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(keys, 3);
    host.frame(kFrame);

    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;  // not pressed: no touch
    event.motion.x = 10;
    event.motion.y = 10;
    push(event);
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 480;  // window pixels, y down
    event.button.y = 160;
    push(event);
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 240;
    event.motion.y = 320;
    push(event);
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 240;
    event.button.y = 320;
    push(event);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            event = {};
            event.type = type;
            event.key.keysym.sym = key;
            push(event);
        }
    }
    host.frame(kFrame);
    host.frame(kFrame);  // the scene change lock of the first frame is long gone
    EXPECT_EQ(seen, (std::vector<std::string>{"began 480,480", "moved 240,320", "ended", "back", "back"}));
}

TEST_F(DesktopHostTest, ResizingStretchesAndMinimisingGoesToTheBackground) {
    int backgrounds = 0;
    int foregrounds = 0;
    HostHooks hooks;
    hooks.enterBackground = [&] {
        ++backgrounds;
        Director::instance().stopAnimation();
    };
    hooks.enterForeground = [&] {
        ++foregrounds;
        Director::instance().startAnimation();
    };
    DesktopHost host(DesktopOptions{}, hooks);
    ASSERT_TRUE(host.open());
    Director::instance().runWithScene(squareScene());

    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 480);
    // The X server resizes in its own time; a loaded machine can take a while (up to 5 s here).
    for (int i = 0; i < 500 && Director::instance().getView()->getFrameSize() != Size(640.0f, 480.0f); ++i) {
        host.frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Director::instance().getView()->getFrameSize(), Size(640.0f, 480.0f));
    EXPECT_FLOAT_EQ(Director::instance().getView()->getScaleX(), 640.0f / 960.0f);
    EXPECT_FLOAT_EQ(Director::instance().getView()->getScaleY(), 480.0f / 640.0f);

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(event);
    host.frame(kFrame);
    EXPECT_TRUE(host.isInBackground());
    const double stoppedAt = Director::instance().getTotalTime();
    host.frame(kFrame);
    EXPECT_EQ(Director::instance().getTotalTime(), stoppedAt) << "nothing advances in the background";
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    push(event);
    host.frame(kFrame);
    EXPECT_FALSE(host.isInBackground());
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
}

TEST_F(DesktopHostTest, F11SwitchesFullScreenAndTheViewFollowsTheScreen) {
    DesktopHost host(DesktopOptions{}, HostHooks{});
    ASSERT_TRUE(host.open());
    Director::instance().runWithScene(squareScene());
    host.frame(kFrame);
    ASSERT_FALSE(host.isFullscreen());

    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    push(event);
    event.type = SDL_KEYUP;
    push(event);
    host.frame(kFrame);
    EXPECT_TRUE(host.isFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // The X server resizes in its own time (see above); the view then has the screen's size.
    for (int i = 0; i < 500 && Director::instance().getView()->getFrameSize() != Size(1280.0f, 800.0f); ++i) {
        host.frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Director::instance().getView()->getFrameSize(), Size(1280.0f, 800.0f));

    event.type = SDL_KEYDOWN;
    push(event);
    host.frame(kFrame);
    EXPECT_FALSE(host.isFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(DesktopHostTest, TheLoopEndsWhenTheGameAsksOrTheWindowCloses) {
    {
        DesktopOptions options;
        options.maxFrames = 300;  // a bound, should the end be missed
        int frames = 0;
        HostHooks hooks;
        hooks.afterFrame = [&frames](double) {
            if (++frames == 3) Director::instance().end();
        };
        DesktopHost host(options, hooks);
        ASSERT_TRUE(host.open());
        Director::instance().runWithScene(squareScene());
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(frames, 3);
    }
    Director::instance().reset();
    DesktopHost host(DesktopOptions{}, HostHooks{});
    ASSERT_TRUE(host.open());
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
    EXPECT_FALSE(host.frame(kFrame));
}

}  // namespace
}  // namespace easel::test
