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
    float ballMass = 4.0f;  // a kick (impulse 100) sends it off at 25 units a second
    float ballBounce = 0.7f;
    float ballFriction = 0.3f;
    // It rolls on a long way: a ball that stopped in the open, away from both fighters, was out
    // of play for the rest of the match.
    float ballDrag = 0.05f;
    float ballAngularDrag = 0.05f;
    float gateHalfHeight = 6.0f;   // the gate stands from the floor line to 12 above it
    float gateHalfDepth = 3.0f;
    float goalDepthFromMouth = 0.3f;  // the trigger starts this far inside the mouth: over the line is a goal
};
const SoccerShape& DefaultSoccerShape();

// Registers the Soccer props and the pick-up (once; later calls do nothing).
void RegisterSoccerTemplates();
