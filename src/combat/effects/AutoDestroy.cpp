/*
 * Schedules the destruction on waking, so destroyAfterTime has to be set before Awake runs.
 */
#include "combat/effects/AutoDestroy.hpp"

void AutoDestroy::Awake() {
    dr::Destroy(&gameObject(), destroyAfterTime);
}
