// The application object. It holds no data: all program state is global.
#pragma once

#include "platform/App.h"

class c_SoundEngine : public c_App {
 public:
  int32_t HandleStartup() override;  // core/Startup.cpp
  int32_t HandleUpdate() override;   // editor/UpdateHandler.cpp
  int32_t HandleRender() override;   // editor/screen/EditorScreen.cpp
};
