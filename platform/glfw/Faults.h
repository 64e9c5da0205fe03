// How faults end the program: the three trapped signals and an exception escaping a
// handler each write one runtime-error line and exit with status -1. Header-only so
// that a unit test can run them in a child process.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "platform/App.h"

namespace faults {

// A signal handler may only use async-signal-safe calls: write(2) and _exit.
inline void WriteAll(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

inline void OnFault(int sig) {
  const char* what = "Memory access violation";
  if (sig == SIGILL) what = "Illegal instruction";
  if (sig == SIGFPE) what = "Floating point exception";
  WriteAll("Ostrel Runtime Error : ");
  WriteAll(what);
  WriteAll("\n");
  _exit(-1);
}

}  // namespace faults

// Traps SIGSEGV, SIGILL and SIGFPE. The handler runs on a stack of its own: a fault
// from an exhausted stack has no room left on that stack to write its line.
inline void InstallFaultHandlers() {
  static char handlerStack[64 * 1024];
  stack_t alternate;
  std::memset(&alternate, 0, sizeof alternate);
  alternate.ss_sp = handlerStack;
  alternate.ss_size = sizeof handlerStack;
  sigaltstack(&alternate, nullptr);

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = faults::OnFault;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGILL, &action, nullptr);
  sigaction(SIGFPE, &action, nullptr);
}

// Runs one of the application's handlers; no exception may leave it, since the program
// would go on in an unknown state.
template <typename F>
void CallHandler(F&& handler) {
  try {
    handler();
  } catch (...) {
    RuntimeError("Uncaught Ostrel Exception");
  }
}
