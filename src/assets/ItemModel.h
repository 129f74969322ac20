#pragma once
// The look of each item of the item store ("model" in the items' content), made to be worn on the
// rider's head: a cap, sunglasses, a snorkel and mask, a captain's hat, a crown, in the item's colour.
#include "content/Content.h"

namespace flume {

class GameObject;
class Transform;

class ItemModel {
public:
    // The model of `item` under `parent`, fitted to a head of RiderFigure::kHeadRadius whose centre
    // is the parent's origin, the face towards +z. Scale the parent to show it larger elsewhere. An
    // unknown model name builds the cap.
    static GameObject* build(const ItemDef& item, Transform* parent);
};

}  // namespace flume
