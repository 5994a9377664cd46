// Icon 128: the window's icon, a glyph on a grid, at 32 x 32 and 16 x 16 pixels.
#pragma once

#include <QIcon>

namespace cutimage::app {

QIcon AppIcon();

}  // namespace cutimage::app
