// Every picture and sound the drawing game loads by a name it builds is shipped (the game's own name
// builders, every value they are called with).

#include <string>
#include <vector>

#include "activities/drawing/DrawingAssets.h"
#include "engine/platform/Files.h"
#include "tests/game/drawing/DrawingPlay.h"

namespace drawing_test {
namespace {

TEST(DrawingAssets, EveryRunTimePictureAndSoundIsShipped) {
    DrawingPlay game;  // sets up the asset search paths the game uses
    std::vector<std::string> files = {"sounds/drawingstart.mp3",      "sounds/hands-up.mp3",
                                      "sounds/selection.mp3",         "sounds/PencilSounds.mp3",
                                      "sounds/when-design apply.mp3", "particles/endScene.plist",
                                      "DrawingHandPinter.csb"};
    for (int d = 0; d < GamePlaySceneDrawing::kDesignCount; ++d) {
        files.push_back(drawing::lineDrawing(d));
        files.push_back("sounds/DrawingselectSound/" + std::to_string(d) + ".mp3");
        for (int k = 0; k < GamePlaySceneDrawing::kChoiceCount; ++k) {
            files.push_back(drawing::regionPicture(d, k));
            files.push_back(drawing::patternPicture(d, k));
            files.push_back(drawing::titlePicture(d, k));
            files.push_back(drawing::titleChoicePicture(d, k));
        }
        files.push_back(drawing::patternChoicePicture(d));
    }
    for (int r = 0; r < 4; ++r) files.push_back("sounds/DrawingGridSound/" + std::to_string(r) + ".mp3");
    for (int r = 0; r < 3; ++r) files.push_back("sounds/ColourDone/" + std::to_string(r) + ".mp3");
    for (int n = 1; n <= GamePlaySceneDrawing::kPupilCount; ++n)
        files.push_back("DrawingCh" + std::to_string(n) + ".csb");
    for (const std::string& file : files) EXPECT_TRUE(easel::Files::instance().exists(file)) << file;
    // Nothing the scene looked up was missing.
    EXPECT_EQ(game.scene->getStandInCount(), 0);
}

}  // namespace
}  // namespace drawing_test
