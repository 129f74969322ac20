#pragma once
// Scene glue of the rider: shows on the rider's head the item the player equipped in the item store
// ("EquipeItem"). Its children are the models of every item, child i being item i, all hidden as
// built; when the rider is shown it shows the equipped one. Until an item is equipped, or when the
// saved index names no item, the rider wears nothing.
#include "platform/core/Behaviour.h"

namespace flume {

class WornItem : public Behaviour {
public:
    // The item index to wear out of `count` items, or -1 for none.
    static int equipped(int count);

protected:
    void start() override;
};

}  // namespace flume
