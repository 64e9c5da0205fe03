// The probe has no window and no dialogs: drawing does nothing, the OK/Cancel box always
// answers Cancel and the file chooser answers with the path from the command line.
#include "tests/e2e/probe/ProbeStubs.h"

#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

namespace {
std::u16string& ChosenPath() {
  static std::u16string path;
  return path;
}
}  // namespace

void SetProbeChosenPath(const std::string& path) {
  std::u16string units;
  for (unsigned char c : path) units.push_back(c == '/' ? u'\\' : static_cast<char16_t>(c));
  ChosenPath() = units;
}

void ClearScreen(float, float, float) {}
void SetDrawColor(float, float, float) {}
void FillRect(float, float, float, float) {}
void DrawImageFrame(const ImageRef&, float, float, int32_t) {}
void DrawTextLine(const Text&, float, float) {}

Text ChooseFile(const Text&, const Text&, bool, const Text&) { return Text(ChosenPath()); }
bool AskOkCancel(const Text&, const Text&, bool) { return false; }
void FocusMainWindow() {}
