#pragma once
// A store's purchase question, which names what is bought and what it costs: the confirmation
// panel covers the price label, so "Buy this?" alone leaves the player guessing. It follows the
// entry on show every frame, as browsing changes it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace flume {

class PurchaseQuestion : public Behaviour {
public:
    std::function<int()> shown;      // the index of the entry on show, -1 for none
    std::vector<std::string> names;  // element k: entry k
    std::vector<int> prices;         // in coins
    Ref<Text> question;

    static std::string textFor(const std::string& name, int price);

protected:
    void update() override;
};

}  // namespace flume
