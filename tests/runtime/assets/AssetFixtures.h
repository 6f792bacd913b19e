/*
 * Shared helpers for the asset tests: a hand-driven queue in place of an event loop, and a sample
 * skin that can be built into a zip in memory. Tests give `poster()` to a loader and call
 * `runAll()` when its posted work should happen.
 */
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "runtime/assets/AssetLoader.h"
#include "runtime/assets/BundleBuilder.h"

namespace assettest {

// Stands in for the loop: posted work runs when the test says so.
struct PostQueue {
  std::deque<std::function<void()>> work;
  runtime::assets::AssetLoader::Post poster() {
    // The returned function holds a pointer to this queue, so the queue must outlive it and must
    // not be moved.
    return [this](std::function<void()> fn) { work.push_back(std::move(fn)); };
  }
  int runAll() {
    int n = 0;
    while (!work.empty()) {
      // Taken off the queue before it runs, so work that posts more or drains the queue itself
      // does not meet it again. Work added meanwhile is run and counted too.
      auto fn = std::move(work.front());
      work.pop_front();
      fn();
      ++n;
    }
    return n;
  }
};

// `mc_mark` exists on frames 2 and 3 only, and `Part` is used before it is defined; tests rely on
// the names, sizes and positions here.
inline const char* kSkinDescription = R"({
  "root": "GameAlert",
  "classes": [
    { "name": "GameAlert", "size": [400, 200], "color": "#336699", "frames": 3,
      "labels": { "frame_up": 1, "frame_down": 3 },
      "children": [
        { "name": "btn_yes", "kind": "button", "x": 10, "y": 150, "size": [80, 30], "color": "#00aa00" },
        { "name": "txt_title", "kind": "text", "x": 10, "y": 10, "size": [380, 30], "text": "标题" },
        { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 40 },
        { "name": "mc_mark", "kind": "clip", "size": [20, 20], "color": "#ff0000", "frames": [2, 3] },
        { "name": "mc_part", "class": "Part", "x": 5, "y": 5 } ] },
    { "name": "Part", "frames": 2, "size": [10, 10] },
    { "name": "itemImages_1001", "kind": "picture", "size": [50, 40], "color": "#ff0000" }
  ] })";

inline runtime::assets::Bytes skinZip() { return runtime::assets::bundleToZip(runtime::assets::buildBundle(kSkinDescription)); }

inline runtime::assets::Bytes textBytes(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace assettest
