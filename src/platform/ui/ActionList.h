#pragma once
// The list of bindings of a widget event (a button's click, a slider's change, a trigger's
// pointer down or up). Each binding carries the handler's name as the scene gives it, with its
// fixed argument, e.g. "gameManager.OK_Objective", "levelManager1.levelSetting(3)",
// "gameManager.RotationPlayer(true)", "playerStoreManager.BtnController(\"Next\")", so that tests,
// scenarios and the bot can find a control by what it does.
//
//   button->onClick.bind(gm, "gameManager.RotationPlayer", &gameManager::RotationPlayer, true);
//   slider->onValueChanged.bind(sm, "SoundsManager.SetSoundsLevel", &SoundsManager::SetSoundsLevel);
//
// A binding to a component is skipped once the component is destroyed. Invoking calls the
// bindings in the order they were added, over a snapshot: a handler may add, remove or destroy.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace flume {

// How a fixed argument appears in a handler name: integers plain, bools true/false, floats in
// shortest form (0.5), texts in double quotes.
inline std::string formatBindingArgument(bool v) { return v ? "true" : "false"; }
inline std::string formatBindingArgument(const char* s) { return "\"" + std::string(s) + "\""; }
inline std::string formatBindingArgument(std::string_view s) { return "\"" + std::string(s) + "\""; }
inline std::string formatBindingArgument(const std::string& s) { return "\"" + s + "\""; }
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string formatBindingArgument(T v) {
    return std::to_string(v);
}
template <class T>
requires std::is_floating_point_v<T> std::string formatBindingArgument(T v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
template <class T>
requires std::is_enum_v<T> std::string formatBindingArgument(T v) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(v));
}

// "gameManager.RotationPlayer" with (true) gives "gameManager.RotationPlayer(true)"; with no
// arguments the handler is returned unchanged.
template <class... V>
std::string bindingName(std::string_view handler, const V&... args) {
    std::string out(handler);
    if constexpr (sizeof...(V) > 0) {
        out += '(';
        bool first = true;
        ((out += (first ? "" : ", ") + formatBindingArgument(args), first = false), ...);
        out += ')';
    }
    return out;
}

template <class... Args>
class ActionList {
public:
    using Call = std::function<void(Args...)>;
    struct Entry {
        std::string handlerName;
        Call call;
    };

    // A binding with its full handler name, as the scene gives it.
    void add(std::string handlerName, Call call) {
        entries_.push_back({std::move(handlerName), std::move(call)});
    }

    // A binding to an operation of a component. With fixed arguments the operation gets them and
    // the name shows them; without, it gets the event's own arguments (a slider's new value).
    template <class T, class... M, class... V>
    void bind(T* target, std::string_view handler, void (T::*method)(M...), V... fixed) {
        Ref<T> ref(target);
        if constexpr (sizeof...(V) == 0 && sizeof...(M) == sizeof...(Args)) {
            add(std::string(handler), [ref, method](Args... a) {
                if (T* t = ref.get()) (t->*method)(a...);
            });
        } else {
            static_assert(sizeof...(V) == sizeof...(M), "fixed arguments must match the operation");
            std::string name = bindingName(handler, fixed...);
            add(std::move(name), [ref, method, fixed...](Args...) {
                if (T* t = ref.get()) (t->*method)(fixed...);
            });
        }
    }

    void invoke(Args... args) const {
        // The calls alone: the names are not needed to run them.
        if (entries_.size() == 1) {
            Call only = entries_.front().call;
            if (only) only(args...);
            return;
        }
        std::vector<Call> snapshot;
        snapshot.reserve(entries_.size());
        for (auto& e : entries_) snapshot.push_back(e.call);
        for (auto& c : snapshot)
            if (c) c(args...);
    }

    bool bindsTo(std::string_view handlerName) const {
        for (auto& e : entries_)
            if (e.handlerName == handlerName) return true;
        return false;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace flume
