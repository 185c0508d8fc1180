#pragma once
// Fields that subsystems add to the --report file beside the match's own: each registers a name
// and a function giving its value (null when it does not apply). Written in registration order.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace ReportSections {
using Json = nlohmann::ordered_json;
// Registers (or replaces) the field `name`.
void Add(const std::string& name, std::function<Json()> value);
// Writes every registered field into the report object.
void WriteInto(Json& report);
}  // namespace ReportSections
