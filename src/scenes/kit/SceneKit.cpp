#include "scenes/kit/SceneKit.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "scenes/kit/SliderReadout.h"
#include "screens/UI_SlideIn.h"

namespace flume::kit {

Canvas* canvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::create(name);
    go->addComponent<RectTransform>();
    Canvas* c = go->addComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    // The screens are laid out on the reference; on a taller or wider screen they stay whole,
    // the spare room going to the edge-anchored parts (the HUD, titles, back buttons).
    c->screenMatchMode = ScreenMatchMode::Expand;
    return c;
}

RectTransform* rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    RectTransform* r = RectTransform::create(name, parent);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

RectTransform* fill(const std::string& name, Transform* parent) {
    RectTransform* r = RectTransform::create(name, parent);
    r->stretch();
    return r;
}

Image* image(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color, Vector2 anchor) {
    RectTransform* r = rect(name, parent, pos, size, anchor);
    Image* img = r->gameObject()->addComponent<Image>();
    img->color = color;
    return img;
}

Image* panel(const std::string& name, Transform* parent, Color color, bool active) {
    RectTransform* r = fill(name, parent);
    Image* img = r->gameObject()->addComponent<Image>();
    img->color = color;
    img->raycastTarget = true;
    r->gameObject()->setActive(active);
    return img;
}

GameObject* messagePanel(const std::string& name, Transform* parent, const std::string& text) {
    Image* p = panel(name, parent, palette::dim);
    Image* box = image(name + "Box", p->transform(), {0, 0}, {900, 660}, palette::panel);
    label(name + "Text", box->transform(), {0, 160}, {840, 260}, text, 54);
    return p->gameObject();
}

Transform* boxOf(GameObject* panel) { return panel->transform()->getChild(0); }

Text* messageTextOf(GameObject* panel) { return boxOf(panel)->getChild(0)->gameObject()->getComponent<Text>(); }

Text* label(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text, int fontSize,
            Color color, Vector2 anchor) {
    RectTransform* r = rect(name, parent, pos, size, anchor);
    Text* t = r->gameObject()->addComponent<Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    // A longer text (a level's name, a translation, a bigger number) or a narrow box shrinks the
    // label a little rather than spilling it; the size it may shrink to keeps it readable.
    t->bestFit = true;
    t->bestFitMinSize = std::max(1, fontSize * 7 / 10);
    return t;
}

Button* button(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
               Color color, Vector2 anchor) {
    size = {std::max(size.x, kFingertip), std::max(size.y, kFingertip)};
    Image* img = image(name, parent, pos, size, color, anchor);
    img->raycastTarget = true;
    Button* b = img->gameObject()->addComponent<Button>();
    if (!caption.empty()) label(name + " Caption", img->transform(), {0, 0}, size, caption, 52, palette::darkText);
    return b;
}

EventTrigger* holdControl(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& caption,
                          Vector2 anchor) {
    // Dark and see-through over the bright park; held, it darkens further (the UI's held look).
    Image* img = image(name, parent, pos, size, Color{0.04f, 0.12f, 0.25f, 0.3f}, anchor);
    img->raycastTarget = true;
    if (!caption.empty()) label(name + " Caption", img->transform(), {0, 0}, size, caption, 96, palette::text);
    return img->gameObject()->addComponent<EventTrigger>();
}

void slideIn(RectTransform* widget, SlideType from) {
    auto* slide = widget->gameObject()->addComponent<UI_SlideIn>();
    slide->slideType = from;
    slide->smooth = 0.25f;  // 16% of the way a frame at 60 frames a second
}

namespace {

// A bar with its fill under `parent`, the slider it shows put on `holder` (the finger's target).
Slider* barSlider(GameObject* holder, Image* bar, float min, float max, float value) {
    RectTransform* fillArea = fill(bar->gameObject()->name() + " Fill", bar->transform());
    Image* f = fillArea->gameObject()->addComponent<Image>();
    f->color = palette::button;
    f->raycastTarget = false;
    Slider* s = holder->addComponent<Slider>();
    s->fillRect = fillArea;
    s->setMinValue(min);
    s->setMaxValue(max);
    s->setValueWithoutNotify(value);
    return s;
}

}  // namespace

Slider* slider(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float min, float max, float value) {
    Image* track = image(name, parent, pos, size, Color{1, 1, 1, 0.4f});
    track->raycastTarget = true;
    return barSlider(track->gameObject(), track, min, max, value);
}

Slider* volumeSlider(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, float minDb) {
    // The slider's own rectangle is the finger's target, taller than the bar it shows.
    Image* area = image(name, parent, pos, size, Color{1, 1, 1, 0});
    area->raycastTarget = true;
    Image* bar = image(name + " Bar", area->transform(), {0, 0}, {size.x, 26}, Color{1, 1, 1, 0.4f});
    Slider* s = barSlider(area->gameObject(), bar, minDb, 0, 0);
    // The knob sits on the value, across the target's height less a margin.
    RectTransform* knob = rect(name + " Knob", area->transform(), {0, 0}, {56, -size.y * 0.3f});
    knob->gameObject()->addComponent<Image>()->color = palette::text;
    s->handleRect = knob;
    s->setValueWithoutNotify(minDb);  // a change, so that the knob and the fill take their places
    s->setValueWithoutNotify(0);
    // On the line of the caption above the slider (the scenes place it size.y / 2 + 25 above).
    Text* value = label(name + " Value", area->transform(), {0, size.y / 2 + 25}, {220, 80}, "0 dB", 48, palette::text,
                        {1, 0.5f});
    value->alignment = TextAnchor::MiddleRight;
    value->rectTransform()->pivot = {1, 0.5f};
    auto* readout = area->gameObject()->addComponent<SliderReadout>();
    readout->slider = s;
    readout->label = value;
    return s;
}

}  // namespace flume::kit
