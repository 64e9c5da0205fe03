// Start-up of the framework on GLFW and the main loop.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/AudioDevice.h"
#include "platform/Input.h"
#include "platform/LoopPacer.h"
#include "platform/glfw/Backend.h"
#include "platform/glfw/Faults.h"

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

#ifndef ZARN_VERSION
// Used when the build does not define it; it goes into the window title.
#define ZARN_VERSION "dev"
#endif

namespace {

// The window cannot be resized, so the projection OpenGraphicsDevice sets once stays valid.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 475;

GLFWwindow* g_window = nullptr;

void OnGlfwError(int error, const char* description) {
  std::printf("GLFW Error: err=%i, msg=%s\n", error, description != nullptr ? description : "");
  std::fflush(stdout);
}

// nanosleep writes the time still left back into ts, so an interrupted sleep resumes for only the
// remainder. For example, 1500 ms becomes 1 s plus 500000000 ns.
void SleepMillis(int32_t ms) {
  if (ms <= 0) return;
  timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// The window stays hidden until it is placed, so it never appears and then jumps. The context is
// GL 2.1 with 8-bit RGBA and no depth, for the fixed-function drawing.
GLFWwindow* OpenWindow(const GLFWvidmode* desktop) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_DECORATED, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_RED_BITS, 8);
  glfwWindowHint(GLFW_GREEN_BITS, 8);
  glfwWindowHint(GLFW_BLUE_BITS, 8);
  glfwWindowHint(GLFW_ALPHA_BITS, 8);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_SAMPLES, 0);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  GLFWwindow* window = glfwCreateWindow(kWindowWidth, kWindowHeight, "ZARN " ZARN_VERSION, nullptr, nullptr);
  if (window == nullptr) {
    WriteOutputLine("glfwCreateWindow FAILED!");
    std::abort();
  }
  if (desktop != nullptr) {
    // This centres the window on the desktop; on 1920x1080 it lands at (640, 302).
    glfwSetWindowPos(window, (desktop->width - kWindowWidth) / 2, (desktop->height - kWindowHeight) / 2);
  }
  glfwShowWindow(window);
  return window;
}

// BeginFrame and EndFrame bracket the render handler, so its quads start from white and are all
// drawn before the buffers swap.
void DrawFrame(c_App& app) {
  BeginFrame();
  CallHandler([&] { app.HandleRender(); });
  EndFrame();
}

// One update; the tick's channel changes reach the mixer together, and the key hits and
// typed characters gathered for it are gone afterwards.
void RunUpdate(c_App& app) {
  BeginMixerBatch();
  CallHandler([&] { app.HandleUpdate(); });
  EndMixerBatch();
  TheInputDevice().EndUpdate();
}

}  // namespace

GLFWwindow* MainWindow() { return g_window; }

// Fault handlers go in before any application code runs. The context must be current before
// OpenGraphicsDevice issues GL calls, and the swap interval of 1 waits for one screen refresh per
// swap.
int main() {
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    WriteOutputLine("glfwInit failed");
    return -1;
  }
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* desktop = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;

  InstallFaultHandlers();
  // Tries a UTF-8 locale for character handling first, then falls back to the environment's
  // locale.
  if (std::setlocale(LC_CTYPE, "en_US.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");

  InitGlobals();
  CreateApplication();

  g_window = OpenWindow(desktop);
  glfwMakeContextCurrent(g_window);
  glfwSwapInterval(1);

  OpenGraphicsDevice(g_window);
  OpenAudioDevice();
  // The input device is reset before the callbacks are installed, so the first events reach a
  // cleared device.
  TheInputDevice().Reset();
  InstallInputCallbacks(g_window);

  c_App* app = TheApplication();  // CreateApplication registered it
  CallHandler([&] { app->HandleStartup(); });

  const LoopDevices devices{
      [app] { DrawFrame(*app); },
      [] { glfwSwapBuffers(g_window); },
      glfwGetTime,
      SleepMillis,
      glfwPollEvents,  // a close request ends the process in here
      [app] { RunUpdate(*app); },
  };
  LoopPacer& pacer = TheLoopPacer();
  // The loop never returns; the process ends in the close callback or through a fault.
  for (;;) RunLoopPass(pacer, devices);
}
