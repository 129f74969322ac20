#pragma once
// The particle effects of the gameplay scene, as templates: the pop of a coin taken, the dust of
// a fail-surface contact, the flash of a knocked obstacle, the splash into the pool and the confetti
// of the finish. Copies spawned at a place remove themselves once their particles have died; the
// confetti is kept (it sits under the main camera and is played again at every finish). Each
// effect sprays along its object's forward axis. The playground's heal effect loops until removed.
#include "platform/core/Prefab.h"

namespace flume {

class Effects {
public:
    static Prefab coinPop();  // a burst of sparkles and the coin springing up out of it
    static Prefab dust();
    static Prefab hit();
    static Prefab splash();
    static Prefab confetti();
    // Green sparkles rising round a character for as long as the copy lives (its owner removes it).
    static Prefab heal();
};

}  // namespace flume
