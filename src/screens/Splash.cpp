#include "screens/Splash.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace flume {

void Splash::start() {
    // A previous scene may have left the game paused; both routines wait on scaled time.
    Time::setTimeScale(1);
    sound = getComponent<AudioSource>();
    objective_text = loadingMessage;
    startCoroutine(SceneToLoad());
    startCoroutine(TypeText());
}

Routine Splash::SceneToLoad() {
    co_await WaitForSeconds{SceneTime};
    SceneManager::LoadScene("MainMenu");
}

Routine Splash::TypeText() {
    co_await WaitForSeconds{0.2f};
    co_await typeObjectiveText(this, true);
}

}  // namespace flume
