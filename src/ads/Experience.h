#pragma once
// The consent dialog: asks once whether ads may be personalised and stores the answer, which the
// ad wrapper reads for every request. It asks while "ConsentPanel" is 0. The settings panel's
// "Privacy choices" control brings the dialog back, so the answer can be given or taken back later:
// the settings panel goes out of the way while the dialog is up and comes back after the answer.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace flume {

class Experience : public Behaviour {
public:
    Ref<GameObject> panel;         // buttons: agree, do not agree, learn how
    std::string privacyPolicyUrl;  // the privacy-policy web page (content setting)
    Ref<GameObject> settingsPanel;  // where "Privacy choices" is pressed; may be unset

    void experience();  // shows the panel while the question is open; run before the first frame
    void I_Agree();
    void Not_Agree();
    void LearnHow();  // opens the policy page; the question stays open
    // Shows the dialog again whatever was answered; its answers store the keys as the first time.
    // A shown settings panel is hidden meanwhile and shown again once either answer is given.
    void ShowPrivacyChoices();

protected:
    void start() override { experience(); }

private:
    bool backToSettings_ = false;  // the dialog was opened from the shown settings panel
    void answered();               // the dialog is gone: back to the settings panel if it came from there
};

}  // namespace flume
