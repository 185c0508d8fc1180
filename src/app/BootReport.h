#pragma once
// The start-up's and the scene changes' fields of the --report: `curtains` (every curtain shown,
// by name, in order). Registered once at start-up.
void InstallBootReport();
