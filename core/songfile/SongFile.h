// Song files in the songs folder of the data folder.
#pragma once

#include "platform/Text.h"

// Writes the song to "ostrel://data/songs/" + name after a confirmation; returns the
// status text. The old file is replaced only by a complete new one.
Text SaveSong(const Text& name);
// Lets the user choose a song file and reads it; returns the status text.
Text LoadSong();

// The song document as the text of its file.
Text BuildSongFileText();
// Replaces the song document with the one in a file's text; false (and nothing changed)
// when the text is too short to hold the header, the columns it announces, the order
// list and the parameters.
bool ReadSongFileText(const Text& text);
