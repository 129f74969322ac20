#pragma once
// The typing loop shared by the two typewriter components (TextTyper and Splash), which each
// keep the same fields under the same names: objective_text, message, textComp, sound and
// letterPause. Each component's own TypeText does what differs (a first wait, where the label
// comes from) and then awaits this loop, which
//   - copies objective_text into message, the text of the whole run;
//   - empties the label, and in the same resumption appends the first code unit, so the empty
//     label is never shown;
//   - appends the 16-bit code units of message one at a time to whatever the label holds at
//     that moment (text another component wrote in between stays), plays the sound after each
//     append when asked to, and waits letterPause scaled seconds after each.
// The label is laid out for the whole message from the start (Text::setLayoutText), so that the
// typing neither breaks a word across lines nor moves the lines already typed.
// A character outside the 16-bit range is two code units and so two steps. No label, or a label
// that goes away during the run, ends the loop; a missing sound only makes it silent.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEncoding.h"

namespace flume {

template <class Typer>
Routine typeObjectiveText(Typer* typer, bool soundPerCharacter) {
    typer->message = typer->objective_text;
    Text* label = typer->textComp.get();
    if (!label) co_return;
    label->setText(std::u16string());
    const std::u16string units = utf8ToUtf16(typer->message);
    label->setLayoutText(units);  // laid out whole from the start: words wrap whole, lines stay put
    for (char16_t unit : units) {
        // The routine stops with its owner, so `typer` is alive here; its label may not be.
        label = typer->textComp.get();
        if (!label) co_return;
        std::u16string shown = label->text();
        shown.push_back(unit);
        label->setText(std::move(shown));
        if (soundPerCharacter)
            if (AudioSource* s = typer->sound.get()) s->Play();
        co_await WaitForSeconds{typer->letterPause};
    }
}

}  // namespace flume
