#pragma once
// The props of Soccer mode, built from code and registered by resource path:
//   "Props/SoccerBall"   root tagged "SoccerBall": Ball, a rigid body and its circle
//                        0 "Shadow"  the shadow on the floor (detached when the ball starts)
//   "Props/Soccer-Gate"  a gate whose mouth faces the centre from the left (the right one is
//                        the mirror image); its own object holds the trigger area of the goal
//                        0 "Net"    the net and its back frame, behind the fighters
//                        1 "Frame"  the near post and the crossbar, in front of the fighters
//                        2 "Crossbar", 3 "BackPost": what the ball bounces off (the fighters
//                        pass through them)
//   "Props/Pickable"     a glowing star with PickableCTRL and its trigger circle
// The numbers below are the tuning of the ball and the gates.
struct SoccerShape {
    // A big cartoon ball, as wide as a head: it reaches up into a kick thrown mid-hop from the
    // distance the fighters box at.
    float ballRadius = 2.0f;
    float ballMass = 5.25f;  // a kick (impulse 100) sends it off at 19 units a second
    float ballBounce = 0.5f;
    // Nothing grips or slows the ball: a ball that stopped in the open, away from both fighters
    // (who stand back from each other once it has gone), was out of play for the rest of the
    // match. It keeps running until a gate, a bar or a wall turns it, or a goal ends the play;
    // Ball turns it by hand as it runs along the floor.
    float ballFriction = 0.0f;
    float ballDrag = 0.0f;
    float ballAngularDrag = 0.0f;
    // The gate stands from the floor line to 20 above it, a little taller than the fighters, so
    // a kicked ball on its usual rising path goes in under the crossbar instead of off it.
    float gateHalfHeight = 10.0f;
    static constexpr float kFloorBelowGate = 6.0f;  // the floor line (-3.2) below a gate placed at 2.8
    float gateHalfDepth = 3.0f;
    float barBounce = 0.5f;
    float goalDepthFromMouth = 0.3f;  // the trigger starts this far inside the mouth: over the line is a goal
};
const SoccerShape& DefaultSoccerShape();

// Registers the Soccer props and the pick-up (once; later calls do nothing).
void RegisterSoccerTemplates();
