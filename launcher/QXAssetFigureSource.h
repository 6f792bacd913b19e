#pragma once
// The figure source of the display helpers: warrior figures from the tower
// movies of the "towers" directory and figures of any class of a movie. A
// warrior's address is its `towerSourceLoader` row under the "towers" row of
// `directoryVersionLoader`, versioned with the session's `cacheVersion`. Its
// figure is the class "tower_" + id rasterised child by child
// (`createManyByClip` with the movie's class space, so each child is cut from
// its strip) and the child named by the play type played as a one-clip
// animation. Missing rows give no address; a movie without the class or the
// play type gives no figure and a log line.
#include "core/QXFigureAnimation.h"

class QXAssetFigureSource final : public QXFigureSource {
 public:
  std::optional<std::string> warriorUrl(int towerId) override;
  void load(const std::string& url, std::function<void(Movie)> done) override;
  std::shared_ptr<QXFigureAnimation> warriorFigure(const Movie& movie, int towerId,
                                                   const std::string& playType) override;
  std::shared_ptr<QXFigureAnimation> classFigure(const Movie& movie, const std::string& className) override;
};
