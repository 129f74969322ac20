#pragma once
// The point the showroom's orbit camera turns round. It follows the vehicle on show with the store
// camera's own glide, raised by the store's camera offset, so the orbit (at the glide's distance)
// puts the camera exactly where the store's glide would, only turned round the vehicle. Of the
// showroom's vehicles only the one nearest the glide is shown: one vehicle at a time, the next
// taking the place of the last half way along the glide.
#include <vector>

#include "frontend/JetSelection.h"
#include "frontend/StoreManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/core/Ref.h"

namespace flume {

class ShowroomFocus : public Behaviour {
public:
    Ref<StoreManager> coins;
    Ref<JetSelection> jets;
    std::vector<Ref<GameObject>> vehicles;  // in the stores' order

protected:
    void awake() override;   // at the vehicle on show from the start
    void update() override;  // glides towards it; the orbit camera reads it in its late tick

private:
    void showNearest(const Vector3& offset);
};

}  // namespace flume
