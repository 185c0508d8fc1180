#include "app/BootReport.h"

#include "app/Curtains.h"
#include "app/ReportSections.h"

void InstallBootReport() {
    ReportSections::Add("curtains", [] { return ReportSections::Json(Curtains::ShownLog()); });
}
