// Song files in the songs folder of the data folder.
#pragma once

#include "platform/Text.h"

// Writes the song to "ostrel://data/songs/" + name after a confirmation; returns the
// status text.
Text SaveSong(const Text& name);
// Lets the user choose a song file and reads it; returns the status text.
Text LoadSong();
