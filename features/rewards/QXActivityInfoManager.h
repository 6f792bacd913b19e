#pragma once
// The activity list: the activity_info rows, in table order, that are
// switched on (is_show 1) and whose date window holds the server time now,
// both ends included. A date that does not read as five numbers never
// matches. It keeps nothing: every call filters the table again.
#include <memory>
#include <vector>

class QXActivityInfoTemplate;

class QXActivityInfoManager {
 public:
  QXActivityInfoManager() = default;

  std::vector<std::shared_ptr<QXActivityInfoTemplate>> getActiviyList() const;
};
