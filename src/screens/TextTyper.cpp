/*
 * Start launches a coroutine that finds the label before awaiting the shared loop, which needs it
 * immediately.
 */
#include "screens/TextTyper.h"

#include "platform/core/GameObject.h"

namespace flume {

void TextTyper::start() {
    sound = getComponent<AudioSource>();
    startCoroutine(TypeText());
}

Routine TextTyper::TypeText() {
    textComp = getComponent<Text>();
    co_await typeObjectiveText(this, false);
}

}  // namespace flume
