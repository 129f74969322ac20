/*
 * Hashes the name once and compares it with both stored hashes, so matching rests on hashes, not
 * on text.
 */
#include "platform/anim/AnimatorStateInfo.h"

#include "platform/anim/Animator.h"

namespace flume {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

}  // namespace flume
