// Placeholder until the window backend is built.
#include <cstdio>

void FocusMainWindow() {}

int main() {
  std::puts("the window backend is not built yet");
  return 1;
}
