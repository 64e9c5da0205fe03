// The system's modal dialogs. While one is open the main loop stands still.
#pragma once

#include "platform/Text.h"

// The system's file chooser. filter is "Description:ext". Returns the full path with a
// backslash between folder names, or the empty text when cancelled.
Text ChooseFile(const Text& title, const Text& filter, bool forSaving, const Text& startPath);
// A modal OK/Cancel box (information icon unless serious); true only for OK.
bool AskOkCancel(const Text& title, const Text& text, bool serious);
