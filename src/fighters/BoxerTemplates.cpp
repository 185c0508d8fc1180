/*
 * Assembles fighter ragdolls out of hinged bodies and turns copies of them into a left or right
 * fighter. BuildBoxerRig places the parts in world space for the left side, and BuildLimbGroup
 * adds the two limb groups. The template builders then add the side components, or mirror the rig
 * for the dummy. The prefab functions check the catalogue, register templates on first need and
 * load them; the spawn helpers instantiate one and keep a single side. The side code finds parts
 * by child index, so the order in which children are created must match those indices.
 */
#include "fighters/BoxerTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "fighters/BoxerArt.h"
#include "fighters/LeftBoxer.h"
#include "fighters/RightBoxer.h"
#include "match/Shadow2D.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Unit vector at deg, measured counter-clockwise from +x: 0 gives (1, 0) and 90 gives (0, 1).
Vec2 Dir(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }
// The downward direction turned by deg (a leg's long axis).
Vec2 Down(float deg) { return {std::sin(deg * kDeg2Rad), -std::cos(deg * kDeg2Rad)}; }

// Position and rotation are world values even though the object already has a parent, so callers
// can work out a whole limb in one coordinate system.
GameObject* Part(const std::string& name, GameObject* parent, Vec2 worldPos, float worldRot, int layer,
                 const std::string& tag = "Untagged") {
    GameObject* o = GameObject::Create(name, parent);
    o->SetPosition(worldPos);
    o->SetRotation(worldRot);
    o->SetLayer(layer);
    o->SetTag(tag);
    return o;
}

// Every rigid body of the rig is made here, so they all get the same linear drag; the torso adds
// its angular drag afterwards.
Rigidbody2D* Body(GameObject* o, float mass, const RigShape& s) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetMass(mass);
    rb->SetDrag(s.bodyDrag);
    return rb;
}

// The anchor is in the moving part's own space. Limits are on from the start, while the motor has
// speed 0 and is switched off, so a fresh joint is held by its limits and not driven. Limits are
// passed on unsorted; the forearm's -120 and -130 arrive in that order.
HingeJoint2D* Hinge(GameObject* o, Rigidbody2D* parent, Vec2 anchor, float min, float max, float maxTorque) {
    auto* j = o->AddComponent<HingeJoint2D>();
    j->SetAnchor(anchor);
    j->SetConnectedBody(parent);
    j->SetLimits({min, max});
    j->SetUseLimits(true);
    j->SetMotor({0, maxTorque});
    j->SetUseMotor(false);
    return j;
}

// The arm pictures are drawn for an upper arm 2.8 long and a forearm with its glove 2.6 long;
// longer segments stretch the upper arm along its length and scale the forearm and glove whole.
constexpr float kUpperArmArtLength = 2.8f;
constexpr float kForearmArtLength = 2.6f;

