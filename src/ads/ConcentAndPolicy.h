#pragma once
// The second form of the consent dialog: a consent panel shown while "ConsentSet" is absent, and
// a separate privacy panel. Once any answer is stored it starts the ad SDK at its start instead.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class ConcentAndPolicy : public Behaviour {
public:
    Ref<GameObject> consentPanel;  // buttons: accept, decline
    Ref<GameObject> privacyPanel;  // the privacy text and an okay button

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

protected:
    void start() override;
};

}  // namespace flume
