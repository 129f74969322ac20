#include "scenes/LevelList.h"

#include "frontend/levelManager1.h"
#include "platform/anim/Animator.h"
#include "scenes/kit/SceneKit.h"
#include "world/flasher.h"

namespace flume {

void addLevelList(levelManager1* levels, const Content& content) {
    Transform* t = levels->transform();
    kit::label("LevelListTitle", t, {0, 690}, {900, 130}, "CHOOSE A LEVEL", 84);
    const int columns = 3;
    for (std::size_t i = 0; i < content.levels.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        float x = (static_cast<float>(static_cast<int>(i) % columns) - 1) * 300;
        float y = 480 - static_cast<float>(static_cast<int>(i) / columns) * 230;
        Button* b = kit::button("LevelButton" + std::to_string(n), t, {x, y}, {240, 200}, std::to_string(n), kit::palette::button);
        b->onClick.bind(levels, "levelManager1.levelSetting", &levelManager1::levelSetting, n);
        // First child: the selection highlight, an animated fill.
        RectTransform* hl = kit::fill("Highlight", b->transform());
        hl->transform()->setSiblingIndex(0);
        Image* fill = hl->gameObject()->addComponent<Image>();
        fill->color = Color{1, 1, 1, 0.45f};
        fill->type = ImageType::Filled;
        fill->raycastTarget = false;
        auto* anim = hl->gameObject()->addComponent<Animator>();
        anim->setEnabled(false);
        levels->levelButton.push_back(b);
        levels->LevelsHint.push_back(content.levels[i].objective);
    }
    levels->LevelHintTxt = kit::label("LevelHintTxt", t, {0, -620}, {900, 160}, "", 48);
    Button* next = kit::button("LevelNextButton", t, {200, -800}, {380, 140}, "NEXT", kit::palette::buttonAlt);
    next->onClick.bind(levels, "levelManager1.Next", &levelManager1::Next);
    auto* pulse = next->gameObject()->addComponent<flasher>();
    pulse->speed = 2;
    pulse->setEnabled(false);
    levels->NextBtn = next;
}

}  // namespace flume
