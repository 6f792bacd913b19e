#pragma once
// A figure source that draws no warrior figures, for screen tests whose
// lists would otherwise ask the real one.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/QXContext.h"
#include "core/QXFigureAnimation.h"

namespace featuretest {

class NoFigures final : public QXFigureSource {
 public:
  std::optional<std::string> warriorUrl(int) override { return std::nullopt; }
  void load(const std::string&, std::function<void(Movie)>) override {}
  std::shared_ptr<QXFigureAnimation> warriorFigure(const Movie&, int, const std::string&) override { return nullptr; }
  std::shared_ptr<QXFigureAnimation> classFigure(const Movie&, const std::string&) override { return nullptr; }
};

// Installs NoFigures in the current context.
inline void drawNoFigures() { QXContext::current().slot<QXFigureSourceSlot>().source = std::make_shared<NoFigures>(); }

}  // namespace featuretest
