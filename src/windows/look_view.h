// The part of the game's 640 by 480 screen the look window shows, and at what size.
#pragma once

#include <algorithm>

namespace corvane::gui::look {

inline constexpr float kScreenWidth = 640, kScreenHeight = 480;
// The radio menu's frame covers x 4 to 238 and y 5 to 253 of the screen. Its longest command,
// "0. We're getting slaughtered!" at the buttons' text scale of 0.53 from x 30, runs to about
// x 250 in a font of the game's size, past the background's right edge at 230: up to x 300
// shows it with room to spare, and y 0 to 258 the frame whole with the same margin as above it.
inline constexpr float kShownWidth = 300, kShownHeight = 258;
// Where the menu's frame ends to the right and below.
inline constexpr float kMenuRight = 238, kMenuBottom = 253;
// The window opens with the shown part at twice the game's size, at 96 DPI, and never shows it
// smaller than the game's.
inline constexpr int kOpeningScale = 2;

// Pixels per game unit for a view `width` by `height` pixels: the shown part whole, a game unit
// as wide as it is high, as the game's screen is.
inline float ScaleFor(int width, int height) {
    return std::max(0.0f, std::min(static_cast<float>(width) / kShownWidth,
                                   static_cast<float>(height) / kShownHeight));
}

}  // namespace corvane::gui::look
