// Opening the audio device, for the window backend's start-up.
#pragma once

// Opens the default device (then "Generic Hardware", then "Generic Software"); on
// failure writes the OpenAL message and the program runs silent.
void OpenAudioDevice();
