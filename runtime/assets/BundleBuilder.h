#pragma once
// Builds a bundle of placeholder art from a short description: coloured boxes
// that carry the class names, instance names, frame labels and key-point
// children that code looks for.
//
//   { "root": "Main",                       (optional)
//     "classes": [
//       { "name": "GameAlert", "size": [400, 200], "color": "#336699",
//         "frames": 3, "labels": { "frame_up": 1 },
//         "children": [
//           { "name": "btn_yes", "kind": "button", "x": 10, "y": 150, "size": [80, 30], "color": "#00aa00",
//             "label": "确定", "labelColor": "#ffffff", "fontSize": 14 },
//           { "name": "txt_title", "kind": "text", "x": 10, "y": 10, "size": [380, 30], "text": "标题" },
//           { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 40 },
//           { "name": "mc_mark", "kind": "clip", "size": [20, 20], "color": "#ff0000", "frames": [2, 3] },
//           { "name": "mc_part", "class": "Other", "x": 5, "y": 5 },
//           { "name": "mc_walk", "kind": "shape", "size": [8, 8], "step": [2, 0] } ] },
//       { "name": "strip_Other", "kind": "strip", "cells": 8, "size": [100, 80] },
//       { "name": "itemImages_1001", "kind": "picture", "size": [50, 40], "color": "#ff0000" },
//       { "name": "Dot", "kind": "shape", "size": [4, 4], "color": "#ffffff" } ] }
//
// A class is a clip unless its kind says otherwise; "frames" of a child is the
// range of frames it is on (all of them by default); "step" moves a child by
// that much on every frame; colours take "#rrggbb". A strip is a picture of
// "cells" cells of "size" laid at a pitch of one cell width in a picture
// cells x (width + 1) wide. Every clip's manifest entry gets a "meta" block:
// the measured box of frame 1 and its "mc_" markers by frame, plain and
// mirrored, which the game reads in place of measuring.
// A button's "label" is drawn centred on each of its states. A clip class
// draws its box as an unnamed first child unless it says "background": false
// (a clip whose children must be exactly the listed ones, such as a tab bar).
// "include": ["parts/Shared.json"] takes in the classes of shared descriptions
// (skin parts that several bundles place), read through the IncludeReader.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/assets/Zip.h"

namespace runtime::assets {

struct BuiltBundle {
  // "manifest.json" first, then the pictures.
  std::vector<std::pair<std::string, Bytes>> files;
};

// The text of a description named in another's "include" list (its classes
// come first in the bundle, as if written there); throws when it cannot be read.
using IncludeReader = std::function<std::string(const std::string& name)>;

// Throws std::invalid_argument with the reason when the description is wrong
// (a class defined twice, an include that includes again among them).
BuiltBundle buildBundle(std::string_view description, const IncludeReader& readInclude = {});

Bytes bundleToZip(const BuiltBundle& bundle);
void writeBundleDirectory(const BuiltBundle& bundle, const std::filesystem::path& directory);

}  // namespace runtime::assets
