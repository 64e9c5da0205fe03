// The pictures, font and samples loaded once at start-up.
#pragma once

#include "platform/Audio.h"
#include "platform/Graphics.h"

extern FontRef editorFont;
extern ImageRef spinnerImage;
extern SoundRef rampSound;
extern SoundRef rampBSound;
extern SoundRef rampCSound;
extern SoundRef sawSound;
extern SoundRef fxSound;
extern SoundRef triangleSound;
extern SoundRef noiseSound;
