#include "app/app_icon.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace cutimage::app {
namespace {

// An 8 x 8 glyph, one row a byte, the leftmost pixel in bit 7.
constexpr std::array<unsigned char, 8> kGlyph = {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00};

QPixmap DrawIcon(int size) {
  const int cell = size / 8;
  QPixmap pixmap(size, size);
  pixmap.fill(QColor(0, 0, 128));
  QPainter painter(&pixmap);
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool set = (kGlyph[row] >> (7 - column)) & 1;
      if (set) painter.fillRect(column * cell, row * cell, cell, cell, Qt::white);
    }
  }
  // The cut line under the glyph.
  painter.fillRect(0, size - cell, size, cell, QColor(255, 0, 0));
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  icon.addPixmap(DrawIcon(32));
  icon.addPixmap(DrawIcon(16));
  return icon;
}

}  // namespace cutimage::app
