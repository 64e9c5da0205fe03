// Where the running executable lies (Linux).
#include <unistd.h>

#include <climits>
#include <string>

// Reads the /proc/self/exe link and returns everything before its last slash; an unreadable link
// or one without a slash gives ".".
std::string ExecutableFolder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
