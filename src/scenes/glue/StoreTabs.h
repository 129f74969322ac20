#pragma once
// Shows one of the store's tabs and hides the others; each tab's button carries a mark that is
// shown while its tab is open.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace flume {

class StoreTabs : public Behaviour {
public:
    std::vector<Ref<GameObject>> tabs;
    std::vector<Ref<GameObject>> marks;  // element i: the open mark of tab i's button
    void ShowTab(int index);
};

}  // namespace flume
