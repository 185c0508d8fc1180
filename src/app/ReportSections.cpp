/*
 * Keeps one process-wide list of named value functions; a repeated name replaces the function at
 * its old place, and the functions run only when the report is written.
 */
#include "app/ReportSections.h"

#include <utility>
#include <vector>

namespace ReportSections {
namespace {
std::vector<std::pair<std::string, std::function<Json()>>>& Sections() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::vector<std::pair<std::string, std::function<Json()>>> sections;
    return sections;
}
}  // namespace

void Add(const std::string& name, std::function<Json()> value) {
    for (auto& [n, v] : Sections())
        if (n == name) {
            v = std::move(value);
            return;
        }
    Sections().emplace_back(name, std::move(value));
}

void WriteInto(Json& report) {
    for (const auto& [name, value] : Sections()) report[name] = value ? value() : Json();
}
}  // namespace ReportSections
