#pragma once
// Operations of components reached by the names their bindings carry ("gameManager.Pause",
// "AdsManager.showAd(5)", "playerStoreManager.BtnController(\"Next\")"), so that a scenario or a
// tool can do what a control would do, or what no control does, with nothing in the way.
//
//   table.add("gameManager.RotationPlayer", &gameManager::RotationPlayer);
//   table.call("gameManager.RotationPlayer(true)", engine.scenes());
//
// A call finds a live component of the operation's class in the loaded scenes (the active scene,
// then the one that survives loads): one that is active and enabled if there is one, else any
// that is not being destroyed. Its fixed arguments are written as bindingName() writes them:
// true/false, whole numbers (enums by value), numbers, texts in double quotes with \" and \\.
// One name may carry operations of different argument counts.
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace flume {

struct HandlerCall {
    enum class Status {
        Done,
        Unknown,          // no operation of that name in the table
        BadArguments,     // the fixed arguments do not fit any operation of that name: `expected`
        NoLiveComponent,  // no live component of the class in the loaded scenes: `className`
    };
    Status status = Status::Done;
    std::string className;
    std::string expected;  // the forms the name takes, e.g. "gameManager.RotationPlayer(true|false)"
    explicit operator bool() const { return status == Status::Done; }
};

namespace handler_args {

// One fixed argument from its text; false when it is not of the type.
bool parse(std::string_view text, bool& out);
bool parse(std::string_view text, std::string& out);
bool parse(std::string_view text, double& out);
inline bool parse(std::string_view text, float& out) {
    double d = 0;
    if (!parse(text, d) || !std::isfinite(static_cast<float>(d))) return false;
    out = static_cast<float>(d);
    return true;
}
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) bool parse(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}
template <class T>
requires std::is_enum_v<T> bool parse(std::string_view text, T& out) {
    std::underlying_type_t<T> v{};
    if (!parse(text, v)) return false;
    out = static_cast<T>(v);
    return true;
}

// How the argument is written in a form: true|false, N, V, "TEXT".
template <class T>
const char* placeholder() {
    if constexpr (std::is_same_v<T, bool>) return "true|false";
    else if constexpr (std::is_same_v<T, std::string>) return "\"TEXT\"";
    else if constexpr (std::is_floating_point_v<T>) return "V";
    else return "N";
}

// "Name(a, b)" into "Name" and its argument texts; false when the parentheses or quotes are open.
bool split(std::string_view binding, std::string_view& name, std::vector<std::string_view>& args);

}  // namespace handler_args

class HandlerTable {
public:
    // An operation of component class T.
    template <class T, class... A>
    void add(std::string name, void (T::*method)(A...)) {
        addEntry<T, std::decay_t<A>...>(std::move(name), [method](T& t, std::decay_t<A>&... a) { (t.*method)(a...); });
    }
    // A function that belongs to class T without acting on one component; a live T is still needed.
    template <class T, class... A>
    void addStatic(std::string name, void (*fn)(A...)) {
        addEntry<T, std::decay_t<A>...>(std::move(name), [fn](T&, std::decay_t<A>&... a) { fn(a...); });
    }

    // Invokes the operation `binding` names (with its fixed arguments) on a live component.
    HandlerCall call(std::string_view binding, SceneManager& scenes) const;
    // The same checks without invoking, and without looking for a live component.
    HandlerCall check(std::string_view binding) const;

    bool has(std::string_view name) const { return entries_.count(name) != 0; }
    std::vector<std::string> names() const;

    // Live components of T: active and enabled first, then the others not being destroyed.
    template <class T>
    static T* findLive(SceneManager& scenes);

private:
    struct Entry {
        std::size_t arity = 0;
        std::string form;
        // With no scenes: only whether the arguments fit. The status tells what stopped it.
        std::function<HandlerCall::Status(const std::vector<std::string_view>&, SceneManager*)> run;
    };

    template <class T, class... A, class F>
    void addEntry(std::string name, F fn);
    HandlerCall dispatch(std::string_view binding, SceneManager* scenes) const;

    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

template <class T>
T* HandlerTable::findLive(SceneManager& scenes) {
    T* fallback = nullptr;
    for (Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()}) {
        for (const auto& go : scene->objects()) {
            if (go->isPendingDestroy()) continue;
            T* live = nullptr;
            go->forEachComponent<T>([&](T* t) {
                if (!fallback) fallback = t;
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!live && t->isActiveAndEnabled()) live = t;
                } else if (!live && go->activeInHierarchy()) {
                    live = t;
                }
            });
            if (live) return live;
        }
    }
    return fallback;
}

template <class T, class... A, class F>
void HandlerTable::addEntry(std::string name, F fn) {
    Entry e;
    e.arity = sizeof...(A);
    e.form = name;
    if constexpr (sizeof...(A) > 0) {
        std::string list;
        ((list += (list.empty() ? "" : ", ") + std::string(handler_args::placeholder<A>())), ...);
        e.form += "(" + list + ")";
    }
    e.run = [fn](const std::vector<std::string_view>& texts, SceneManager* scenes) {
        std::tuple<A...> values;
        bool ok = std::apply(
            [&](auto&... v) {
                std::size_t i = 0;
                return (handler_args::parse(texts[i++], v) && ...);
            },
            values);
        if (!ok) return HandlerCall::Status::BadArguments;
        if (!scenes) return HandlerCall::Status::Done;
        T* target = findLive<T>(*scenes);
        if (!target) return HandlerCall::Status::NoLiveComponent;
        std::apply([&](auto&... v) { fn(*target, v...); }, values);
        return HandlerCall::Status::Done;
    };
    entries_[std::move(name)].push_back(std::move(e));
}

}  // namespace flume
