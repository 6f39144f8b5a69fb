#pragma once
// The native start hook: the phone runs it from the library's JNI_OnLoad, the desktop and headless hosts
// call it directly. It gives the engine the app's name, creates the application object and keeps it in
// the one process-wide slot; a second run replaces the object (the old one is destroyed after the new
// one is stored).

class AppDelegate;

void chalkwickStartHook();
// The object in the slot; nullptr before the hook has run. Owned by the slot: do not keep it past a
// later run of the hook.
AppDelegate* chalkwickApplication();
