/*
 * Runs a two-level picker on three sets of enabled flags. Opening arms the categories and Done, a
 * category press fills and arms the grid, and a tap in the grid reports category and choice to the
 * rules. The flags run parallel to the node lists, so setNodes has to come before open. Done
 * clears every flag, and the panel then stays silent until it is opened again.
 */
#include "services/frame/ChoicePanel.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "services/frame/MiniGameFrame.h"

namespace kit {

void ChoicePanel::setNodes(std::vector<easel::Node*> categories, easel::Node* grid,
                           std::vector<easel::Sprite*> choices, easel::Node* done) {
    categories_ = std::move(categories);
    grid_ = grid;
    choices_ = std::move(choices);
    done_ = done;
    // The loops index nodes and flags with the same number, so the flags are resized whenever the
    // nodes are replaced.
    categoryEnabled_.assign(categories_.size(), false);
    choiceEnabled_.assign(choices_.size(), false);
    doneEnabled_ = false;
}

void ChoicePanel::open() {
    std::fill(categoryEnabled_.begin(), categoryEnabled_.end(), true);
    doneEnabled_ = true;
}

bool ChoicePanel::touch(const easel::Vec2& point) {
    const bool done = pressDone(point);
    // Stored one by one, because || on the calls themselves would stop at the first true. A
    // category press shows the grid before the choices are tested, so the same tap may also choose
    // from it.
    const bool category = pressCategory(point);
    const bool choice = tapChoice(point);
    return done || category || choice;
}

bool ChoicePanel::pressDone(const easel::Vec2& point) {
    if (!doneEnabled_ || !hits(frame_, done_, point)) return false;
    frame_.playEffect(kClickSound, false);
    if (grid_ != nullptr) grid_->setVisible(false);
    std::fill(choiceEnabled_.begin(), choiceEnabled_.end(), false);
    std::fill(categoryEnabled_.begin(), categoryEnabled_.end(), false);
    doneEnabled_ = false;
    // Called last, when the panel is already closed, so a rule that opens it again is not undone.
    if (rules_.done) rules_.done();
    return true;
}

bool ChoicePanel::pressCategory(const easel::Vec2& point) {
    bool pressed = false;
    for (int c = 0; c < categoryCount(); ++c) {
        if (!categoryEnabled_[static_cast<std::size_t>(c)] ||
            !hits(frame_, categories_[static_cast<std::size_t>(c)], point))
            continue;
        frame_.playEffect(kClickSound, false);
        for (int k = 0; k < choiceCount(); ++k) {
            if (rules_.choicePicture)
                choices_[static_cast<std::size_t>(k)]->setImage(rules_.choicePicture(c, k));
            choiceEnabled_[static_cast<std::size_t>(k)] = true;
        }
        if (grid_ != nullptr) grid_->setVisible(true);
        category_ = c;
        pressed = true;
    }
    return pressed;
}

bool ChoicePanel::tapChoice(const easel::Vec2& point) {
    if (grid_ == nullptr || !grid_->isVisible()) return false;
    bool tapped = false;
    for (int k = 0; k < choiceCount(); ++k) {
        if (!choiceEnabled_[static_cast<std::size_t>(k)] ||
            !hits(frame_, choices_[static_cast<std::size_t>(k)], point))
            continue;
        if (rules_.clickOnChoice) frame_.playEffect(kClickSound, false);
        if (rules_.chosen) rules_.chosen(category_, k);
        tapped = true;
    }
    return tapped;
}

}  // namespace kit
