/*
 * Checks one scripted expectation against the live game and answers with an empty string when it
 * holds, or with an "expected ..., got ..." sentence when it does not. Control enters at
 * probeScene, which settles the checks that need no scene object; for the others it finds the
 * object and hands it to checkObject, which passes animator parameters on to checkAnimator. A
 * command's words and numbers are read by position, so each case relies on the command carrying as
 * many as it indexes.
 */
#include "app/scenario/ScenarioProbes.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioText.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace flume {

namespace {

// The bound is inclusive, and the extra 1e-9 absorbs rounding: 0.8 - 0.7 comes out as
// 0.10000000000000009 in doubles and still counts as within 0.1.
bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance + 1e-9; }

std::string vector(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out += (out.empty() ? "" : ", ") + shown(v);
    return "(" + out + ")";
}

// A component's class as written in code, without its namespace: "flasher", "Image".
std::string className(const Component& c) {
    // typeid on a reference to a polymorphic object gives the class it was created as, not
    // Component.
    const char* raw = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with std::free and not
    // delete. If demangling fails, the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : raw;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Takes the first colour found in a fixed order: widget, renderer material, light. A renderer
// without a material does not end the search, so an object that also has a light reports the
// light's colour.
std::optional<Color> shownColor(const GameObject& g) {
    if (auto* graphic = g.getComponent<Graphic>()) return graphic->color;
    if (auto* renderer = g.getComponent<Renderer>())
        if (const Material* m = renderer->renderMaterial()) return m->color;
    if (auto* light = g.getComponent<Light>()) return light->color;
    return std::nullopt;
}

std::string animatorValue(const Animator& a, const AnimatorControllerParameter& p) {
    switch (p.type) {
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger: return a.GetBool(p.name) ? "true" : "false";
        case AnimatorControllerParameterType::Int: return std::to_string(a.GetInteger(p.name));
        case AnimatorControllerParameterType::Float: return shown(a.GetFloat(p.name));
    }
    return "";
}

std::string checkAnimator(GameObject& g, const ScenarioCommand& c) {
    const std::string& param = c.words[1];
    const std::string& want = c.words[2];
    const std::string expected = "expected " + plain(c.word) + "'s animator " + plain(param) + " = " + want;
    Animator* a = g.getComponent<Animator>();
    // The object's own animator wins; its children are searched only when it has none.
    if (!a) a = g.getComponentInChildren<Animator>(true);
    if (!a) return expected + ", got no animator";
    // An animator without a controller also ends up at -1 and is reported as having no such
    // parameter.
    int index = a->controller() ? a->controller()->findParameter(param) : -1;
    if (index < 0) return expected + ", got no such parameter";
    const AnimatorControllerParameter& p = a->controller()->parameters[static_cast<std::size_t>(index)];
    std::string got = animatorValue(*a, p);
    const bool boolean = p.type == AnimatorControllerParameterType::Bool || p.type == AnimatorControllerParameterType::Trigger;
    // Text comparison also covers a number parameter asked to be "true" or "false". strtod would
    // turn those words into 0, and an integer parameter holding 0 would then pass; as text, "0"
    // against "true" fails.
    if (boolean || want == "true" || want == "false") return got == want ? "" : expected + ", got " + got;
    double v = std::strtod(want.c_str(), nullptr);
    // Integers must match exactly, so a wanted 2.5 fails against both 2 and 3.
    if (p.type == AnimatorControllerParameterType::Int)
        return double(a->GetInteger(p.name)) == v ? "" : expected + ", got " + got;
    return near(a->GetFloat(p.name), v, 0.001) ? "" : expected + ", got " + got;
}

// The banner's strip in the units of the game's canvases: they all lay out on one reference, so
// the one drawn first measures it.
std::string bannerRect(Engine& engine, const ScenarioHooks& hooks, const std::vector<double>& n) {
    const std::string expected = "expected the banner at " + vector({n[0], n[1]}) + " sized " + vector({n[2], n[3]}) +
                                 " within " + shown(n[4]);
    std::optional<Rect> strip = hooks.bannerRect ? hooks.bannerRect() : std::nullopt;
    if (!strip) return expected + ", got no banner shown";
    std::vector<Canvas*> canvases = engine.service<UiSystem>().canvases();
    if (canvases.empty()) return expected + ", got no canvas to measure it on";
    const float s = canvases.front()->scaleFactor();
    // Dividing by the canvas scale brings the strip into canvas units: with a scale of 1.5, a
    // strip 480 wide measures 320, and that is compared with the script's number.
    const double x = strip->x / s, y = strip->y / s, w = strip->width / s, h = strip->height / s;
    const bool ok = near(x, n[0], n[4]) && near(y, n[1], n[4]) && near(w, n[2], n[4]) && near(h, n[3], n[4]);
    return ok ? "" : expected + ", got " + vector({x, y}) + " sized " + vector({w, h});
}

// The wanted values come first in c.numbers; where a check takes a tolerance, it is the last of
// them. Fill and alpha take none and use a fixed 0.005.
std::string checkObject(const ScenarioCommand& c, GameObject& g) {
    const std::string name = plain(c.word);
    const auto& n = c.numbers;
    switch (c.op) {
        case ScenarioOp::ExpectHeading: {
            const double heading = headingOf(g);
            std::string want = "expected " + name + " heading " + shown(n[0]) + " within " + shown(n[1]);
            // headingDelta keeps the wrap at 360 from counting: with 359 wanted within 3, a
            // heading of 1 is 2 degrees away and passes, where plain subtraction would give 358.
            return std::fabs(headingDelta(heading, n[0])) <= n[1] + 1e-9 ? "" : want + ", got " + shown(heading);
        }
        case ScenarioOp::ExpectPosition: {
            Vector3 p = g.transform()->position();
            // Each axis is held to the tolerance by itself, so the accepted region is a box:
            // within 1, an offset of (0.9, 0.9, 0.9) passes although it is about 1.56 long.
            bool ok = near(p.x, n[0], n[3]) && near(p.y, n[1], n[3]) && near(p.z, n[2], n[3]);
            return ok ? ""
                      : "expected " + name + " at " + vector({n[0], n[1], n[2]}) + " within " + shown(n[3]) + ", got " +
                            vector({p.x, p.y, p.z});
        }
        case ScenarioOp::ExpectAnchored: {
            std::string want = "expected " + name + " anchored at " + vector({n[0], n[1]}) + " within " + shown(n[2]);
            auto* rt = g.getComponent<RectTransform>();
            if (!rt) return want + ", got no widget";
            Vector2 p = rt->anchoredPosition;
            return near(p.x, n[0], n[2]) && near(p.y, n[1], n[2]) ? "" : want + ", got " + vector({p.x, p.y});
        }
        case ScenarioOp::ExpectFill: {
            auto* image = g.getComponent<Image>();
            if (!image) return "expected " + name + " filled " + shown(n[0]) + ", got no image";
            return near(image->fillAmount(), n[0], 0.005) ? ""
                                                          : "expected " + name + " filled " + shown(n[0]) + ", got " +
                                                                shown(image->fillAmount());
        }
        case ScenarioOp::ExpectAlpha: {
            std::optional<float> alpha;
            // A canvas group takes precedence over the graphic's own alpha, and the two are not
            // multiplied: a group at 1 beside a graphic at 0.5 reads as 1.
            if (auto* group = g.getComponent<CanvasGroup>()) alpha = group->alpha();
            else if (auto* graphic = g.getComponent<Graphic>()) alpha = graphic->color.a;
            std::string want = "expected " + name + " alpha " + shown(n[0]);
            if (!alpha) return want + ", got no canvas group or image";
            return near(*alpha, n[0], 0.005) ? "" : want + ", got " + shown(*alpha);
        }
        case ScenarioOp::ExpectColor: {
            std::string want = "expected " + name + " coloured " + vector({n[0], n[1], n[2], n[3]}) + " within " + shown(n[4]);
            std::optional<Color> col = shownColor(g);
            if (!col) return want + ", got nothing coloured";
            bool ok = near(col->r, n[0], n[4]) && near(col->g, n[1], n[4]) && near(col->b, n[2], n[4]) && near(col->a, n[3], n[4]);
            return ok ? "" : want + ", got " + vector({col->r, col->g, col->b, col->a});
        }
        case ScenarioOp::ExpectEnabled: {
            const std::string& type = c.words[1];
            const bool want = c.text == "true";
            std::string expected = "expected " + name + "'s " + plain(type) + (want ? " enabled" : " disabled");
            for (const auto& comp : g.components()) {
                // Components about to be destroyed are passed over, so a replacement is judged in
                // their place. The name must be that of the component's own class, not of a base
                // class, and the first match decides.
                if (comp->isPendingDestroy() || className(*comp) != type) continue;
                auto* b = dynamic_cast<Behaviour*>(comp.get());
                bool on = !b || b->enabled();  // a component that is no behaviour cannot be switched off
                return on == want ? "" : expected + ", got " + (on ? "enabled" : "disabled");
            }
            return expected + ", got no such component";
        }
        case ScenarioOp::ExpectPlaying: {
            const bool want = c.text == "true";
            auto sources = g.getComponents<AudioSource>();
            std::string expected = want ? "expected a sound playing on " + name : "expected no sound playing on " + name;
            // An object without a source fails even when silence is wanted, so a lost component
            // cannot pass for silence.
            if (sources.empty()) return expected + ", got no sound source";
            // The first playing source settles both wishes: it satisfies "playing" and refutes
            // "not playing". Running out of the loop means that no source is playing.
            for (AudioSource* s : sources) {
                if (!s->isPlaying()) continue;
                return want ? "" : expected + ", got " + plain(s->clip ? s->clip->name : "a source") + " playing";
            }
            return want ? expected + ", got none playing" : "";
        }
        case ScenarioOp::ExpectClip: {
            const std::string& clip = c.words[1];
            auto sources = g.getComponents<AudioSource>();
            std::string expected = "expected " + name + " to hold the clip " + plain(clip);
            if (sources.empty()) return expected + ", got no sound source";
            std::string held;
            for (AudioSource* s : sources) {
                std::string has = s->clip ? s->clip->name : "no clip";
                // One source holding the clip is enough, whether or not it is playing. Names that
                // do not match are gathered so that a failure can list them.
                if (has == clip) return "";
                held += (held.empty() ? "" : ", ") + plain(has);
            }
            return expected + ", got " + held;
        }
        case ScenarioOp::ExpectAnim:
            return checkAnimator(g, c);
        default:
            return "";
    }
}

}  // namespace

