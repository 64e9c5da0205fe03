// Placeholder until the OpenGL drawing is built.
#include "platform/Graphics.h"

void ClearScreen(float, float, float) {}
void SetDrawColor(float, float, float) {}
void FillRect(float, float, float, float) {}
void DrawImageFrame(const ImageRef&, float, float, int32_t) {}
void DrawTextLine(const Text&, float, float) {}
