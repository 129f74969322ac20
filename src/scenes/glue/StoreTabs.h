#pragma once
// Shows one of the store's tabs and hides the others.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace flume {

class StoreTabs : public Behaviour {
public:
    std::vector<Ref<GameObject>> tabs;
    void ShowTab(int index);
};

}  // namespace flume
