/*
 * Checks how a player's answer on personalised ads is asked for, stored and passed on. Two stored
 * keys carry the state: `ConsentSet` holds the answer as 1 or 0, and `ConsentPanel` marks that
 * Experience has been answered. The tests call the components' button handlers, then read the
 * panels, the keys and what the test network was told. A relaunch keeps the store but replaces the
 * engine, which shows what a later launch makes of an earlier answer.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ConcentAndPolicy.h"
#include "ads/Experience.h"
#include "ads/NewBehaviourScript.h"
#include "platform/core/Application.h"

namespace flume {
namespace {

class ConsentTest : public test::AdsFixture {
protected:
    GameObject* panel = nullptr;
    GameObject* privacy = nullptr;

    GameObject* hiddenPanel(const char* name) {
        GameObject* p = make(name);
        // Starts hidden, so a panel found active later was shown by the component under test.
        p->setActive(false);
        return p;
    }
    Experience* makeExperience(bool panelShown = false) {
        panel = hiddenPanel("ConsentPanel");
        panel->setActive(panelShown);
        auto* e = make("Experience")->addComponent<Experience>();
        e->panel = panel;
        e->privacyPolicyUrl = "https://flume.example/privacy";
        return e;
    }
    ConcentAndPolicy* makeConcent() {
        panel = hiddenPanel("ConsentPanel");
        privacy = hiddenPanel("PrivacyPanel");
        auto* c = make("ConcentAndPolicy")->addComponent<ConcentAndPolicy>();
        c->consentPanel = panel;
        c->privacyPanel = privacy;
        return c;
    }
    // Looks at the newest request of whichever format; the extra "npa" = "1" asks for
    // non-personalised ads. At least one request must have been made, as back() needs a non-empty
    // list.
    bool lastRequestPersonalised() { return !net().requests().back().hasExtra("npa", "1"); }
};

TEST_F(ConsentTest, ExperienceAsksOnAFreshStoreAndAgreeingPersonalisesTheAds) {
    makeWrapper();
    auto* e = makeExperience();
    tick();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(net().initializeCalls(), 0) << "asking starts nothing";

    e->LearnHow();
    EXPECT_EQ(Application::openedUrls().back(), "https://flume.example/privacy");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(PlayerPrefs::hasKey(PrefKeys::ConsentSet));

    e->I_Agree();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 1);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentPanel), 1);
    EXPECT_EQ(net().initializeCalls(), 1);
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{true}));
    // The ad requests follow the SDK's initialisation, so a tick has to pass before one can be
    // read.
    tick();
    EXPECT_TRUE(lastRequestPersonalised());

    relaunch();  // answered: the panel stays as the scene has it
    makeWrapper();
    makeExperience();
    tick();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ConsentTest, DecliningAndTheNextLaunch) {
    makeWrapper();
    auto* e = makeExperience();
    tick();
    e->Not_Agree();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 0);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentPanel), 1);
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{false}));
    tick();
    EXPECT_FALSE(lastRequestPersonalised());

    relaunch();
    makeWrapper();
    makeExperience();
    // makeConcent() reuses `panel` for its own, so the first panel is kept here to check both.
    GameObject* experiencePanel = panel;
    makeConcent();
    tick();
    EXPECT_FALSE(experiencePanel->activeSelf());
    EXPECT_FALSE(panel->activeSelf()) << "ConcentAndPolicy does not ask again";
    // The new engine counts from zero, so this 1 is a start made in this launch.
    EXPECT_EQ(net().initializeCalls(), 1) << "and starts the SDK, although the answer is 0";
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{false}));
}

TEST_F(ConsentTest, PrivacyChoicesChangeTheAnswerLater) {
    auto* w = makeWrapper();
    auto* e = makeExperience();
    tick();
    e->I_Agree();
    tick(2);
    ASSERT_TRUE(w->initialized);

    e->ShowPrivacyChoices();  // the settings panel's control
    EXPECT_TRUE(panel->activeSelf());
    e->Not_Agree();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 0);
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentPanel), 1);
    // The ad already loaded was requested under the old answer; showing and closing it makes the
    // wrapper ask for another.
    w->ShowInterstitial();
    net().finishFullScreenAd(AdNetwork::Finish::ClosedEarly);
    tick();
    EXPECT_FALSE(lastRequestPersonalised()) << "the next load carries the new answer";
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{true})) << "the adapter hears it at the next launch";

    e->ShowPrivacyChoices();
    e->I_Agree();
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 1);
}

// The existence of `ConsentSet` decides here, not its value, so a stored 0 also counts as
// answered.
TEST_F(ConsentTest, ConcentAndPolicyAsksUntilTheKeyExists) {
    makeWrapper();
    auto* c = makeConcent();
    tick();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(net().initializeCalls(), 0);

    c->ShowPrivacy();
    EXPECT_TRUE(privacy->activeSelf());
    c->PrivacyOkay();
    EXPECT_FALSE(privacy->activeSelf());

    c->Accept();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 1);
    EXPECT_FALSE(PlayerPrefs::hasKey(PrefKeys::ConsentPanel));
    EXPECT_EQ(net().initializeCalls(), 1);

    relaunch();  // an answer given here stores no "ConsentPanel": Experience still asks
    makeWrapper();
    makeExperience();
    tick();
    EXPECT_TRUE(panel->activeSelf());
}

// A no starts the SDK just as a yes does; the stored value is 0 instead of 1.
TEST_F(ConsentTest, ConcentAndPolicyDecline) {
    makeWrapper();
    auto* c = makeConcent();
    tick();
    c->Decline();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 0);
    EXPECT_EQ(net().initializeCalls(), 1);
}

// The stored 0 is in place before the component is made; the first tick replaces it with 1, with
// no panel in the scene.
TEST_F(ConsentTest, NewBehaviourScriptAgreesByItselfOverAnEarlierNo) {
    PlayerPrefs::setInt(PrefKeys::ConsentSet, 0);
    makeWrapper();
    make("Agree")->addComponent<NewBehaviourScript>();
    tick();
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::ConsentSet), 1);
    EXPECT_EQ(net().consentCalls(), (std::vector<bool>{true}));
    tick();
    EXPECT_TRUE(lastRequestPersonalised());
}

}  // namespace
}  // namespace flume
