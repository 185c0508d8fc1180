#pragma once
// The props the modes place, built from code and registered by resource path:
//   "Props/Circular_Saw"  root (animator "enabled"/"goDown", stands on the floor line)
//                         0 "Shadow"  the blade's shadow on the floor
//                         1 "Blade"   CircularSaw, its trigger circle, the spinning picture
//                         2 "Sparks"  shown while the saw runs
//   "Props/Spikes"        root with Spikes, its trigger box and animator ("hide")
//                         0 "Plate"   the steel plate and its spikes (the animated picture)
// The shapes below are the tuning of the hazards (the rules' numbers live in the components).
struct HazardShape {
    float sawRadius = 2.8f;     // the blade rolls on the floor: its centre stands this high
    float sawHitRadius = 2.5f;  // the trigger, a little inside the teeth
    float spikesWidth = 7.0f;
    float spikesHeight = 1.8f;
};
const HazardShape& DefaultHazardShape();

// Registers the Trap props (once; later calls do nothing).
void RegisterHazardTemplates();
