#pragma once
// The boxer templates: one ragdoll per catalogue boxer at "Boxers/<id>" and the training dummy
// at "Boxers/Dummy", and the spawn helpers that turn a template into the left or right fighter.
//
// A template is built for the left side, facing right. Its root stands 3.2 above the floor line
// (root y = 0 puts the feet on a floor whose top is at y = -3.2). Tree, children counted from 0:
//   0 head: circle body on a neck hinge; child 0 carries the face renderer
//   1 body: the torso; child 0 the torso picture, child 1 the ground-check point
//   2 front limb group: 0 front leg (its child 2 the foot), 1 upper arm, 2 forearm with glove
//   3 back limb group: the same; the back leg kicks
//   4 shadow
// Every hinge is on the moving segment and names its parent as the connected body; the
// template's pose is each joint's zero angle.
#include <string>

#include "platform/core/Math.h"

class GameObject;
class LeftBoxer;
class RightBoxer;

// Shapes, masses and poses of the rig (world units, kilograms, degrees; left side).
struct RigShape {
    float floorY = -3.2f;  // root-local height of the floor's top
    float torsoCentreAboveFloor = 7.2f;
    Vec2 torsoSize{3.2f, 6.0f};
    // A heavy torso: a blow or a hop moves the whole fighter less, so two fighters trading
    // punches stay within reach of each other instead of flying apart across the ring.
    float torsoMass = 130;
    // Damps the torso's rocking, so a shoved fighter settles instead of swinging on.
    float torsoAngularDrag = 6;
    float headRadius = 2;
    float headMass = 8;
    float neckLimit = 15;
    // Long arms, so a punch thrown from the distance at which the AI attacks (heads 10 apart)
    // can reach the other's head.
    Vec2 upperArmSize{4.0f, 0.9f};
    // Light arms: the arm motors are then held back by their speed, not by their torque, so a
    // punch is fully out 0.08 s after the press and a quick tap lands before its release. Heavier
    // arms spent most of a 0.1 s tap speeding up and swept the glove low into the other's chest.
    float upperArmMass = 0.25f;
    Vec2 forearmSize{3.2f, 1.0f};
    float forearmMass = 0.25f;
    // Gloves slide on what they touch: a glove resting on the other's chest rides up to the chin
    // when the punch lifts it, instead of sticking where it lies.
    float gloveFriction = 0;
    Vec2 legSize{1.2f, 3.6f};
    float legMass = 9;
    Vec2 footSize{2.0f, 0.6f};
    float footMass = 2;
    // High shoulders: a straight punch travels at the height of the other's chin and cheek.
    float shoulderBelowNeck = 1.4f;
    float frontShoulderX = 0.3f, backShoulderX = -0.3f;
    float frontHipX = 0.5f, backHipX = -0.5f;
    // Zero pose of the joints: the upper arm's direction (0 points forward), the forearm's angle
    // to the upper arm, the legs' lean (positive swings the foot forward). The feet point forward
    // from their ankles, so both legs lean back a little to stand the two feet evenly under the
    // body; a front foot far ahead makes every landing kick the fighter backwards.
    float armZeroAngle = 35;
    float handZeroAngle = -15;
    float frontLegZeroAngle = -8;
    float backLegZeroAngle = -10;
    // Forward lean of the upper body over the legs in the template; the legs' play takes some
    // of it back, and a resting fighter leans at its opponent by the rest.
    float stanceLean = 4;
    // Initial play of the leg and foot joints either side of the zero pose.
    float legPlay = 5;
    // The back leg's joint reads this angle in the standing pose, at the forward end of the range
    // a kick's release leaves it (-35 to -10): after a kick the leg stands where it stood, or a
    // little behind, so a kicker keeps its lean at the other. Read from zero, the release held
    // the leg forward and every kicker stood leaning back, and an AI leaning back never advances.
    float backLegRestAngle = -30;
    // The feet may also tip onto their toes, so a swinging leg is not held by its heel.
    float footTipUp = 20;
    Vec2 groundCheck{0, -6.0f};
    float limbFriction = 0.6f;
    // The feet's hinge sits this far in from the heel; the toes point forward.
    float heelLength = 0.5f;
    // The kicking foot grips like the other: a foot that slid let every kick's return walk the
    // kicker backwards, away from the other, until Kick matches stalled.
    float backFootFriction = 0.6f;
    float templateMaxTorque = 1000;
    // The fighters' handMaxTorque: strong enough to swing a leg that carries weight.
    float punchMaxTorque = 3000;
    // Every part of the rig is slowed a little by the air, so a blow that lands mid-hop does not
    // carry the fighter far.
    float bodyDrag = 0.6f;
    // The fighters' jumpY: with it every hop takes the full jump force (1200), which the heavy
    // torso needs to leave the floor clearly.
    float jumpY = 60;
};

// The shapes every template uses.
const RigShape& DefaultRigShape();

struct BoxerSprites;

// Builds the rig's tree, physics and pictures under root (left side, side components not added).
void BuildBoxerRig(GameObject* root, const RigShape& shape, const BoxerSprites& art);
// A full boxer template: the rig plus LeftBoxer and RightBoxer, both disabled.
void BuildBoxerTemplate(GameObject* root, int boxerId, const RigShape& shape = DefaultRigShape());
// The training dummy: a rig with no side component, facing left with the right side's tags and
// layers; its body keeps upright by itself.
void BuildDummyBoxerTemplate(GameObject* root, const RigShape& shape = DefaultRigShape());

// Registers "Boxers/<id>" for every catalogue boxer and "Boxers/Dummy".
void RegisterBoxerTemplates();
std::string BoxerTemplatePath(int boxerId);
// The template of a catalogue boxer (registered on first use); nullptr, logged, when unknown.
GameObject* BoxerPrefab(int boxerId);
GameObject* DummyBoxerPrefab();

// The match's spawns: instantiate the template at pos, drop the other side's component and
// enable the kept one. The right fighter is mirrored and takes the right side's tags and layers.
LeftBoxer* SpawnLeftRig(GameObject* prefab, Vec2 pos);
RightBoxer* SpawnRightRig(GameObject* prefab, Vec2 pos);
// The right side's tags and layers on a rig built for the left, in the match's order.
void ApplyRightSideTagsAndLayers(GameObject* root);
