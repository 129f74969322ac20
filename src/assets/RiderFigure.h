#pragma once
// The rider's figure: rigid pieces laid on the rider's rig (Skeleton::rider) at rest, seated in its
// tube. A swimsuit torso, a head with hair and eyes, upper arms, forearms and hands, thighs, shins
// and feet. The same pieces dress the animated figure on the tube (its Animator poses them) and the
// ragdoll, whose bodies are the figure's parts joined at the rig's joints.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

namespace flume {

class GameObject;
class Transform;

class RiderFigure {
public:
    enum class Look { Skin, Suit, Hair, Eye };

    // One drawn piece: a capsule from `a` to `b` (a sphere at `a` when they meet), in the figure's
    // space at rest, riding on the ragdoll body `part`.
    struct Piece {
        std::string name;
        std::string part;
        Vector3 a, b;
        float radius;
        Look look;
        Vector3 scale{1, 1, 1};  // of a sphere, in its own axes (a flattened eye, a cap of hair)
    };
    // One ragdoll body: the pieces of its name, hinged at `joint` (a rig point) to the body `parent`
    // ("" for the torso, the root) and swinging up to `swing` degrees off its rest direction and
    // twisting up to `twist` degrees about it.
    struct Part {
        std::string name;
        std::string parent;
        Vector3 joint;
        float mass;
        float swing, twist;
    };

    static constexpr float kHeadRadius = 0.13f;

    static const std::vector<Piece>& pieces();
    static const std::vector<Part>& parts();
    // A bone's place at rest, in the figure's space.
    static Vector3 bone(const std::string& name);
    // The centre of the head at rest, where a worn item's model is placed.
    static Vector3 headCentre();

    // The colour of a look, with `suit` for the swimsuit.
    static Color colour(Look look, Color suit);

    // Adds every piece of `part` (all pieces when empty) under `parent`, placed at rest in the
    // figure's space less `origin`, each a capsule or sphere along its local y. Returns the objects
    // made, in the order of pieces().
    static std::vector<GameObject*> dress(Transform* parent, Color suit, const std::string& part = "",
                                          Vector3 origin = Vector3::zero());
    // The full length of a piece's capsule (0 for a sphere).
    static float length(const Piece& piece);
};

}  // namespace flume
