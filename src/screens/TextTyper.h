#pragma once
// Types objective_text into the text label on its own object, one 16-bit code unit every
// letterPause scaled seconds, starting before the first frame. The label is emptied first, so
// an empty objective_text leaves it empty. It runs once, silently, and leaves the time scale
// alone: at time scale 0 the typing stands still.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "screens/Typewriter.h"

namespace flume {

class TextTyper : public Behaviour {
public:
    float letterPause = 0.1f;
    // The audio source on this object, taken before the first frame; never played.
    Ref<AudioSource> sound;

private:
    std::string message;
    Ref<Text> textComp;

public:
    // The text to type (UTF-8); a setting of the component. A change during a run does not
    // affect that run.
    std::string objective_text;

protected:
    void start() override;

private:
    Routine TypeText();
    template <class Typer>
    friend Routine typeObjectiveText(Typer* typer, bool soundPerCharacter);
};

}  // namespace flume
