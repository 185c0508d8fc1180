#pragma once
// The --report fields of the achievements and the daily quests (null while their controller is
// absent).
void InstallProgressionReport();
// Creates the run-long progression controllers (done with the other long-lived managers).
void CreateProgressionControllers();
