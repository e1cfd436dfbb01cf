/*
 * Computes the restored rectangle in 64-bit arithmetic from the stored keys over the current
 * bounds, pulls it back inside the desktop, and only then clamps each edge to int.
 */
#include "placement/RestoredPlacement.h"

#include "placement/ClampToInt.h"

WindowPlacement RestoredPlacement(const StoredPlacementReader& read, const WindowPlacement& current,
                                  bool savePosition, bool saveSize, const PlacementBounds& desktop)
{
    const auto currentWidth = current.bounds.width();
    const auto currentHeight = current.bounds.height();
    // 64-bit, so the sums and shifts below stay exact for any int inputs.
    std::int64_t left = current.bounds.left, top = current.bounds.top;
    std::int64_t right = current.bounds.right, bottom = current.bounds.bottom;

    if (savePosition) {
        left = read("Left", int(left));
        top = read("Top", int(top));
    }
    if (saveSize) {
        right = read("Right", int(right));
        bottom = read("Bottom", int(bottom));
    }
    // A damaged store must not collapse or invert the window.
    if (!saveSize || right <= left)
        right = left + currentWidth;
    if (!saveSize || bottom <= top)
        bottom = top + currentHeight;
    // Maximized is read whatever savePosition and saveSize say.
    const bool maximized = read("Maximized", current.maximized ? 1 : 0) != 0;

    // Example: on a desktop with right 1920, a window spanning 1800 to 2100 moves left by 180 to
    // span 1620 to 1920, keeping its width of 300.
    if (desktop.right < right) {
        left -= right - desktop.right;
        right = desktop.right;
    }
    if (desktop.bottom < bottom) {
        top -= bottom - desktop.bottom;
        bottom = desktop.bottom;
    }
    // A window larger than the desktop keeps its title bar and left edge on it; it overhangs right and below.
    if (left < desktop.left && right - left > desktop.width()) {
        right += desktop.left - left;
        left = desktop.left;
    }
    if (top < desktop.top && bottom - top > desktop.height()) {
        bottom += desktop.top - top;
        top = desktop.top;
    }
    return {{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)}, maximized};
}
