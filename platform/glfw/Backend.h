// What the parts of the window backend offer one another.
#pragma once

struct GLFWwindow;

// The program's one window; none before it is made.
GLFWwindow* MainWindow();

// Feeds the window's key, character, button and pointer events to the input device; a
// close request ends the process (status 0) inside the event processing.
void InstallInputCallbacks(GLFWwindow* window);

// The graphics device on the window's current context: projection, blending, arrays.
void OpenGraphicsDevice(GLFWwindow* window);
// Every frame starts from white at full opacity; EndFrame sends what is still batched.
void BeginFrame();
void EndFrame();
