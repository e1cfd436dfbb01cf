#pragma once

#include <QPalette>

// A colour a control shows in every state: active, in an inactive window and disabled.
inline void setInEveryState(QPalette& palette, QPalette::ColorRole role, const QColor& colour)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}
