/*
 * Forwards both calls to the audio system, which holds the one volume value.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace flume {

float AudioListener::volume() { return AudioSystem::get().listenerVolume(); }

void AudioListener::setVolume(float v) { AudioSystem::get().setListenerVolume(v); }

}  // namespace flume
