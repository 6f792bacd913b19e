#pragma once
// Bounds on everything a bundle may declare; anything past them is refused.
#include <cstddef>

namespace runtime::assets::limits {

inline constexpr std::size_t kManifestBytes = 4u << 20;
inline constexpr int kJsonDepth = 32;
inline constexpr std::size_t kSymbols = 20000;
inline constexpr std::size_t kImages = 20000;
inline constexpr int kFrames = 10000;
inline constexpr std::size_t kInstanceEntries = 5000;   // per clip
inline constexpr std::size_t kPlacements = 2'000'000;   // per bundle, all frames
inline constexpr std::size_t kFills = 1000;             // per shape
inline constexpr std::size_t kNameBytes = 256;
inline constexpr std::size_t kTextBytes = 64u << 10;
inline constexpr int kImageSide = 8192;
inline constexpr long long kImagePixels = 16'000'000;
inline constexpr std::size_t kImageBytes = 16u << 20;
inline constexpr std::size_t kBundleBytes = 128u << 20;  // everything read for one bundle
inline constexpr std::size_t kZipEntries = 20000;
inline constexpr double kCoordinate = 1e6;
inline constexpr double kScale = 1e4;
// Nodes one instantiation may make, counting nested instances of every frame.
inline constexpr long long kNodesPerInstance = 100000;

}  // namespace runtime::assets::limits
