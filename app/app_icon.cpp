/*
 * Builds the window icon from generated pixel data, putting a 32 and a 16 pixel picture into one
 * QIcon.
 */
#include "app/app_icon.h"

#include <QImage>
#include <QPixmap>

#include "platform/app_icon_pixels.h"

namespace cutimage::app {
namespace {

QPixmap DrawIcon(int size) {
  const std::vector<uint32_t> pixels = AppIconPixels(size);
  // Each row takes size * 4 bytes, one 32-bit ARGB word per pixel, with no padding between rows.
  const QImage image(reinterpret_cast<const uchar*>(pixels.data()), size, size, size * 4, QImage::Format_ARGB32);
  return QPixmap::fromImage(image);  // copies the pixels
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  icon.addPixmap(DrawIcon(32));
  icon.addPixmap(DrawIcon(16));
  return icon;
}

}  // namespace cutimage::app