// A picture holder with no physics of its own.
GameObject* Holder(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// Drawing order, back to front: back upper arm, legs, torso, head, then the back forearm (its glove
// lands before the face), the front arm and its glove.
enum Order { kShadow = -1, kBackArm = 1, kBackLeg, kBackFoot, kFrontLeg, kFrontFoot, kTorso, kHead, kBackHand,
             kFrontArm, kFrontHand };

// Returns the holder so that a caller can scale the picture alone, leaving the collider on the
// parent at its real size.
GameObject* Picture(const std::string& name, GameObject* parent, const Sprite& sprite, int order) {
    GameObject* o = Holder(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return o;
}

// The upper body (torso, head, arms) leans forward by stanceLean about the front hip; the legs
// hang from the leaning hips.
struct UpperBody {
    // The root's world position, and the front hip in root-local coordinates.
    Vec2 base, pivot;
    float lean;
    // Takes a root-local point to world space, turning it clockwise by lean about the pivot. With
    // the default shape the pivot is (0.5, 1) and lean is 4, so the torso centre (0, 4) lands at
    // about (0.21, 4.03) from the root: slightly forward and hardly higher.
    Vec2 operator()(Vec2 p) const {
        float c = std::cos(-lean * kDeg2Rad), sn = std::sin(-lean * kDeg2Rad);
        Vec2 d = p - pivot;
        return base + pivot + Vec2{c * d.x - sn * d.y, sn * d.x + c * d.y};
    }
    // Turns a part's angle by the same lean as its position; an upper arm at 35 stands at 31 with
    // a lean of 4.
    float Angle(float a) const { return a - lean; }
};

UpperBody UpperBodyOf(const RigShape& s, Vec2 base) {
    // The hip line is the torso's lower edge: -3.2 + 7.2 - 3 = 1 with the default shape.
    const float hipY = s.floorY + s.torsoCentreAboveFloor - s.torsoSize.y / 2;
    return {base, {s.frontHipX, hipY}, s.stanceLean};
}

struct Limb {
    GameObject* leg;
    GameObject* arm;
    GameObject* hand;
};

// One limb group: leg with its foot, upper arm, forearm with glove.
Limb BuildLimbGroup(GameObject* group, Rigidbody2D* torso, const RigShape& s, const BoxerSprites& art, Vec2 base,
                    bool front, int layer, const char* handTag, const char* footTag) {
    const std::string side = front ? "Front" : "Back";
    const float torsoY = s.floorY + s.torsoCentreAboveFloor;
    const float neckY = torsoY + s.torsoSize.y / 2;
    const float hipY = torsoY - s.torsoSize.y / 2;

    // Leg from the hip, leaning by its zero angle.
    float legAngle = front ? s.frontLegZeroAngle : s.backLegZeroAngle;
    const UpperBody up = UpperBodyOf(s, base);
    // The front hip is the pivot and stays put; the back hip, one unit behind it, rises by about
    // 0.07. Only the hip follows the lean, as the leg's own angle is used unturned.
    Vec2 hip = up({front ? s.frontHipX : s.backHipX, hipY});
    Vec2 legDir = Down(legAngle);
    // A part's origin is its middle, so the leg's centre lies half its length down from the hip,
    // and its hinge anchor below is the same half length up.
    GameObject* leg = Part(side + "Leg", group, hip + legDir * (s.legSize.y / 2), legAngle, layer);
    leg->AddComponent<CapsuleCollider2D>()->SetSize(s.legSize);
    leg->GetComponent<CapsuleCollider2D>()->SetFriction(s.limbFriction);
    Rigidbody2D* legRb = Body(leg, s.legMass, s);
    // The limits are centred on the angle the joint reads in the standing pose. The front leg gets
    // -5 to 5 and the back leg -35 to -25, which lies inside the -35 to -10 a kick's release sets.
    const float legRest = front ? 0 : s.backLegRestAngle;
    HingeJoint2D* legHinge = Hinge(leg, torso, {0, s.legSize.y / 2}, legRest - s.legPlay, legRest + s.legPlay,
                                   s.templateMaxTorque);
    // Must agree with the limits above: without it the back leg's pose would not read -30 and
    // would lie outside its own range.
    legHinge->SetRestAngle(legRest);
    Picture("Sprite", leg, art.leg, front ? kFrontLeg : kBackLeg);
    // Besides marking a place, this child keeps the foot at index 2 of the leg, after the picture
    // and the knee. The tag, layer and limit code looks the foot up by that index.
    Holder("Knee", leg);
    // The foot lies flat, toes forward, hinged at its heel end below the ankle.
    Vec2 ankle = hip + legDir * s.legSize.y;
    // By default (-0.5, 0.3): on the foot's top edge, half a unit in from the heel. The foot has
    // no rotation, so subtracting the anchor from the ankle gives its centre directly. The front
    // sole then ends near -3.17, just above the floor line at -3.2.
    Vec2 footAnchor{-s.footSize.x / 2 + s.heelLength, s.footSize.y / 2};
    GameObject* foot = Part(side + "Foot", leg, ankle - footAnchor, 0, layer, footTag);
    foot->AddComponent<BoxCollider2D>()->SetSize(s.footSize);
    foot->GetComponent<BoxCollider2D>()->SetFriction(front ? s.limbFriction : s.backFootFriction);
    Body(foot, s.footMass, s);
    Hinge(foot, legRb, footAnchor, -s.legPlay, s.footTipUp, s.templateMaxTorque);
    Picture("Sprite", foot, art.foot, front ? kFrontFoot : kBackFoot);

    // Upper arm from the shoulder, pointing along its zero angle; the guard limits fold it down.
    Vec2 shoulder = up({front ? s.frontShoulderX : s.backShoulderX, neckY - s.shoulderBelowNeck});
    // With the defaults the arm points at 31 degrees, 35 less the lean of 4.
    const float armAngle = up.Angle(s.armZeroAngle);
    Vec2 armDir = Dir(armAngle);
    GameObject* arm = Part(side + "Arm", group, shoulder + armDir * (s.upperArmSize.x / 2), armAngle, layer);
    auto* armShape = arm->AddComponent<CapsuleCollider2D>();
    // Arm segments run along their local x axis, so the capsule lies on its side and the shoulder
    // and elbow are at minus and plus half of size.x.
    armShape->SetDirection(CapsuleDirection2D::Horizontal);
    armShape->SetSize(s.upperArmSize);
    Rigidbody2D* armRb = Body(arm, s.upperArmMass, s);
    // Release (guard) limits of the left column until the first release writes its own.
    Hinge(arm, torso, {-s.upperArmSize.x / 2, 0}, 80, 85, s.templateMaxTorque);
    // Stretched along its length only, by 4.0 / 2.8, about 1.43 by default; the thickness stays as
    // drawn.
    Picture("Sprite", arm, art.upperArm, front ? kFrontArm : kBackArm)
        ->SetLocalScale({s.upperArmSize.x / kUpperArmArtLength, 1});

    // Forearm with the glove at its far end.
    float handAngle = armAngle + s.handZeroAngle;
    Vec2 elbow = shoulder + armDir * s.upperArmSize.x;
    // Parented to the group and not to the arm, which puts it at index 2 beside the leg and the
    // arm. Only the hinge ties it to the arm.
    GameObject* hand = Part(side + "Hand", group, elbow + Dir(handAngle) * (s.forearmSize.x / 2), handAngle, layer,
                            handTag);
    auto* handShape = hand->AddComponent<CapsuleCollider2D>();
    handShape->SetDirection(CapsuleDirection2D::Horizontal);
    handShape->SetSize(s.forearmSize);
    handShape->SetFriction(s.gloveFriction);
    Body(hand, s.forearmMass, s);
    Hinge(hand, armRb, {-s.forearmSize.x / 2, 0}, -120, -130, s.templateMaxTorque);
    // By default 3.2 / 2.6, about 1.23, used on both axes so the glove keeps its proportions.
    const float gloveScale = s.forearmSize.x / kForearmArtLength;
    Picture("Sprite", hand, art.forearm, front ? kFrontHand : kBackHand)->SetLocalScale({gloveScale, gloveScale});
    return {leg, arm, hand};
}

// Flips the sign of each limit and keeps their order: the guard's 80 and 85 become -80 and -85.
// Does nothing for a null object or one without a hinge. Calling it twice restores the old limits,
// so each joint must pass through once.
void NegateLimits(GameObject* obj) {
    HingeJoint2D* j = obj ? obj->GetComponent<HingeJoint2D>() : nullptr;
    if (!j) return;
    JointAngleLimits2D l = j->limits();
    j->SetLimits({-l.min, -l.max});
}

// Arms and hands of both groups take the mirrored guard, so a right fighter stands in guard
// before its first release.
void NegateArmLimits(GameObject* root) {
    // Children 2 and 3 of the root are the front and back groups; in each, 1 is the upper arm and
    // 2 the forearm. The legs are left as they are.
    for (int g = 2; g <= 3; ++g)
        if (GameObject* group = root->ChildAt(g)) {
            NegateLimits(group->ChildAt(1));
            NegateLimits(group->ChildAt(2));
        }
}

// Prefers the controller's list, and falls back to the file while there is no controller or its
// list is empty. The choice is made anew on each call, so the source can change once the
// controller has its boxers.
const std::vector<BoxerTemplate>& Catalogue() {
    if (GameController::instance && !GameController::instance->AllBoxers.empty())
        return GameController::instance->AllBoxers;
    static std::vector<BoxerTemplate> loaded;
    static bool tried = false;
    // The file is read at most once per run; a load that yields nothing is not repeated.
    if (!tried) {
        tried = true;
        BoxerCatalogue c = LoadBoxerCatalogue(AuthoringDataFolder() / "boxers.json");
        // Only without a global controller (which reports the catalogue's problems itself).
        if (!GameController::instance)
            for (const auto& e : c.errors) Log::Error(e);
        loaded = std::move(c.boxers);
    }
    return loaded;
}

}  // namespace

const RigShape& DefaultRigShape() {
    static const RigShape shape;
    return shape;
}

// The head, body, front, back and shadow must be created in this order, since it gives them child
// indices 0 to 4. The head's hinge comes later because it needs the torso's rigid body.
void BuildBoxerRig(GameObject* root, const RigShape& s, const BoxerSprites& art) {
    root->SetTag("Left");
    const float torsoY = s.floorY + s.torsoCentreAboveFloor;
    const float neckY = torsoY + s.torsoSize.y / 2;
    // Parts are placed in world space relative to the root's own position.
    const Vec2 base = root->position();
    const UpperBody up = UpperBodyOf(s, base);

    GameObject* head = Part("Head", root, up({0, neckY + s.headRadius}), up.Angle(0), Layers::BodyLeft, "LeftBoxerHead");
    GameObject* body = Part("Body", root, up({0, torsoY}), up.Angle(0), Layers::BodyLeft, "LeftBody");
    body->AddComponent<BoxCollider2D>()->SetSize(s.torsoSize);
    Rigidbody2D* torso = Body(body, s.torsoMass, s);
    torso->SetAngularDrag(s.torsoAngularDrag);
    // The picture is created before the ground check, giving them indices 0 and 1 under the body.
    Picture("Torso", body, art.torso, kTorso);
    GameObject* check = Holder("GroundCheck", body);
    check->SetLocalPosition(s.groundCheck);

    head->AddComponent<CircleCollider2D>()->SetRadius(s.headRadius);
    Body(head, s.headMass, s);
    // Hinged at the lowest point of the head's circle, where it meets the neck.
    Hinge(head, torso, {0, -s.headRadius}, -s.neckLimit, s.neckLimit, s.templateMaxTorque);
    Picture("Face", head, art.headIdle, kHead);

    GameObject* front = GameObject::Create("Front", root);
    GameObject* back = GameObject::Create("Back", root);
    // Both hands share one tag, but of the feet only the back one, which kicks, carries the leg
    // tag.
    BuildLimbGroup(front, torso, s, art, base, true, Layers::FrontLeft, "LeftBoxerHand", "Untagged");
    BuildLimbGroup(back, torso, s, art, base, false, Layers::BackLeft, "LeftBoxerHand", "LeftBoxerLeg");

    GameObject* shadow = Picture("Shadow", root, art.shadow, kShadow);
    shadow->SetLocalPosition({0, s.floorY});
    shadow->AddComponent<Shadow2D>();
}

static void SetFaces(BoxerRig* rig, const BoxerSprites& art) {
    rig->idleHeadSprite = art.headIdle;
    rig->kickingHeadSprite = art.headKicking;
    rig->kickedHeadSprite = art.headKicked;
    rig->deadHeadSprite = art.headDead;
}

void BuildBoxerTemplate(GameObject* root, int boxerId, const RigShape& shape) {
    const BoxerSprites& art = BoxerArt::SpritesFor(boxerId);
    BuildBoxerRig(root, shape, art);
    const auto& cat = Catalogue();
    // An id outside the catalogue is still built, and counts as male.
    bool male = boxerId >= 0 && boxerId < static_cast<int>(cat.size()) ? cat[boxerId].itIsMale : true;
    auto* left = root->AddComponent<LeftBoxer>();
    left->itIsMale = male;
    left->handMaxTorque = shape.punchMaxTorque;
    left->jumpY = shape.jumpY;
    SetFaces(left, art);
    // Both side components stay disabled on the template; a spawn helper destroys one and enables
    // the other.
    left->SetEnabled(false);
    auto* right = root->AddComponent<RightBoxer>();
    right->itIsMale = male;
    right->handMaxTorque = shape.punchMaxTorque;
    right->jumpY = shape.jumpY;
    SetFaces(right, art);
    right->SetEnabled(false);
}

void BuildDummyBoxerTemplate(GameObject* root, const RigShape& shape) {
    BuildBoxerRig(root, shape, BoxerArt::DummySprites());
    ApplyRightSideTagsAndLayers(root);
    NegateArmLimits(root);
    // Child 0 of a group is its leg and child 2 of that leg its foot. The dummy has their limits
    // mirrored as well as the arms', so a foot's -5 and 20 become 5 and -20.
    for (int g = 2; g <= 3; ++g)
        if (GameObject* group = root->ChildAt(g))
            if (GameObject* leg = group->ChildAt(0)) {
                NegateLimits(leg);
                NegateLimits(leg->ChildAt(2));
            }
    // No side component keeps it upright, so the body does not turn at all.
    if (auto* rb = root->ChildAt(1)->GetComponent<Rigidbody2D>()) {
        rb->SetFreezeRotation(true);
        // Seven units below the torso's centre, which is close to floor level.
        rb->SetCenterOfMass({0, -7});
    }
    // Mirrored last, because the parts above were placed in unmirrored world coordinates.
    root->SetLocalScale({-1, 1});
}

std::string BoxerTemplatePath(int boxerId) { return "Boxers/" + std::to_string(boxerId); }

void RegisterBoxerTemplates() {
    Engine& e = Engine::Get();
    // With an empty catalogue only the dummy is registered.
    const int count = static_cast<int>(Catalogue().size());
    for (int id = 0; id < count; ++id)
        e.RegisterTemplate(BoxerTemplatePath(id), [id](GameObject* root) { BuildBoxerTemplate(root, id); });
    e.RegisterTemplate("Boxers/Dummy", [](GameObject* root) { BuildDummyBoxerTemplate(root); });
}

GameObject* BoxerPrefab(int boxerId) {
    // Checked before the path is built, so an unknown id is logged here and never reaches the
    // template lookup.
    if (boxerId < 0 || boxerId >= static_cast<int>(Catalogue().size())) {
        Log::Errorf("VESK| No boxer with id {}", boxerId);
        return nullptr;
    }
    const std::string path = BoxerTemplatePath(boxerId);
    // One missing path registers the whole set, the dummy included.
    if (!Engine::Get().HasTemplate(path)) RegisterBoxerTemplates();
    return Engine::Get().LoadTemplate(path);
}

GameObject* DummyBoxerPrefab() {
    if (!Engine::Get().HasTemplate("Boxers/Dummy")) RegisterBoxerTemplates();
    return Engine::Get().LoadTemplate("Boxers/Dummy");
}

// A null prefab gives nullptr without a log entry, which lets the result of BoxerPrefab, already
// logged on failure, be passed straight in.
LeftBoxer* SpawnLeftRig(GameObject* prefab, Vec2 pos) {
    if (!prefab) return nullptr;
    GameObject* rig = Instantiate(prefab, pos, 0);
    if (RightBoxer* r = rig->GetComponent<RightBoxer>()) Destroy(r);
    LeftBoxer* l = rig->GetComponent<LeftBoxer>();
    if (!l) {
        Log::Errorf("VESK| {} has no LeftBoxer", rig->name());
        return nullptr;
    }
    l->SetEnabled(true);
    return l;
}

RightBoxer* SpawnRightRig(GameObject* prefab, Vec2 pos) {
    if (!prefab) return nullptr;
    GameObject* rig = Instantiate(prefab, pos, 0);
    if (LeftBoxer* l = rig->GetComponent<LeftBoxer>()) Destroy(l);
    RightBoxer* r = rig->GetComponent<RightBoxer>();
    if (!r) {
        Log::Errorf("VESK| {} has no RightBoxer", rig->name());
        return nullptr;
    }
    // Tags, layers and arm limits are changed on the instance, so the shared template stays a
    // left-side rig for the next spawn.
    ApplyRightSideTagsAndLayers(rig);
    NegateArmLimits(rig);
    // Mirrored before its first step, so it never stands facing the wrong way.
    rig->SetLocalScale({-1, 1});
    // Enabled last, when the tags, limits and mirroring it works with are in place.
    r->SetEnabled(true);
    return r;
}

// The root must not be null; missing children are skipped, as each helper below accepts null.
void ApplyRightSideTagsAndLayers(GameObject* root) {
    auto child = [](GameObject* o, int i) { return o ? o->ChildAt(i) : nullptr; };
    auto tag = [](GameObject* o, const char* t) {
        if (o) o->SetTag(t);
    };
    auto layer = [](GameObject* o, int l) {
        if (o) o->SetLayer(l);
    };
    root->SetTag("Right");
    GameObject* head = child(root, 0);
    tag(head, "RightBoxerHead");
    layer(head, Layers::BodyRight);
    GameObject* body = child(root, 1);
    tag(body, "RightBody");
    layer(body, Layers::BodyRight);
    if (body && body->childCount() > 2)
        if (GameObject* third = body->ChildAt(2))
            if (auto* j = third->GetComponent<HingeJoint2D>()) {
                third->SetLayer(Layers::BodyRight);
                j->SetLimits({240, 280});
            }
    GameObject* front = child(root, 2);
    GameObject* back = child(root, 3);
    tag(child(front, 2), "RightBoxerHand");
    tag(child(back, 2), "RightBoxerHand");
    // The feet hang under the legs and not directly under the groups, so they get their layers
    // separately from the loops at the end.
    layer(child(child(front, 0), 2), Layers::FrontRight);
    GameObject* backFoot = child(child(back, 0), 2);
    tag(backFoot, "RightBoxerLeg");
    // The kicking foot has a layer to itself on this side, while on the left it shares BackLeft
    // with the rest of its group.
    layer(backFoot, Layers::LegRight);
    if (front)
        for (GameObject* c : front->children()) c->SetLayer(Layers::FrontRight);
    if (back)
        for (GameObject* c : back->children()) c->SetLayer(Layers::BackRight);
}
