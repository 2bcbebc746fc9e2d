// The seats' colours stay apart for every eye: every two banners, and every two shades, differ by
// a CIE76 distance of at least 30 in normal vision and as red-blind, green-blind and blue-blind
// players see them, simulated with the matrices of Machado, Oliveira and Fernandes (2009) at full
// severity in linear RGB. The pictures of the bases and of the seats' cows fly the same banners.
#include "view/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace udderfall {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char *name;
  Matrix simulation; // on linear RGB
};

const std::vector<Vision> &visions() {
  static const std::vector<Vision> all = {
      {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protanopia",
       {{{0.152286, 1.052583, -0.204868},
         {0.114503, 0.786281, 0.099216},
         {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia",
       {{{0.367322, 0.860646, -0.227968},
         {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia",
       {{{1.255528, -0.076749, -0.178779},
         {-0.078411, 0.930809, 0.147602},
         {0.004733, 0.691367, 0.303900}}}},
  };
  return all;
}

double toLinear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Lab = std::array<double, 3>;

// The colour as the vision sees it, in CIELAB under the D65 white.
Lab seen(Colour colour, const Matrix &simulation) {
  const std::array<double, 3> linear = {toLinear(colour.red), toLinear(colour.green),
                                        toLinear(colour.blue)};
  std::array<double, 3> rgb{};
  for (std::size_t row = 0; row < 3; ++row) {
    double sum = 0;
    for (std::size_t column = 0; column < 3; ++column) {
      sum += simulation[row][column] * linear[column];
    }
    rgb[row] = std::clamp(sum, 0.0, 1.0); // what a screen can show
  }
  const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = f(x / 0.95047);
  const double fy = f(y);
  const double fz = f(z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double distance(Colour a, Colour b, const Vision &vision) {
  const Lab first = seen(a, vision.simulation);
  const Lab second = seen(b, vision.simulation);
  return std::hypot(first[0] - second[0], first[1] - second[1], first[2] - second[2]);
}

constexpr double least = 30;
const char *seatNames[] = {"red", "blue", "green", "yellow"};

// The closest two of four colours in a vision: their distance and their seats.
struct Closest {
  double distance = 1e9;
  int first = -1;
  int second = -1;
};
Closest closest(const std::array<Colour, 4> &colours, const Vision &vision) {
  Closest found;
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      const double d = distance(colours[static_cast<std::size_t>(a)],
                                colours[static_cast<std::size_t>(b)], vision);
      if (d < found.distance) {
        found = {d, a, b};
      }
    }
  }
  return found;
}

TEST(SeatColours, EveryTwoSeatsStayApartInEveryVision) {
  std::array<Colour, 4> banners{};
  std::array<Colour, 4> shades{};
  for (std::size_t seat = 0; seat < 4; ++seat) {
    banners[seat] = seatColours[seat].banner;
    shades[seat] = seatColours[seat].shade;
  }
  for (const Vision &vision : visions()) {
    for (const auto &[what, colours] : {std::pair{"banners", banners}, {"shades", shades}}) {
      const Closest pair = closest(colours, vision);
      EXPECT_GE(pair.distance, least)
          << "the " << seatNames[pair.first] << " and " << seatNames[pair.second] << " " << what
          << " in " << vision.name;
    }
  }
}

TEST(SeatColours, TheSimulationFindsTheColoursThatRedAndGreenBlindPlayersConfuse) {
  // the banners the game flew before: its green came within 17 of the yellow for red-blind eyes
  // and within 18 of the red for green-blind ones, as a table of players found
  const std::array<Colour, 4> before = {
      {{216, 51, 43}, {47, 111, 224}, {31, 207, 79}, {242, 194, 27}}};
  struct Case {
    std::size_t vision;
    int first;
    int second;
    double distance;
  };
  for (const Case c : {Case{1, 2, 3, 16.8}, Case{2, 0, 2, 18.3}}) {
    const Closest pair = closest(before, visions()[c.vision]);
    EXPECT_EQ(pair.first, c.first) << visions()[c.vision].name;
    EXPECT_EQ(pair.second, c.second) << visions()[c.vision].name;
    EXPECT_NEAR(pair.distance, c.distance, 0.05) << visions()[c.vision].name;
  }
  // and white stays white: each vision keeps the grey axis
  for (const Vision &vision : visions()) {
    const Lab white = seen({255, 255, 255}, vision.simulation);
    EXPECT_NEAR(white[0], 100, 0.05) << vision.name;
  }
}

std::string hex(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string readPicture(const std::string &name) {
  std::ifstream file(std::string(UDDERFALL_ASSETS) + "/tiles/" + name + ".svg");
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(SeatColours, TheBasesAndTheCowsRingsFlyTheSeatsBanners) {
  for (std::size_t seat = 0; seat < 4; ++seat) {
    const std::string banner = hex(seatColours[seat].banner);
    const std::string colour = seatNames[seat];
    for (const std::string &picture : {"base_" + colour, "cow_" + colour + "_ring"}) {
      const std::string drawing = readPicture(picture);
      ASSERT_FALSE(drawing.empty()) << picture;
      EXPECT_NE(drawing.find(banner), std::string::npos) << picture << " lacks " << banner;
    }
  }
}

} // namespace
} // namespace udderfall
