// The application base and the framework's lifecycle.
//
// The framework owns the window, the devices and the main loop; the program is one
// object derived from c_App whose three handlers the framework calls: HandleStartup once,
// HandleUpdate on every update and HandleRender for every frame.
#pragma once

#include <cstdint>

class Object {
 public:
  virtual ~Object() = default;
};

class c_App : public Object {
 public:
  c_App();  // registers the object with the framework
  virtual int32_t HandleStartup() { return 0; }
  virtual int32_t HandleUpdate() { return 0; }
  virtual int32_t HandleRender() { return 0; }
};

// Makes `app` the framework's application; a second one is the runtime error
// "App has already been created".
c_App* RegisterApplication(c_App* app);
c_App* TheApplication();

// The program supplies these two; the framework calls InitGlobals first, then
// CreateApplication, before any window or device exists.
int32_t InitGlobals();
int32_t CreateApplication();

// Reports a runtime error as "Ostrel Runtime Error : <message>" on standard output and
// ends the process with status -1.
[[noreturn]] void RuntimeError(const char* message);

// Updates per second of the main loop; also clears the next-update time.
void SetUpdatesPerSecond(int32_t rate);
int32_t UpdatesPerSecondSetting();

// Picture flags the program passes to LoadImageFile (0: one frame, handle top-left).
extern int32_t defaultImageFlags;

// Writes a line to standard output as UTF-8 and flushes it at once.
void WriteOutputLine(const char* text);
