// What other backends need of the main window.
#pragma once

// Gives the main window the keyboard focus again (after a modal dialog closed).
void FocusMainWindow();
