// Placeholder until the GTK dialogs are built.
#include "platform/Dialogs.h"

Text ChooseFile(const Text&, const Text&, bool, const Text&) { return Text(); }
bool AskOkCancel(const Text&, const Text&, bool) { return false; }
