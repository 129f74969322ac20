#pragma once
// The store's words about the vehicle on show: its name, and where it stands with the player:
// the tube being ridden, one owned, or (in the free tab) one still locked. It follows the open
// tab every frame, as browsing, buying and selecting change what it says.
#include <string>
#include <vector>

#include "frontend/JetSelection.h"
#include "frontend/StoreManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace flume {

class ShowroomCaption : public Behaviour {
public:
    Ref<StoreManager> coins;
    Ref<JetSelection> jets;
    std::vector<std::string> names;  // element k: vehicle k
    Ref<Text> name;
    Ref<Text> status;

protected:
    void update() override;
};

}  // namespace flume
