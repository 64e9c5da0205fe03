// The whole editor screen, drawn anew every frame.
#pragma once

// Paints every element from the current globals, later elements covering earlier ones,
// and updates the screen's own display state (level bars, channel labels).
void DrawEditorScreen();
