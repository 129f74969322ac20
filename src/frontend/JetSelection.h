#pragma once
// The jet form of the vehicle store: the same showroom, camera glide and browse, buy, confirm and
// select flow as StoreManager, without coins, prices or bars. A vehicle is bought free of cost once
// "Level_Number" has reached 5; the screen's overlay is hidden while a message or the confirmation
// is up. The browse buttons stay shown and lose their interactable state at the ends of the row.
// Ownership and selection are the keys StoreManager uses, so both forms see the same vehicles.
#include <string>
#include <vector>

#include "frontend/SelectedModelCharacteristics.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace flume {

class JetSelection : public Behaviour {
public:
    Ref<GameObject> buyButton;
    Ref<GameObject> selectButton;
    Ref<GameObject> selectedButton;  // only ever hidden
    Ref<GameObject> NECMessage;      // buying is not allowed yet
    Ref<GameObject> ConfirmBuy;
    Ref<GameObject> nextButton;      // objects holding a button
    Ref<GameObject> previousButton;
    Ref<GameObject> hud;
    Ref<Camera> StoreCamera;
    Vector3 cameraOffset{0, 1, 0};
    std::vector<SelectedModelCharacteristics> ModelSpecs;
    int arrayIndex = 0;
    int Items = 0;
    Ref<Button> Play;  // this form hides it and never shows it

    void Next();
    void Previous();
    void Buy();
    void Yes();
    void No();
    void OKButton();
    void Select();
    void BtnSoundControl();

protected:
    void onEnable() override;  // activation: each time the store screen is shown
    void update() override;    // the camera glide

private:
    std::string reportedFault_;  // the lasting configuration faults already logged
    bool hasVehicle() const;  // arrayIndex names one of ModelSpecs
    void setBrowseButtons();
};

}  // namespace flume
