#pragma once
// A short floating text of the battle (a damage number, the critical-hit
// word, the energy a dead monster drops, the immunity word): an HTML text
// with a dark glow that rises 2 pixels on every battle tick and is removed
// once it has risen 30, on its 15th tick (600 ms of battle time). `play`
// adds it to the container and to the battle clock; the container owns it.
#include <memory>
#include <string>

#include "battle/objects/QXSprite.h"
#include "core/ITimerTick.h"
#include "runtime/display/Filters.h"

namespace runtime::display {
class TextBox;
}

class QXNumberAnimation final : public QXSprite, public ITimerTick {
 public:
  static const runtime::display::GlowFilter HP_FILTER;

  static std::shared_ptr<QXNumberAnimation> play(runtime::display::Group& container, double x, double y,
                                                 const std::string& html);

  QXNumberAnimation(double x, double y, const std::string& html);
  ~QXNumberAnimation() override;

  void update(int tick) override;
  void dispose() override;

  int maxMoveHeight = 30;
  int moveSpeed = 2;
  int currentMoveHeight = 0;
  int lastPlayTick = 0;
  const std::shared_ptr<runtime::display::TextBox>& textField() const { return textField_; }

 private:
  std::shared_ptr<runtime::display::TextBox> textField_;
};
