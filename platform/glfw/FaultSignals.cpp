// The fault signals end the process with a runtime-error line. A handler may only use
// async-signal-safe calls, so the line is written with write(2) and the exit is _exit.
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/glfw/Backend.h"

namespace {

void WriteAll(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void OnFault(int sig) {
  const char* what = "Memory access violation";
  if (sig == SIGILL) what = "Illegal instruction";
  if (sig == SIGFPE) what = "Floating point exception";
  WriteAll("Ostrel Runtime Error : ");
  WriteAll(what);
  WriteAll("\n");
  _exit(-1);
}

}  // namespace

void InstallFaultHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnFault;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGILL, &action, nullptr);
  sigaction(SIGFPE, &action, nullptr);
}
