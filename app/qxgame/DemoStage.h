#pragma once
// A small stage that shows what the renderer draws (a clip, a picture, a
// filtered shape and Chinese HTML text), rendered headless to a PNG file.
#include <string>

namespace app {

// Runs `frames` frames of the demo stage, then writes the last one.
bool renderDemoScreenshot(const std::string& file, int frames);

}  // namespace app
