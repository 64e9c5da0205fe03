// Writes the program's data files into a folder (placeholder: only the songs folder).
#include <sys/stat.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_assets DATA_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  mkdir(folder.c_str(), 0755);
  mkdir((folder + "/songs").c_str(), 0755);
  return 0;
}
