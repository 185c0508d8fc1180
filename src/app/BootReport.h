#pragma once
// The start-up's and the scene changes' fields of the --report, registered once at start-up:
// `boot` (the terms panel shown, the terms accepted, when the load was released, the scene it
// opened; null when the run did not start in the boot), `curtains` (every curtain shown, by name,
// in order) and `privacyPolicyOpened` (times the privacy policy page was opened).
void InstallBootReport();
