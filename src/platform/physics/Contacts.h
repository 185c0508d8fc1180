#pragma once
// What a contact callback is told: the other collider, its object, body and root, and where the
// two touched. Records are plain copies made after the step; they never point into the solver.
#include "platform/core/Object.h"

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards this one
};

struct Collision2D {
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // this side's own collider
    Ref<GameObject> gameObject;     // the other collider's object
    Ref<Rigidbody2D> rigidbody;     // the other collider's body (empty for a body-less collider)
    Ref<GameObject> root;           // root of the other collider's object
    Vec2 relativeVelocity;          // the other side's velocity minus this side's, at the contact
    bool isTrigger = false;
    int contactCount = 0;           // 0 for exits and triggers
    ContactPoint2D contacts[2];
    // First contact point; for a trigger, the middle of the two colliders' overlap.
    Vec2 point;

    const ContactPoint2D& GetContact(int i) const { return contacts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
};
