#pragma once

#include "engine/core/Geometry.h"

namespace eng {
class Sprite;
}
class Bullet;
class StageScene;

// Helpers shared by the weapon table's patterns: the level steps, the power-up of character 3,
// the skill timetable and the three steps that make a player bullet and hand it to the stage.
// Stateless; the stage owns every bullet handed over (or drops it when it refuses it).
class AttackKit {
 public:
  static constexpr int LEVELS = 5;
  using Table = int[LEVELS];

  // Skill timetable constants shared by every skill.
  static constexpr int BANNER_FRAMES = 40;
  static constexpr int LONG_SHOTS_BACK = 20;  // a long skill lets the shots fire again here
  static constexpr int LONG_END = 200;

  // 0 for level 1 and below, 4 for level 5 and above.
  static int levelIndex(int level);
  // The table's value for a level.
  static int pick(const Table& values, int level);
  // A tenth more when the power-up flag is set, truncated.
  static int raise(int power, bool powerUp);
  // True on the ticks a pattern of interval n fires.
  static bool due(int tick, int n);

  // An unscaled sprite of a picture file.
  static eng::Sprite* picture(const char* file);
  // Types the bullet MINE_SHOT (or the given side) and hands it to the stage.
  static void fire(StageScene* scene, Bullet* bullet);
  static void fireEraser(StageScene* scene, Bullet* bullet);
  // A plain player bullet of the multiplier form.
  static void plain(StageScene* scene, const char* file, eng::Vec2 at, float vx, float vy,
                    int power, float multiplier = 1.0f);
  // A plain bullet flying at speed along angle a (radians).
  static void plainAt(StageScene* scene, const char* file, eng::Vec2 at, float speed, float a,
                      int power);
  // The bottom edge and vertical centre of the play window.
  static float windowBottom();
  static float windowMiddle();

  // The start, release and end of a skill at skill tick s; updates skillState. The stage is
  // stopped from s = 0 to the release unless the runner is the support character. A long skill
  // lets the shots fire again at s = 20 and ends at s = 200.
  static void timetable(StageScene* scene, bool support, int s, const char* name, int release,
                        int end, int& skillState, int bannerFrames = BANNER_FRAMES);
  static void longTimetable(StageScene* scene, bool support, int s, const char* name,
                            int& skillState);
};
