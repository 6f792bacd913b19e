#pragma once
// Marks a call of the scene's own tick work (its update and its timers), so
// that a dispose or a timer's retirement inside it frees late, at the end of
// the event, instead of under the running call.
class SceneTickDepth {
 public:
  explicit SceneTickDepth(int& depth) : depth_(depth) { ++depth_; }
  ~SceneTickDepth() { --depth_; }
  SceneTickDepth(const SceneTickDepth&) = delete;
  SceneTickDepth& operator=(const SceneTickDepth&) = delete;

 private:
  int& depth_;
};
