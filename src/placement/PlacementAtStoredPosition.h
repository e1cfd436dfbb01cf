#pragma once

#include "placement/RestoredPlacement.h"

// The placement to store where the window system does not tell a window's position (a Wayland session):
// the stored Left and Top stay, and the window's size and maximized state are kept relative to them, so a
// later session that can place windows opens it where it was. Without a stored position the current one
// is taken.
WindowPlacement PlacementAtStoredPosition(const StoredPlacementReader& read, const WindowPlacement& normal);
