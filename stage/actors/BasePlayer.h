#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "foundation/Util.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// Shared state of the main and support characters: frame counter and tick (they act on every
// second frame), body strip, touch flag, authoritative position, equipment, skill state, HP and
// hit marker. The body sprite and hit marker are children; the stage is a raw, unowned pointer.
class BasePlayer : public StageObject, public Util {
 public:
  bool exe() override;

  virtual void exeAction() = 0;
  virtual void updatePosition(eng::Vec2 delta) = 0;
  virtual void skillRequest() = 0;
  virtual bool getTouching() const;
  virtual void setTouching(bool on);

  // The 15 x 15 body box on the character's centre; enemy bullets test it.
  eng::Rect getHitRect() const;
  // The whole drawn square centred on the position; dropped items test it.
  eng::Rect getDropItemHitRect() const;
  // "hit.mp3" and a 0.1 s red tint of the body.
  void damageEffect();
  // Shows cell `cell` of the body strip.
  void changeSprite(int cell);
  int getHP() const { return hp; }

  int getSkillState() const { return skillState; }
  int getSkillTick() const { return skillTick; }
  int getFrameCount() const { return frameCount; }
  int getTick() const { return tick; }
  eng::Vec2 getPlayerPosition() const { return position; }
  const std::vector<Util::BULLET_TYPE>& getEquipment() const { return equipment; }
  bool isSupport() const { return supportFlag != 0; }
  StageScene* getScene() const { return scene; }
  eng::Sprite* getBodySprite() const { return bodySprite; }
  eng::Sprite* getHitMarker() const { return hitMarker; }

 protected:
  // Body strip at scale 4 showing cell 0, node at `pos`, content size the drawn square.
  void setUpBody(const char* strip, int cellSize, eng::Vec2 pos, StageScene* stage);
  // White 15 x 15 marker over the body; invisible when the "collision" setting is off.
  void setUpHitMarker();

  bool touching = false;
  int skillState = 0;
  int hp = 0;
  int frameCount = 0;
  int tick = 0;
  int skillTick = 0;
  eng::Sprite* bodySprite = nullptr;
  eng::Vec2 position{0.0f, 0.0f};
  std::vector<Util::BULLET_TYPE> equipment;
  eng::Sprite* hitMarker = nullptr;
  int supportFlag = 0;
  StageScene* scene = nullptr;
};
