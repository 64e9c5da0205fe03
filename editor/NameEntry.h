// The two name fields: the song's file name and the current instrument's description.
#pragma once

#include "platform/Text.h"

// The characters either field accepts, in the order they are compared.
inline constexpr char16_t NameAlphabet[] = u"üäö abcdefghijklmnopqrstuvwxyz!-._()&+[]/1234567890";
inline constexpr int NameAlphabetLength = sizeof(NameAlphabet) / sizeof(NameAlphabet[0]) - 1;

// "1" when codeText is the decimal text of the code of a NameAlphabet character, else "".
Text IsNameChar(const Text& codeText);
