#pragma once
// Surface properties of a collider. A material is shared by pointer between the colliders that use
// it; contacts made after a change see the new values.
#include <memory>
#include <string>

#include "platform/core/Vector3.h"

namespace flume {

// How the values of the two touching colliders combine; when the two ask for different rules, the
// later one in this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    std::string name;
    float friction = 0.6f;    // Coulomb coefficient, 0 = ice
    float bounciness = 0.0f;  // 0 = no bounce, 1 = no energy lost
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    // Scales friction along the x, y and z axes of the collider's own object: (1, 1, 1) is the same
    // in every direction; a keel is (1, 1, 0.05), sliding freely forward and gripping across. The
    // body of several colliders uses the first collider's values.
    Vector3 anisotropicFriction{1, 1, 1};
};

using PhysicMaterialPtr = std::shared_ptr<PhysicMaterial>;

}  // namespace flume
