/*
 * Keeps the single application object and provides the framework's runtime error and output
 * helpers.
 */
#include "platform/App.h"

#include <cstdio>
#include <cstdlib>

#include "platform/LoopPacer.h"

int32_t defaultImageFlags = 0;

namespace {
c_App* g_app = nullptr;
}

c_App::c_App() { RegisterApplication(this); }

c_App* RegisterApplication(c_App* app) {
  if (g_app != nullptr) RuntimeError("App has already been created");
  g_app = app;
  return app;
}

c_App* TheApplication() { return g_app; }

void WriteOutputLine(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void RuntimeError(const char* message) {
  std::fputs("Ostrel Runtime Error : ", stdout);
  WriteOutputLine(message);
  // _Exit runs no exit handlers or static destructors; WriteOutputLine has already flushed the
  // message.
  std::_Exit(-1);
}

void SetUpdatesPerSecond(int32_t rate) { TheLoopPacer().SetUpdatesPerSecond(rate); }

int32_t UpdatesPerSecondSetting() { return TheLoopPacer().UpdatesPerSecond(); }
