#pragma once
// Random Chinese player names: a surname followed by a given name, from the
// runtime's ordinary generator (never the battles' seeded one).
#include <string>

class NameGenerator {
 public:
  static std::string getOneName();
  // The name of the two draws, each in [0, 1).
  static std::string nameOf(double surnameDraw, double givenDraw);
};
