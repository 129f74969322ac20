#pragma once
// Poses the rigid pieces of an animated figure. A figure is built from separate meshes (a torso
// capsule, a head sphere, an arm capsule from shoulder to hand...) placed at the rig's rest pose
// under the Animator's object. Each end of a piece follows the bone that moves it: the bone whose
// rest segment (bone to child, or a leaf bone's own point) passes nearest. A capsule is then drawn
// from its posed start to its posed end (stretched when IK brings them closer or further apart),
// a sphere is carried by its bone. This is how the lean, the idle motions and the IK show.
#include <optional>

#include "platform/mesh/Mesh.h"
#include "platform/render/Mat4.h"

namespace flume {

class Animator;
class Transform;

class RigPose {
public:
    // The nearest Animator with a skeleton on `t`'s object or above it, or null.
    static Animator* animatorAbove(const Transform& t);
    // The piece's world matrix under the animator's current pose; nothing when the animator has
    // no evaluated pose yet.
    static std::optional<Mat4> place(const Animator& animator, const Transform& piece, const Mesh& mesh);
};

}  // namespace flume
