#pragma once

#include <functional>

#include "engine/core/RefVector.h"
#include "foundation/ModalLayer.h"
#include "foundation/Util.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class SelectFlipButton;
class TapSprite;

// The ranking page's difficulty picker: one card per difficulty open on the selection page's
// stage, the preselected one on its back; OK hands the chosen difficulty to the callback and
// closes. It stores nothing. The cards and the OK button are its children; the closed
// callback tells the opener that the picker is gone, whichever way it closed.
class DifficultLayer : public ModalLayer, public Util {
 public:
  using Callback = std::function<void(Util::DIFFICULT)>;
  using ClosedCallback = std::function<void()>;

  static DifficultLayer* create(const Callback& callback, int difficulty);
  using ModalLayer::init;
  bool init(const Callback& callback, int difficulty);

  void createUI();
  void addHardLayout();
  void addHellLayout();
  void addGodLayout();
  void checkOnTouch(eng::Touch* touch, eng::Event* event);

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void back() override;

  void setClosedCallback(const ClosedCallback& callback);
  int getSelected() const { return selected; }
  const eng::RefVector<SelectFlipButton>& getCards() const { return cards; }
  TapSprite* getOkButton() const { return okButton; }

 private:
  SelectFlipButton* addCard(const char* front, const char* back, Util::DIFFICULT difficulty);
  SelectFlipButton* cardOf(int difficulty) const;
  void ok();
  void close();

  eng::RefVector<SelectFlipButton> cards;
  TapSprite* okButton = nullptr;
  Callback callback;
  int selected = 0;
  ClosedCallback closedCallback;
};