double headingOf(const GameObject& g) {
    // fmod keeps the sign of its first argument, so -90 stays -90 and needs a full turn added to
    // become 270, while 450 gives 90 directly.
    double heading = std::fmod(g.transform()->eulerAngles().y, 360.0);
    return heading < 0 ? heading + 360 : heading;
}

double headingDelta(double a, double b) {
    // The remainder lies between -360 and 360, so one correction is enough. From 350 to 10 the raw
    // difference is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20. Exactly
    // 180 or -180 stays as it is.
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

GameObject* findScenarioObject(Engine& e, const std::string& name) {
    // The active scene is asked first, so it wins when both scenes hold an object of that name.
    // Callers must be ready for null when neither does.
    if (GameObject* g = e.scenes().activeScene().findAny(name)) return g;
    return e.scenes().persistentScene().findAny(name);
}

std::optional<std::string> probeScene(Engine& engine, const ScenarioHooks& hooks, const ScenarioCommand& c) {
    switch (c.op) {
        case ScenarioOp::ExpectHeading: case ScenarioOp::ExpectPosition: case ScenarioOp::ExpectAnchored:
        case ScenarioOp::ExpectFill: case ScenarioOp::ExpectAlpha: case ScenarioOp::ExpectColor:
        case ScenarioOp::ExpectEnabled: case ScenarioOp::ExpectPlaying: case ScenarioOp::ExpectClip:
        case ScenarioOp::ExpectAnim: {
            GameObject* g = findScenarioObject(engine, c.word);
            // A missing object fails here for every check in this group, so checkObject can take a
            // reference.
            if (!g) return "expected an object named " + plain(c.word) + ", got no such object";
            return checkObject(c, *g);
        }
        case ScenarioOp::ExpectMixer: {
            const std::string expected = "expected the mixer's " + plain(c.word) + " = " + shown(c.number) + " dB";
            AudioMixer* mixer = hooks.mixer ? hooks.mixer() : nullptr;
            if (!mixer) return expected + ", got no mixer";
            std::optional<float> v = mixer->getFloat(c.word);
            if (!v) return expected + ", got no such parameter";
            return near(*v, c.number, 0.01) ? "" : expected + ", got " + shown(*v);
        }
        case ScenarioOp::ExpectSlider: {
            const std::string expected = "expected the slider bound to " + plain(c.word) + " at " + shown(c.number);
            Slider* s = engine.service<UiSystem>().findSlider(c.word);
            if (!s) return expected + ", got no active slider bound to it";
            return near(s->value(), c.number, 0.001) ? "" : expected + ", got " + shown(s->value());
        }
        case ScenarioOp::ExpectAxis: {
            // An axis that does not exist reads as 0, so expecting 0 passes before the virtual
            // control is there.
            float v = VirtualInput::AxisExists(c.word) ? VirtualInput::GetAxis(c.word) : 0.0f;
            return near(v, c.number, 0.001) ? ""
                                             : "expected the axis " + plain(c.word) + " = " + shown(c.number) + ", got " + shown(v);
        }
        case ScenarioOp::ExpectVButton: {
            // A button that does not exist counts as up, and GetButton is asked only about names
            // known to exist.
            bool held = VirtualInput::ButtonExists(c.word) && VirtualInput::GetButton(c.word);
            bool want = c.text == "down";
            return held == want ? ""
                                : "expected the virtual button " + plain(c.word) + " " + c.text + ", got " + (held ? "down" : "up");
        }
        case ScenarioOp::ExpectCount: {
            std::size_t n = GameObject::findGameObjectsWithTag(c.word).size();
            return static_cast<long long>(n) == c.integer
                       ? ""
                       : "expected " + std::to_string(c.integer) + " active objects tagged " + plain(c.word) + ", got " +
                             std::to_string(n);
        }
        case ScenarioOp::ExpectCamera: {
            const std::string expected = "expected the camera on " + plain(c.word) + " drawing the scene";
            Camera* camera = Camera::main();
            if (!camera) return expected + ", got no live camera";
            // The camera is matched by its object's name, not by identity.
            const std::string& drawing = camera->gameObject()->name();
            return drawing == c.word ? "" : expected + ", got the one on " + plain(drawing);
        }
        case ScenarioOp::ExpectBannerRect:
            return bannerRect(engine, hooks, c.numbers);
        default:
            return std::nullopt;
    }
}

}  // namespace flume
