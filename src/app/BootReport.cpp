/*
 * Registers functions that supply the boot, curtains, privacyPolicyOpened and clock sections of
 * the run's report. They capture nothing and read the state when called, not when installed.
 */
#include "app/BootReport.h"

#include <cmath>

#include "app/Curtains.h"
#include "app/GameController.h"
#include "app/LoadingCTRL.h"
#include "app/ReportSections.h"

void InstallBootReport() {
    ReportSections::Add("boot", [] {
        const LoadingCTRL::Report& r = LoadingCTRL::RunReport();
        if (!r.ran) return ReportSections::Json();
        ReportSections::Json j;
        j["termsPanelShown"] = r.termsPanelShown;
        j["termsAccepted"] = r.termsAccepted;
        // A negative time means it was not set and gives null; others are rounded to milliseconds,
        // 1.23456 to 1.235.
        j["activatedAt"] = r.activatedAt < 0 ? ReportSections::Json() : ReportSections::Json(std::round(r.activatedAt * 1000.0) / 1000.0);
        j["nextScene"] = r.nextScene;
        return j;
    });
    ReportSections::Add("curtains", [] { return ReportSections::Json(Curtains::ShownLog()); });
    ReportSections::Add("privacyPolicyOpened", [] { return ReportSections::Json(LoadingCTRL::RunReport().privacyPolicyOpened); });
    // The game clock at the end of the run, as stored timestamps read.
    ReportSections::Add("clock", [] { return ReportSections::Json(GameController::FormatDate(GameController::Now())); });
}
