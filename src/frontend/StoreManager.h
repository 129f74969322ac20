#pragma once
// The coin store of the main-menu scene. The player browses the vehicles one at a time while the
// showroom camera glides to the vehicle on show and three bars fill towards its characteristics;
// a vehicle not owned is bought from "Cash" after a confirmation, an owned one is selected under
// "EquipedItem", which moves on to the level list. Vehicle 0 is always owned. A rewarded video
// pays 1000 coins.
#include <string>
#include <vector>

#include "frontend/ModelCharacteristics.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flume {

class StoreManager : public Behaviour {
public:
    Ref<GameObject> videoButton;
    Ref<GameObject> buyButton;
    Ref<GameObject> selectButton;
    Ref<GameObject> selectedButton;  // the store only ever hides it
    Ref<GameObject> NECMessage;      // not enough coins
    Ref<GameObject> ConfirmBuy;
    Ref<GameObject> nextButton;
    Ref<GameObject> previousButton;
    Ref<Camera> StoreCamera;
    Vector3 cameraOffset{0, 1, 0};
    std::vector<ModelCharacteristics> ModelSpecs;  // element k: vehicle k
    int arrayIndex = 0;
    int Items = 0;  // vehicles 0 to Items - 1 can be browsed
    Ref<Text> PriceText;
    Ref<Text> totalCashText;
    std::vector<Ref<Image>> specsSlider;  // bars 0, 1 and 2
    Ref<Button> Play;

    void Next();
    void Previous();
    void Buy();
    void Yes();
    void No();
    void OKButton();
    void Select();
    void WatchVideo();  // does nothing; the video button is bound to WatchVideoForCoins
    void adReward();    // 1000 coins, and the video button goes
    // The video button: asks the ad wrapper for a rewarded video that pays adReward and shows it
    // when one has loaded. Without a wrapper or a loaded video nothing is paid, and the button
    // stands dimmed.
    void WatchVideoForCoins();
    void BtnSoundControl();

protected:
    void onEnable() override;  // activation: each time the store screen is shown
    void update() override;    // the bars' and the camera's glide; the video button ready or dimmed

private:
    std::string reportedFault_;  // the lasting configuration faults already logged
    const ModelCharacteristics* shown() const;  // vehicle arrayIndex, null when there is none
    void showCash();
    void showPrice();
    void setBrowseButtons();
};

}  // namespace flume
