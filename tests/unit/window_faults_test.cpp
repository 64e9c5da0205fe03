// How the window backend ends the program on a fault: the trapped signals and an
// exception escaping a handler each give one runtime-error line and status -1 (255).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "platform/glfw/Faults.h"

namespace {

// The runtime-error lines go to standard output; a death test reads standard error.
void OutputToStderr() {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

struct SignalCase {
  int sig;
  const char* line;
};

TEST(WindowFaultsDeathTest, TrappedSignalsWriteTheirLineAndExitWithMinusOne) {
  const SignalCase cases[] = {
      {SIGSEGV, "^Ostrel Runtime Error : Memory access violation\n$"},
      {SIGILL, "^Ostrel Runtime Error : Illegal instruction\n$"},
      {SIGFPE, "^Ostrel Runtime Error : Floating point exception\n$"},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.sig);
    EXPECT_EXIT(
        {
          OutputToStderr();
          InstallFaultHandlers();
          raise(c.sig);
        },
        ::testing::ExitedWithCode(255), c.line);
  }
}

volatile bool g_stopRecursing = false;

// Recurses until the stack runs out; the volatile frame keeps every call's stack use.
__attribute__((noinline)) int32_t RecurseForever(volatile char* caller) {
  volatile char frame[512];
  frame[0] = static_cast<char>(caller != nullptr ? caller[0] + 1 : 0);
  if (g_stopRecursing) return frame[0];
  return RecurseForever(frame) + frame[0];
}

TEST(WindowFaultsDeathTest, AStackOverflowStillWritesItsLine) {
  EXPECT_EXIT(
      {
        OutputToStderr();
        InstallFaultHandlers();
        RecurseForever(nullptr);
      },
      ::testing::ExitedWithCode(255), "^Ostrel Runtime Error : Memory access violation\n$");
}

TEST(WindowFaultsDeathTest, AnExceptionEscapingAHandlerIsAnUncaughtExceptionError) {
  EXPECT_EXIT(
      {
        OutputToStderr();
        CallHandler([] { throw std::runtime_error("from a handler"); });
      },
      ::testing::ExitedWithCode(255), "^Ostrel Runtime Error : Uncaught Ostrel Exception\n$");
}

}  // namespace
