#pragma once
// The loading screen itself: a root object kept across loads, with its own canvas (sorting
// order 10000), a full-screen background that blocks pointers, and a filled bar. It runs one
// load at a time (see LoadingScreenLoader) and stays, inactive, for the next one.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace flume {

class CanvasGroup;
class Image;

class LoadingOverlay : public Behaviour {
public:
    static constexpr int kSortingOrder = 10000;

    // The overlay of the running engine, made on first use.
    static LoadingOverlay& get();
    static LoadingOverlay* find();

    // Starts a load unless one is under way; returns whether it started.
    bool begin(const std::string& sceneName, float progressSeconds, float fadeSeconds, Color background,
               Color bar);
    bool busy() const { return busy_; }
    const std::string& sceneName() const { return scene_; }
    // Fill of the bar, 0 to 1.
    float progress() const;
    float alpha() const;

    Ref<Image> background;
    Ref<Image> bar;
    Ref<CanvasGroup> group;

protected:
    void lateUpdate() override;

private:
    Routine run(std::string sceneName, float progressSeconds, float fadeSeconds);
    bool busy_ = false;
    bool hide_ = false;  // the routine has ended: deactivate after it, never inside it
    std::string scene_;
};

}  // namespace flume
