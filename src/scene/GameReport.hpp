#pragma once
// The game's sections of the run report: state of the controller and the submarine, the
// profile with its missions, and what was asked of the sound, haptics and save layers.
#include <nlohmann/json.hpp>

namespace GameReport {

// Adds the sections to the program's report (once).
void Register();
// Writes the sections into `report` (also what Register adds).
void Write(nlohmann::ordered_json& report);

}  // namespace GameReport
