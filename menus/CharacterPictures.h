#pragma once

// The selection pictures of one character: its icon, large picture, friendship caption, small
// window picture and the labels of its three attacks. Only characters 0 to 3 have them.
struct CharacterPictures {
  const char* icon;
  const char* big;
  const char* friendship;
  const char* window;
  const char* labels[3];

  // Null for a character without selection pictures (4, 5 or any other value).
  static const CharacterPictures* of(int character);
};
