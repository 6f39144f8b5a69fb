// Puzzles 1 and 2, the difference pictures: five spots each, found in any order; the fifth find
// fades the picture out and starts the next pupil's turn.

#include <string>

#include "activities/puzzle/GamePlayScenePuzzleSloving.h"
#include "activities/puzzle/PuzzleAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "services/Steps.h"

using namespace puzzle;

namespace {

using Puzzle = GamePlayScenePuzzleSloving;

constexpr const char* kPictureNodes[Puzzle::kPictureCount] = {"itemfindingBg", "itemfindingBg1"};
// The turn each picture's last find starts.
constexpr int kNextTurn[Puzzle::kPictureCount] = {2, 3};
constexpr const char* kPointer = "HandPointerAni";
constexpr const char* kPromptSound = "sounds/differencefindstr.mp3";
// The finds count up in the order they are made: "sounds/PuzzleWrongRight/0.mp3" for the first.
constexpr const char* kFindSoundFolder = "sounds/PuzzleWrongRight/";
constexpr int kLastFind = Puzzle::kSpotCount - 1;
constexpr float kPictureGoneDelay = 1.0f;

}  // namespace

void GamePlayScenePuzzleSloving::loadPictures() {
    for (int p = 0; p < kPictureCount; ++p) {
        pictures_[p] = need(root_, kPictureNodes[p], kRootFile);
        pictureTimelines_[p] = runTimeline(pictures_[p], kPictureFiles[p]);
        foundCount_[p] = -1;
        for (int k = 0; k < kSpotCount; ++k) {
            spots_[p][k] = need(pictures_[p], "click" + std::to_string(k), kPictureFiles[p]);
            mirroredSpots_[p][k] = need(spots_[p][k], "mirror", kPictureFiles[p]);
            circles_[p][k] = need(pictures_[p], "differcircle" + std::to_string(k), kPictureFiles[p]);
        }
    }
}

void GamePlayScenePuzzleSloving::armPicture(int picture) { differenceArmed_[picture].fill(true); }

// Skipped when the child found all five before the hint was due: the picture is already on its way out.
void GamePlayScenePuzzleSloving::hintPicture(int picture) {
    if (foundCount_[picture] == kLastFind) return;
    playEffect(kPromptSound, false);
    pictureTimelines_[picture]->play(kPointer, true);
}

// A child taps the difference on either picture; both count the same.
void GamePlayScenePuzzleSloving::tapSpot(int picture, int spot, const easel::Vec2& point) {
    if (!differenceArmed_[picture][spot]) return;
    if (!hits(spots_[picture][spot], point) && !hits(mirroredSpots_[picture][spot], point)) return;
    differenceArmed_[picture][spot] = false;
    easel::Timeline* timeline = pictureTimelines_[picture].get();
    kit::holdFrame(*timeline, 0);
    spots_[picture][spot]->setVisible(true);
    circles_[picture][spot]->setVisible(true);
    const int found = ++foundCount_[picture];
    playEffect((kFindSoundFolder + std::to_string(found) + ".mp3").c_str(), false);
    if (found != kLastFind) {
        timeline->play(kPointer, true);
        return;
    }
    burstCompletion();
    easel::Node* node = pictures_[picture];
    const int next = kNextTurn[picture];
    runSteps({{kPictureGoneDelay, [node] { node->runAction(easel::FadeOut::create(kFadeSeconds)); }},
              {kFadeSeconds, [this, next] { startTurn(next); }}});
}
