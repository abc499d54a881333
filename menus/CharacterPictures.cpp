/*
 * Maps a character number to the file names of its pictures, from one fixed table indexed by that
 * number.
 */
#include "menus/CharacterPictures.h"

#include <iterator>

// The table is static, so the returned pointer stays valid for the whole run and callers must not
// free it. The order of the entries is the character numbering; -1 or 4 gives null.
const CharacterPictures* CharacterPictures::of(int character) {
  // Character 3 shares character 2's attack labels.
  static const CharacterPictures table[] = {
      {"d700_icon.png",
       "select_big_700.png",
       "select_lbl_friendship_700.png",
       "select_small_700.png",
       {"lbl7001.png", "lbl7002.png", "lbl7006.png"}},
      {"d701_icon.png",
       "select_big_701.png",
       "select_lbl_friendship_701.png",
       "select_small_701.png",
       {"lbl7011.png", "lbl7013.png", "lbl7018.png"}},
      {"d750_icon.png",
       "select_big_750.png",
       "select_lbl_friendship_750.png",
       "select_small_750.png",
       {"lbl7501.png", "lbl7504.png", "lbl7507.png"}},
      {"d752_icon.png",
       "select_big_752.png",
       "select_lbl_friendship_752.png",
       "select_small_752.png",
       {"lbl7501.png", "lbl7504.png", "lbl7507.png"}},
  };
  if (character < 0 || character >= static_cast<int>(std::size(table))) return nullptr;
  return &table[character];
}
