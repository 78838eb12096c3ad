#pragma once
// The sections the game adds to the run report (state, profile, sounds ...). The program's report
// calls them when it is written; they live here so the game registers them without depending on
// the program.
#include <functional>

#include <nlohmann/json.hpp>

using ReportSection = std::function<void(nlohmann::ordered_json& report)>;
void AddReportSection(ReportSection section);
void ClearReportSections();
// Each section in the order added.
void WriteReportSections(nlohmann::ordered_json& report);
