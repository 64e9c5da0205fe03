// From GLFW's key and button numbers to the framework's key codes, and the character a
// non-printing key queues. Header-only and free of any window, so a unit test can check
// the table without a display.
#pragma once

#include <cstdint>

#ifndef GLFW_INCLUDE_NONE
#define GLFW_INCLUDE_NONE
#endif
#include <GLFW/glfw3.h>

#include "platform/Input.h"

// Codes for keys the program does not read itself. They follow the usual desktop
// virtual-key numbering, which keeps them clear of the codes above; a GLFW key number
// must never be passed through unchanged for these, because GLFW's MINUS (45), PERIOD
// (46) and APOSTROPHE (39) would read as INSERT, DELETE and RIGHT.
enum ExtraKeyCode : int32_t {
  KEY_SHIFT = 16,
  KEY_CONTROL = 17,
  KEY_ALT = 18,
  KEY_PAUSE = 19,
  KEY_CAPSLOCK = 20,
  KEY_PRINTSCREEN = 44,
  KEY_SUPER = 91,
  KEY_MENU = 93,
  KEY_NUMPAD0 = 96,  // to 105 for keypad 9
  KEY_NUMPAD_MULTIPLY = 106,
  KEY_NUMPAD_ADD = 107,
  KEY_NUMPAD_SUBTRACT = 109,
  KEY_NUMPAD_DECIMAL = 110,
  KEY_NUMPAD_DIVIDE = 111,
  KEY_F13 = 124,  // to 135 for F24
  KEY_NUMLOCK = 144,
  KEY_SCROLLLOCK = 145,
  KEY_SEMICOLON = 186,
  KEY_EQUALS = 187,
  KEY_COMMA = 188,
  KEY_MINUS = 189,
  KEY_PERIOD = 190,
  KEY_SLASH = 191,
  KEY_TILDE = 192,
  KEY_OPENBRACKET = 219,
  KEY_BACKSLASH = 220,
  KEY_CLOSEBRACKET = 221,
  KEY_QUOTES = 222,
  KEY_WORLD1 = 226,
  KEY_WORLD2 = 227,
};

// The framework's code for a GLFW key; 0 (which the input device ignores) for a key
// that has none.
constexpr int32_t FrameworkKeyCode(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z) return glfwKey;  // upper-case ASCII
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9) return glfwKey;
  if (glfwKey >= GLFW_KEY_F1 && glfwKey <= GLFW_KEY_F12) return KEY_F1 + (glfwKey - GLFW_KEY_F1);
  if (glfwKey >= GLFW_KEY_F13 && glfwKey <= GLFW_KEY_F24) return KEY_F13 + (glfwKey - GLFW_KEY_F13);
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9) return KEY_NUMPAD0 + (glfwKey - GLFW_KEY_KP_0);
  switch (glfwKey) {
    case GLFW_KEY_SPACE: return KEY_SPACE;
    case GLFW_KEY_BACKSPACE: return KEY_BACKSPACE;
    case GLFW_KEY_TAB: return KEY_TAB;
    case GLFW_KEY_ENTER: return KEY_ENTER;
    case GLFW_KEY_KP_ENTER: return KEY_ENTER;
    case GLFW_KEY_ESCAPE: return KEY_ESCAPE;
    case GLFW_KEY_PAGE_UP: return KEY_PAGEUP;
    case GLFW_KEY_PAGE_DOWN: return KEY_PAGEDOWN;
    case GLFW_KEY_END: return KEY_END;
    case GLFW_KEY_HOME: return KEY_HOME;
    case GLFW_KEY_LEFT: return KEY_LEFT;
    case GLFW_KEY_UP: return KEY_UP;
    case GLFW_KEY_RIGHT: return KEY_RIGHT;
    case GLFW_KEY_DOWN: return KEY_DOWN;
    case GLFW_KEY_INSERT: return KEY_INSERT;
    case GLFW_KEY_DELETE: return KEY_DELETE;
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT: return KEY_SHIFT;
    case GLFW_KEY_LEFT_CONTROL:
    case GLFW_KEY_RIGHT_CONTROL: return KEY_CONTROL;
    case GLFW_KEY_LEFT_ALT:
    case GLFW_KEY_RIGHT_ALT: return KEY_ALT;
    case GLFW_KEY_LEFT_SUPER:
    case GLFW_KEY_RIGHT_SUPER: return KEY_SUPER;
    case GLFW_KEY_MENU: return KEY_MENU;
    case GLFW_KEY_PAUSE: return KEY_PAUSE;
    case GLFW_KEY_CAPS_LOCK: return KEY_CAPSLOCK;
    case GLFW_KEY_PRINT_SCREEN: return KEY_PRINTSCREEN;
    case GLFW_KEY_NUM_LOCK: return KEY_NUMLOCK;
    case GLFW_KEY_SCROLL_LOCK: return KEY_SCROLLLOCK;
    case GLFW_KEY_KP_MULTIPLY: return KEY_NUMPAD_MULTIPLY;
    case GLFW_KEY_KP_ADD: return KEY_NUMPAD_ADD;
    case GLFW_KEY_KP_SUBTRACT: return KEY_NUMPAD_SUBTRACT;
    case GLFW_KEY_KP_DECIMAL: return KEY_NUMPAD_DECIMAL;
    case GLFW_KEY_KP_DIVIDE: return KEY_NUMPAD_DIVIDE;
    case GLFW_KEY_SEMICOLON: return KEY_SEMICOLON;
    case GLFW_KEY_EQUAL: return KEY_EQUALS;
    case GLFW_KEY_COMMA: return KEY_COMMA;
    case GLFW_KEY_MINUS: return KEY_MINUS;
    case GLFW_KEY_PERIOD: return KEY_PERIOD;
    case GLFW_KEY_SLASH: return KEY_SLASH;
    case GLFW_KEY_GRAVE_ACCENT: return KEY_TILDE;
    case GLFW_KEY_LEFT_BRACKET: return KEY_OPENBRACKET;
    case GLFW_KEY_BACKSLASH: return KEY_BACKSLASH;
    case GLFW_KEY_RIGHT_BRACKET: return KEY_CLOSEBRACKET;
    case GLFW_KEY_APOSTROPHE: return KEY_QUOTES;
    case GLFW_KEY_WORLD_1: return KEY_WORLD1;
    case GLFW_KEY_WORLD_2: return KEY_WORLD2;
    default: return 0;
  }
}

// The framework's code for a GLFW mouse button; 0 for the others.
constexpr int32_t FrameworkButtonCode(int glfwButton) {
  switch (glfwButton) {
    case GLFW_MOUSE_BUTTON_LEFT: return KEY_MOUSE_LEFT;
    case GLFW_MOUSE_BUTTON_RIGHT: return KEY_MOUSE_RIGHT;
    case GLFW_MOUSE_BUTTON_MIDDLE: return KEY_MOUSE_MIDDLE;
    default: return 0;
  }
}

// The character a key queues on its press and on every auto-repeat, by framework code;
// 0 for keys that queue nothing (printable keys arrive through the character callback).
constexpr int32_t QueuedCharOfKey(int32_t code) {
  switch (code) {
    case KEY_BACKSPACE:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_ESCAPE: return code;
    case KEY_DELETE: return 127;
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_INSERT: return kSpecialCharBase + code;
    default: return 0;
  }
}
