// Drives the program on the recording backend: a fresh start, whole updates with
// scripted input, and frames.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/recording/Recording.h"

namespace harness {

// The generated assets of the build (data/ beside the test binaries).
std::string BuildDataFolder();

// InitGlobals, the one application object, HandleStartup; the recording backend,
// input and fonts are reset first. The data folder is the build's unless given.
void StartApp(const std::string& dataFolder = std::string());
// Only InitGlobals (and the reset), without HandleStartup.
void InitOnly();

// One update: HandleUpdate, then the input device's end of update.
void Update();
void Updates(int32_t count);
// One frame: the frame's drawing state is reset, then HandleRender.
void Frame();

// Scripted input for the next update.
void Press(int32_t code);  // a press and a release: one hit, not held afterwards
void Hold(int32_t code);   // goes down and stays down (one hit in its first update)
void Release(int32_t code);
void Type(int32_t code);   // a typed character
void TypeText(const char16_t* units);
void Pointer(float x, float y);
void Click(float x, float y);  // pointer there and a left-button press

}  // namespace harness
