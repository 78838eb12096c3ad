/*
 * Keeps one program-wide list of callbacks that each write into the same JSON report.
 */
#include "scene/ReportSections.hpp"

#include <vector>

namespace {

std::vector<ReportSection>& Sections() {
    // Created on first use, so sections can be added even during static initialisation.
    static std::vector<ReportSection> sections;
    return sections;
}

}  // namespace

void AddReportSection(ReportSection section) {
    Sections().push_back(std::move(section));
}
void ClearReportSections() {
    Sections().clear();
}
void WriteReportSections(nlohmann::ordered_json& report) {
    for (auto& section : Sections())
        section(report);
}
