// The dress-up activity's autoplay routine: chooses each pupil in turn, opens its four categories and
// puts one item of each on (from the second page for every other pupil, so both pages are played), then
// takes a photo and saves it, and returns once the frame has gone. The runner then taps home.

#include <filesystem>

#include "activities/dressup/GamePlaySceneDressUp.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/scene/Sprite.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/BotKit.h"

namespace {

using dressup::kKindCount;
using dressup::kPupilCount;
using dressup::kSlotCount;

// Long enough for the walk in, the flight and the unlock after a landing.
constexpr double kChoiceSeconds = 0.8;
constexpr double kAdmireSeconds = 3.0;

class DressUpBot : BotKit {
  public:
    DressUpBot(easel::HeadlessHost& host, std::string& notes) : BotKit(host, notes, "dressup") {}

    bool play() {
        if (scene() == nullptr) {
            note("dressup: the running scene is not the dress-up game");
            return false;
        }
        for (int pupil = 0; pupil < kPupilCount; ++pupil) {
            if (!dress(pupil)) return false;
        }
        // The child admires the four of them before the photo; the last landing's confetti settles.
        host().advance(kAdmireSeconds);
        return takeAndSaveAPhoto();
    }

  private:
    static GamePlaySceneDressUp* scene() { return dynamic_cast<GamePlaySceneDressUp*>(runningFrame()); }

    bool dress(int pupil) {
        const std::string k = std::to_string(pupil + 1);
        if (!keepTrying(
                "pupil " + k + " chosen",
                [&] { return shown("dressChar" + k) && scene()->isPupilSelectable(pupil); },
                [&] { tap("rect" + k); }))
            return false;
        for (int kind = 0; kind < kKindCount; ++kind) {
            const int category = kKindCount * pupil + kind;
            const int item = (pupil % 2 == 0 ? 0 : kSlotCount) + (kind + pupil) % kSlotCount;
            if (!putOn(category, item)) return false;
        }
        return done("pupil " + k + " dressed");
    }

    bool putOn(int category, int item) {
        const int pupil = dressup::pupilOf(category);
        easel::Sprite* part =
            scene()->getPart(0, pupil, static_cast<dressup::Part>(dressup::kindOf(category)));
        const std::string n = std::to_string(item);
        const std::string folder = "dressUp/item_" + std::to_string(category) + "/";
        const std::string want = dressup::isGlasses(category) ? folder + n + ".png" : folder + n + "/0.png";
        return keepTrying(
            "item " + n + " of category " + std::to_string(category) + " put on",
            [&] { return part->imageName() == want && scene()->getFlyingCopy() == nullptr; },
            [&] {
                tap("btn" + std::to_string(category));
                while (scene()->getCurrentPage() != item / kSlotCount) tap("grid/up");
                tapAt(worldPosition(scene()->getThumbnail(category, item / kSlotCount, item % kSlotCount)));
                host().advance(kChoiceSeconds);
            });
    }

    bool takeAndSaveAPhoto() {
        const auto state = [] { return scene()->getPhotoState(); };
        using State = GamePlaySceneDressUp::PhotoState;
        if (!keepTrying(
                "photo shown", [&] { return state() == State::Shown; },
                [&] {
                    tapAt(worldPosition(scene()->getCameraButton()));
                    // The headless host waits for the photo's write at the end of the frame, so its
                    // answer comes on the next one.
                    host().step();
                    waitFor("the photo frame",
                            [&] { return state() == State::Shown || state() == State::Dressing; });
                }))
            return false;
        const std::filesystem::path gallery =
            std::filesystem::path(easel::Files::instance().writableFolder()) / "gallery";
        const auto copies = [&] {
            std::error_code error;
            if (!std::filesystem::is_directory(gallery, error)) return 0;
            int count = 0;
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(gallery, error))
                ++count;
            return count;
        };
        const int before = copies();
        if (!keepTrying(
                "photo saved", [&] { return state() != State::Shown; }, [&] { tap("frame/save"); }))
            return false;
        if (!waitFor("the frame gone", [&] { return state() == State::Dressing; })) return false;
        if (!waitFor("a gallery copy", [&] { return copies() > before; })) return false;
        return done("photo saved into " + gallery.string());
    }

    static easel::Vec2 worldPosition(const easel::Node* node) {
        if (node == nullptr || node->getParent() == nullptr) return {};
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

// Known to autoplay under its activity's name from the start of the program.
[[maybe_unused]] const bool kRegistered = registerActivityBot(
    "dressup", [](easel::HeadlessHost& host, std::string& notes) { return DressUpBot(host, notes).play(); });

}  // namespace
