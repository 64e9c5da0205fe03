/*
 * Wraps the program's entry points for tests. StartApp points the data folder at the given folder,
 * resets the recording backend, input and graphics state, and runs InitGlobals. It then creates
 * the application object if none exists and calls HandleStartup. After that, Update, Frame and the
 * input helpers drive the program. Input is queued on the input device for the next Update, whose
 * EndUpdate closes that step.
 */
#include "tests/support/AppHarness.h"

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

#ifndef ZARN_BUILD_DATA_DIR
#error "ZARN_BUILD_DATA_DIR must name the build's data folder"
#endif

namespace harness {

std::string BuildDataFolder() { return ZARN_BUILD_DATA_DIR; }

void InitOnly() {
  recording::ResetAll();
  TheInputDevice().Reset();
  ResetGraphicsState();
  InitGlobals();
}

void StartApp(const std::string& dataFolder) {
  SetDataFolder(dataFolder.empty() ? BuildDataFolder() : dataFolder);
  InitOnly();
  // The application object is made once per process and reused by every later start.
  if (TheApplication() == nullptr) CreateApplication();
  TheApplication()->HandleStartup();
}

void Update() {
  TheApplication()->HandleUpdate();
  TheInputDevice().EndUpdate();
}

void Updates(int32_t count) {
  for (int32_t i = 0; i < count; ++i) Update();
}

void Frame() {
  recording::BeginFrame();
  TheApplication()->HandleRender();
}

void Press(int32_t code) {
  TheInputDevice().KeyDown(code);
  TheInputDevice().KeyUp(code);
}

void Hold(int32_t code) { TheInputDevice().KeyDown(code); }

void Release(int32_t code) { TheInputDevice().KeyUp(code); }

void Type(int32_t code) { TheInputDevice().TypeChar(code); }

void TypeText(const char16_t* units) {
  for (; *units != 0; ++units) Type(*units);
}

void Pointer(float x, float y) { TheInputDevice().PointerMoved(x, y); }

void Click(float x, float y) {
  Pointer(x, y);
  Press(KEY_MOUSE_LEFT);
}

}  // namespace harness
