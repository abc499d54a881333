#pragma once

// Scope of the story window kinds. A script's "mode" command names them ("adv", "nvl", "fade",
// "fadeb"); the story position stores the kind as "advMode".
class Adv {
 public:
  enum ADVMODE : int { ADV = 0, NVL = 1, FADE = 2, FADEB = 3 };
};
