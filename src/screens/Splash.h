#pragma once
// The splash scene's component. Before the first frame it sets the time scale to 1, starts the
// scene timer and starts typing the loading message into textComp, with the splash object's own
// audio source as the per-character sound. The two routines run side by side: after SceneTime
// scaled seconds "MainMenu" replaces the scene, whatever the typing has reached.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "screens/Typewriter.h"

namespace flume {

class Splash : public Behaviour {
private:
    std::string objective_text;

public:
    float letterPause = 0.1f;
    Ref<AudioSource> sound;
    Ref<Text> textComp;

private:
    std::string message;

public:
    float SceneTime = 0;

    // 24 code units: a blank, LOADING, a line break, PLEASE WAIT, a line break, three full stops.
    static constexpr const char* loadingMessage = " LOADING\nPLEASE WAIT\n...";

protected:
    void start() override;

private:
    Routine SceneToLoad();
    Routine TypeText();
    template <class Typer>
    friend Routine typeObjectiveText(Typer* typer, bool soundPerCharacter);
};

}  // namespace flume
