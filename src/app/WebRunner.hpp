#pragma once
// The game in a browser page: the frame loop is the page's animation frame, the canvas is the
// window, the data folder lives in the browser's storage. Only built for WebAssembly.
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "app/Options.hpp"

// Starts the frame loop and returns at once (the browser calls each frame); 1 with one clear
// line when no canvas can be drawn on. The report, if asked for, is published to the page when
// the run ends.
int RunInPage(const Options& options, std::vector<InputEvent> script,
              const std::string& firstScene);

// Offers the report file of a finished run to the page's scripts (window.deeprunReport).
void PublishReportToPage(const Options& options);
