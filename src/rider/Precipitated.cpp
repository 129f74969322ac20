#include "rider/Precipitated.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "rider/PlayerControl.h"

namespace flume {

void Precipitated::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Track")) return;
    if (PlayerControl* rider = PlayerControl::instance.get()) rider->OnPrecipitated();
    // Written at every entry, also once the fall has been handled.
    Log::info("OnPrecipitated()");
}

}  // namespace flume
