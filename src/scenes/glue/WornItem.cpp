/*
 * Reads the saved index once at start and sets each child active or inactive by comparing its
 * position with that index.
 */
#include "scenes/glue/WornItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefKeys.h"

namespace flume {

int WornItem::equipped(int count) {
    if (!PlayerPrefs::hasKey(PrefKeys::EquipeItem)) return -1;
    const int k = PlayerPrefs::getInt(PrefKeys::EquipeItem);
    // With 3 items, 2 is kept while 3 becomes -1, which matches no child.
    return k >= 0 && k < count ? k : -1;
}

void WornItem::start() {
    Transform* t = transform();
    const int wear = equipped(static_cast<int>(t->childCount()));
    for (std::size_t i = 0; i < t->childCount(); ++i)
        t->getChild(i)->gameObject()->setActive(static_cast<int>(i) == wear);
}

}  // namespace flume
