// The window's events, as they arrive during glfwPollEvents, fed to the input device.
#include <cstdio>
#include <cstdlib>

#include "platform/Input.h"
#include "platform/Window.h"
#include "platform/glfw/Backend.h"
#include "platform/glfw/KeyMap.h"

namespace {

void OnKey(GLFWwindow*, int key, int /*scancode*/, int action, int /*mods*/) {
  const int32_t code = FrameworkKeyCode(key);
  if (code == 0) return;
  InputDevice& input = TheInputDevice();
  if (action == GLFW_RELEASE) {
    input.KeyUp(code);
    return;
  }
  // A repeat reaches the device as another press, which it does not count while the
  // key is down; but the character of a non-printing key repeats like a typed one.
  input.KeyDown(code);
  const int32_t queued = QueuedCharOfKey(code);
  if (queued != 0) input.TypeChar(queued);
}

void OnChar(GLFWwindow*, unsigned int codePoint) { TheInputDevice().TypeChar(static_cast<int32_t>(codePoint)); }

void OnMouseButton(GLFWwindow*, int button, int action, int /*mods*/) {
  const int32_t code = FrameworkButtonCode(button);
  if (code == 0) return;
  // The pointer position is the one the cursor callback last gave: glfwGetCursorPos
  // here would give where the pointer is now, not where it was at the press.
  if (action == GLFW_PRESS) {
    TheInputDevice().KeyDown(code);
  } else if (action == GLFW_RELEASE) {
    TheInputDevice().KeyUp(code);
  }
}

void OnCursorPos(GLFWwindow*, double x, double y) {
  TheInputDevice().PointerMoved(static_cast<float>(x), static_cast<float>(y));
}

// A close request is a press of the close key, and that key ends the program at once:
// nothing asks, nothing is saved, the devices go down with the process.
void OnClose(GLFWwindow*) {
  TheInputDevice().KeyDown(KEY_CLOSE);
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace

void InstallInputCallbacks(GLFWwindow* window) {
  glfwSetKeyCallback(window, OnKey);
  glfwSetCharCallback(window, OnChar);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursorPos);
  glfwSetWindowCloseCallback(window, OnClose);
}

void FocusMainWindow() {
  if (MainWindow() != nullptr) glfwFocusWindow(MainWindow());
}
