#pragma once
// A button's way to another scene: a direct load, as the item store's own buttons do.
#include <string>

#include "platform/core/Behaviour.h"

namespace flume {

class SceneLink : public Behaviour {
public:
    void LoadScene(const std::string& name);
};

}  // namespace flume
