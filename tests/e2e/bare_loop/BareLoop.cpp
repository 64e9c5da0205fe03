// The cheapest window a GLFW program can keep on screen: the same window settings as the
// program, each pass clearing to black, swapping and sleeping until the next 1/51 s. It
// is the yardstick for the program's own CPU cost. Runs for the seconds given (default
// 30) and exits.
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  if (!glfwInit()) {
    std::puts("glfwInit failed");
    return 1;
  }
  glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
  GLFWwindow* window = glfwCreateWindow(640, 475, "bare loop", nullptr, nullptr);
  if (window == nullptr) {
    std::puts("glfwCreateWindow failed");
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  const double step = 1.0 / 51.0;
  const double start = glfwGetTime();
  double next = start;
  while (!glfwWindowShouldClose(window) && glfwGetTime() - start < seconds) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    next += step;
    const double wait = next - glfwGetTime();
    if (wait > 0) {
      timespec ts{static_cast<time_t>(wait), static_cast<long>(std::fmod(wait, 1.0) * 1e9)};
      nanosleep(&ts, nullptr);
    } else {
      next = glfwGetTime();
    }
    glfwPollEvents();
  }
  glfwTerminate();
  return 0;
}
