/*
 * Provides the showroom steps as free functions that keep no state of their own: easing a camera,
 * setting buttons and checking an index range all work on what the caller passes in. Faults travel
 * from fitRange through a Faults record to reportFaults, which decides whether a log line is due.
 * The caller must keep the last reported text between calls, since that is the only memory of what
 * was logged.
 */
#include "frontend/Showroom.h"

#include "frontend/Ownership.h"
#include "frontend/Showing.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume::showroom {

namespace {
constexpr float kCameraRate = 5;
}  // namespace

Vector3 glideStep(Vector3 from, Vector3 goal, float dt) { return from + (goal - from) * Mathf::Clamp01(kCameraRate * dt); }

void glideCamera(const Ref<Camera>& camera, Vector3 itemPos, Vector3 offset, float dt) {
    Camera* cam = camera.get();
    if (!cam) return;
    Transform* t = cam->transform();
    t->setPosition(glideStep(t->position(), itemPos + t->forward() * -kCameraDistance + offset, dt));
}

void showBrowsed(int k, const Buttons& b, bool lookAtSelection) {
    if (!isOwned(k)) {
        setShown(b.buy, true);
        setShown(b.select, false);
        setShown(b.selected, false);
        setShown(b.play, false);
        return;
    }
    setShown(b.buy, false);
    setShown(b.select, true);
    if (lookAtSelection && PlayerPrefs::getInt(PrefKeys::EquipedItem) != k) {
        setShown(b.selected, false);
        setShown(b.play, false);
    }
}

namespace {
void append(std::string& to, const std::string& what) {
    // The separator is added only between two texts, so a single fault reads "a" and two read "a;
    // b".
    if (!what.empty()) to += (to.empty() ? "" : "; ") + what;
}
}  // namespace

void Faults::addMended(const std::string& what) { append(mended, what); }
void Faults::addLasting(const std::string& what) { append(lasting, what); }

void fitRange(int& arrayIndex, int& Items, std::size_t count, Faults& faults) {
    const int n = static_cast<int>(count);
    if (Items > n || Items < 0) {
        const int fitted = Items < 0 ? 0 : n;
        faults.addMended("Items " + std::to_string(Items) + " does not fit the " + std::to_string(n) +
                         " vehicles, using " + std::to_string(fitted));
        Items = fitted;
    }
    if (n == 0) {
        faults.addLasting("ModelSpecs holds no vehicles");
    } else if (arrayIndex < 0 || arrayIndex >= n) {
        // The limit is the vehicle count, not Items: with 5 vehicles, index 7 becomes 4 and index
        // -2 becomes 0.
        const int fitted = arrayIndex < 0 ? 0 : n - 1;
        faults.addMended("arrayIndex " + std::to_string(arrayIndex) + " is outside the " + std::to_string(n) +
                         " vehicles, using " + std::to_string(fitted));
        arrayIndex = fitted;
    }
}

void reportFaults(const std::string& who, const Faults& faults, std::string& lastLasting) {
    // Compared before the old text is overwritten. An empty text is stored too, so a lasting fault
    // that disappears and later returns is logged again.
    const bool newLasting = faults.lasting != lastLasting;
    lastLasting = faults.lasting;
    if (faults.mended.empty() && (faults.lasting.empty() || !newLasting)) return;
    std::string line = faults.mended;
    append(line, faults.lasting);
    Log::error(who + ": " + line);
}

}  // namespace flume::showroom
