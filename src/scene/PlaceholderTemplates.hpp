#pragma once
// Plain stand-ins for the run's objects, registered only under names the TemplateLibrary does
// not have yet, so the world can be built and played before the real artwork and behaviour
// arrive; the real templates replace them by name.
namespace PlaceholderTemplates {

// Registers a stand-in for every missing submarine, mine and coin template.
void RegisterMissing();

}  // namespace PlaceholderTemplates
