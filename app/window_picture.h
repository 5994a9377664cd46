// A picture of a window as the user sees it: its caption bar (icon and caption)
// above its content. Used to make the screenshot on a display without a window
// manager, where no caption bar would be drawn.
#pragma once

#include <QImage>

class QWidget;

namespace cutimage::app {

QImage WindowPicture(QWidget& window);

}  // namespace cutimage::app
