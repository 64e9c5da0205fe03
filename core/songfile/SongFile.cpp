#include "core/songfile/SongFile.h"

// Placeholder until saving and loading are built.
Text SaveSong(const Text& /*name*/) { return Text(u"Saving Failed!"); }
Text LoadSong() { return Text(u"Loading Failed!"); }
