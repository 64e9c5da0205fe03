// The editor's keyboard and mouse handler, run once per update in Editing or Standby.
#pragma once

void EditorInput();
