#pragma once
// What the display helpers need of an animated figure (the one-clip
// animation of the animation layer) and of the service that loads figures:
// the core declares them, the animation and asset layers implement them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"

class QXFigureAnimation : public runtime::display::Group {
 public:
  virtual void play() = 0;
  virtual void stop() = 0;
  // The figure's own gravity point, in its coordinates.
  virtual runtime::display::Point gravityPoint() const = 0;
};

class QXFigureSource {
 public:
  using Movie = std::shared_ptr<void>;  // a loaded asset movie, opaque here
  virtual ~QXFigureSource() = default;
  // The versioned address of a warrior (tower) asset; nullopt without a directory row.
  virtual std::optional<std::string> warriorUrl(int towerId) = 0;
  // Loads the movie at the address; `done` runs later, in any order relative
  // to other loads, with null when the load failed.
  virtual void load(const std::string& url, std::function<void(Movie)> done) = 0;
  // The figure of class "tower_" + id rasterised, playing clip `playType`.
  virtual std::shared_ptr<QXFigureAnimation> warriorFigure(const Movie& movie, int towerId,
                                                           const std::string& playType) = 0;
  // The figure of an arbitrary class of the movie.
  virtual std::shared_ptr<QXFigureAnimation> classFigure(const Movie& movie, const std::string& className) = 0;
};

// The figure source of the current context (installed by the later layers).
struct QXFigureSourceSlot {
  std::shared_ptr<QXFigureSource> source;
};
