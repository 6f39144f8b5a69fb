#pragma once
// The decorating panel: category buttons, each filling one six-choice grid with its pictures, and a Done
// button that closes the panel. A choice tapped in the grid is handed to the activity, which lays the
// picture on its room or drawing. Every button clicks; whether a grid choice clicks too is the row's.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace easel {
class Node;
class Sprite;
}  // namespace easel

class MiniGameFrame;

namespace kit {

struct ChoicePanelRules {
    // The picture choice `choice` of the grid shows for category `category`.
    std::function<std::string(int category, int choice)> choicePicture;
    // After a tap on a shown choice.
    std::function<void(int category, int choice)> chosen;
    // After Done closed the panel (grid hidden, nothing answers any more).
    std::function<void()> done;
    // A tap on a grid choice also plays the click.
    bool clickOnChoice = false;
};

class ChoicePanel {
  public:
    // The frame plays the click and gives the layer's space; it must outlive the panel (a member of the
    // frame's own class does).
    explicit ChoicePanel(MiniGameFrame& frame) : frame_(frame) {}

    // The panel's nodes, owned by the layer's tree. Every choice is a sprite of the grid.
    void setNodes(std::vector<easel::Node*> categories, easel::Node* grid,
                  std::vector<easel::Sprite*> choices, easel::Node* done);
    void setRules(ChoicePanelRules rules) { rules_ = std::move(rules); }

    // The category buttons and Done answer from now on; the grid shows once a category is pressed.
    void open();
    // Done, then the categories, then the grid's choices: every test runs, in that order, so one tap
    // on buttons that overlap answers each (as the panels always did). True when anything answered.
    bool touch(const easel::Vec2& point);

    // The category pressed last (0 before any).
    int category() const { return category_; }
    bool isCategoryEnabled(int category) const {
        return categoryEnabled_.at(static_cast<std::size_t>(category));
    }
    bool isChoiceEnabled(int choice) const { return choiceEnabled_.at(static_cast<std::size_t>(choice)); }
    bool isDoneEnabled() const { return doneEnabled_; }
    int categoryCount() const { return static_cast<int>(categories_.size()); }
    int choiceCount() const { return static_cast<int>(choices_.size()); }

  private:
    bool pressDone(const easel::Vec2& point);
    bool pressCategory(const easel::Vec2& point);
    bool tapChoice(const easel::Vec2& point);

    MiniGameFrame& frame_;
    std::vector<easel::Node*> categories_;
    easel::Node* grid_ = nullptr;
    std::vector<easel::Sprite*> choices_;
    easel::Node* done_ = nullptr;
    ChoicePanelRules rules_;
    std::vector<bool> categoryEnabled_;
    std::vector<bool> choiceEnabled_;
    bool doneEnabled_ = false;
    int category_ = 0;
};

}  // namespace kit
