#pragma once

class QWidget;

// The window's controls have fixed sizes laid out for 96 DPI. Where the fonts grow without the window (a
// larger font DPI with scaling off), a caption that no longer fits its control is drawn in the largest
// smaller font that fits, instead of being cut; every other caption keeps the designed font.
void FitCaptions(QWidget* window);
