#pragma once
// Every handler of the game's components that a scenario may call by name, with nothing in the
// way: the operations the scenes bind to their controls ("gameManager.Pause", "SceneLink.LoadScene")
// and the public ones no control exposes ("AdsManager.showAd", "MobAdsNetwork.LoadInterstitial"),
// plus the race clock's step, which the game keeps to itself. A component that gains a handler adds
// its line to the table in GameHandlers.cpp; a test checks that every control of every scene is
// bound to a name the table knows.
#include "platform/ui/HandlerTable.h"

namespace flume {

struct GameHandlers {
    static const HandlerTable& table();

private:
    static HandlerTable build();
};

}  // namespace flume
