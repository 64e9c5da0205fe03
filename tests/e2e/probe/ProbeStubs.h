// What the probe's stand-ins for the window and the dialogs need from its command line.
#pragma once

#include <string>

// The path that ChooseFile answers with (slashes become backslashes, as the real file
// chooser gives them).
void SetProbeChosenPath(const std::string& path);
