#pragma once
// The shell's side of the way back from an activity: the frame's HubNavigation, filled with the hub
// and the activity table's markers.

// Installs it; the app does so at launch, and anything that runs an activity without launching must
// do it first.
void installHubWay();
