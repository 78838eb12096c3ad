#pragma once
// Starts the program as the command line asks: checks folders, seeds the generator, hands over
// to the game, runs the frame loop headless or in a window, and writes the report.
#include <cstdint>
#include <string>

#include "app/Options.hpp"

// Returns the process exit code: 0 done, 1 environment problem, 2 bad arguments or input.
int RunProgram(const Options& options, const std::string& program);

// How many frames of 1/framesPerSecond a run of `seconds` has.
std::uint64_t FramesInSeconds(double seconds, int framesPerSecond);
