// Closing the audio device. The program itself never does (the device ends with the
// process); tools that capture the sound to a file close it so that the file is complete.
#pragma once

// Frees the sources and buffers, releases the context and closes the device. The mixer
// ops do nothing afterwards, as when no device opened.
void CloseAudioDevice();
