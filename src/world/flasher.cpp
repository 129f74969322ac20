#include "world/flasher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

namespace flume {

namespace {
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr float kLowestAlpha = 0.4f;

// Where the pulse stands at scaled time `time`: 0 at the start, 1 half a pulse later. The product
// in double keeps the phase exact long after start.
float phase(double time, float speed) { return Mathf::PingPong(static_cast<float>(time * speed), 1.0f); }
}  // namespace

void flasher::update() {
    const float p = phase(Time::timeAsDouble(), speed);
    GameObject* go = gameObject();
    if (auto* sprite = go->getComponent<SpriteRenderer>()) sprite->material()->color = Color::lerp(kGrey, kYellow, p);
    if (auto* mesh = go->getComponent<MeshRenderer>()) mesh->material()->color = Color::lerp(kRed, kYellow, p);
    if (auto* light = go->getComponent<Light>()) light->color = Color::lerp(kRed, kYellow, p);
    if (auto* group = go->getComponent<CanvasGroup>()) group->setAlpha(kLowestAlpha + (1 - kLowestAlpha) * p);
}

}  // namespace flume
