/*
 * Builds a placement from the stored Left and Top, or the current corner when they are missing,
 * keeping the current size and maximized state.
 */
#include "placement/PlacementAtStoredPosition.h"

#include "placement/ClampToInt.h"

WindowPlacement PlacementAtStoredPosition(const StoredPlacementReader& read, const WindowPlacement& normal)
{
    const int left = read("Left", normal.bounds.left);
    const int top = read("Top", normal.bounds.top);
    return {{left, top, ClampToInt(left + normal.bounds.width()), ClampToInt(top + normal.bounds.height())},
            normal.maximized};
}
