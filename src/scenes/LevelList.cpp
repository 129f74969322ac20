/*
 * Fills the level screen with a grid of numbered buttons, one per level, and wires them to
 * levelManager1. Each button carries a highlight strip, a padlock and a tick, all made in their
 * resting state. The button goes to both the manager and LevelMarks, while the padlock and tick go
 * to LevelMarks alone. The lists are filled in level order, so index i means level i + 1 in each.
 */
#include "scenes/LevelList.h"

#include <string>

#include "assets/LevelHighlight.h"
#include "frontend/levelManager1.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/glue/LevelMarks.h"
#include "scenes/kit/Layout.h"
#include "scenes/kit/SceneKit.h"
#include "world/flasher.h"

namespace flume {

namespace {

// The grid's area: below the title, above the hint, Next and Back.
constexpr Vector2 kGridCentre{0, 40};
constexpr Vector2 kGridSize{960, 1100};
constexpr float kGap = 36;
constexpr float kLargestButton = 240;

// A padlock drawn from plain rectangles, a shackle over a body, under the button's number.
GameObject* lockMark(const std::string& name, Transform* button, float side) {
    // With side = 200, w is 48 and the lock spans y = -93.2 to -30.8, inside the button's lower
    // half. In the lock's own space the posts reach down to 1.2 and the body up to 7.2, so they
    // overlap and no gap shows.
    const float w = side * 0.24f;
    RectTransform* lock = kit::rect(name, button, {0, -side * 0.31f}, {w, w * 1.3f});
    const Color metal{0.93f, 0.95f, 1, 1};
    const float bar = w * 0.16f;
    // None of the pieces is a raycast target, so a press on the padlock still reaches the button
    // under it.
    kit::image(name + "Left", lock->transform(), {-w * 0.32f, w * 0.3f}, {bar, w * 0.55f}, metal)->raycastTarget = false;
    kit::image(name + "Right", lock->transform(), {w * 0.32f, w * 0.3f}, {bar, w * 0.55f}, metal)->raycastTarget = false;
    kit::image(name + "Top", lock->transform(), {0, w * 0.55f}, {w * 0.8f, bar}, metal)->raycastTarget = false;
    kit::image(name + "Body", lock->transform(), {0, -w * 0.2f}, {w, w * 0.7f}, metal)->raycastTarget = false;
    kit::image(name + "Hole", lock->transform(), {0, -w * 0.2f}, {bar, w * 0.3f}, kit::palette::darkText)->raycastTarget = false;
    lock->gameObject()->setActive(false);
    return lock->gameObject();
}

// A tick in a green disc at the button's upper right corner.
GameObject* tickMark(const std::string& name, Transform* button, float side) {
    // For side = 200, d is 64 and the centre lies at 71.2 on both axes, so the disc reaches 103.2
    // and slightly overhangs the button's edge at 100.
    const float d = side * 0.32f;
    Image* disc = kit::image(name, button, {side / 2 - d * 0.45f, side / 2 - d * 0.45f}, {d, d}, kit::palette::buttonAlt);
    disc->raycastTarget = false;
    kit::label(name + "Mark", disc->transform(), {0, 0}, {d, d}, "\u2713", static_cast<int>(d * 0.7f));
    disc->gameObject()->setActive(false);
    return disc->gameObject();
}

}  // namespace

void addLevelList(levelManager1* levels, const Content& content) {
    Transform* t = levels->transform();
    Text* title = kit::label("LevelListTitle", t, {0, 690}, {900, 130}, "CHOOSE A LEVEL", 84);
    kit::slideIn(title->rectTransform(), SlideType::FromTop);
    auto* marks = levels->gameObject()->addComponent<LevelMarks>();
    const int count = static_cast<int>(content.levels.size());
    const kit::Cells cells = kit::grid(count, kGridCentre, kGridSize, kGap, kLargestButton);
    // Padlock and tick are sized from the cell, so they follow whatever button size the grid
    // gives.
    const float side = cells.size.x;
    for (int i = 0; i < count; ++i) {
        const int n = i + 1;
        const std::string number = std::to_string(n);
        Button* b = kit::button("LevelButton" + number, t, cells.centres[static_cast<std::size_t>(i)], cells.size, number,
                                kit::palette::button);
        // levelSetting gets the number counted from 1, while the lists count from 0: button 3
        // passes 3, and its hint is LevelsHint[2].
        b->onClick.bind(levels, "levelManager1.levelSetting", &levelManager1::levelSetting, n);
        b->onClick.bind(levels, "levelManager1.LevelsHintSettings", &levelManager1::LevelsHintSettings);
        // First child: the selection highlight, a strip that the chosen level's animator sweeps.
        RectTransform* hl = kit::fill("Highlight" + number, b->transform());
        hl->transform()->setSiblingIndex(0);
        Image* fill = hl->gameObject()->addComponent<Image>();
        fill->color = Color{1, 1, 1, 0.45f};
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Vertical;
        fill->setFillAmount(LevelHighlight::kIdleFill);
        fill->raycastTarget = false;
        auto* anim = hl->gameObject()->addComponent<Animator>();
        anim->setController(LevelHighlight::animation());
        // Left off so that the strip keeps its idle fill until something enables this animator.
        anim->setEnabled(false);
        levels->levelButton.push_back(b);
        levels->LevelsHint.push_back(content.levels[static_cast<std::size_t>(i)].objective);
        marks->levels.push_back(b);
        marks->locks.push_back(lockMark("Lock" + number, b->transform(), side));
        marks->ticks.push_back(tickMark("Passed" + number, b->transform(), side));
    }
    // Starts empty, since no level has been chosen when the list is built.
    levels->LevelHintTxt = kit::label("LevelHintTxt", t, {0, -620}, {900, 160}, "", 44);
    Button* next = kit::button("LevelNextButton", t, {200, -800}, {380, 140}, "NEXT", kit::palette::buttonAlt);
    next->onClick.bind(levels, "levelManager1.Next", &levelManager1::Next);
    // The pulse fades the button in and out through its canvas group, once a level is chosen.
    next->gameObject()->addComponent<CanvasGroup>();
    auto* pulse = next->gameObject()->addComponent<flasher>();
    pulse->speed = 1.5f;
    pulse->setEnabled(false);
    levels->NextBtn = next;
}

}  // namespace flume
