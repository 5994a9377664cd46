/*
 * Builds a screenshot-like image of a widget: its grabbed content sits below a painted caption
 * bar, framed by a kBorder-pixel grey margin. WindowPicture sizes the image from the grab and the
 * caption height, then has DrawCaptionBar paint the gradient, icon and bold title.
 */
#include "app/window_picture.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace cutimage::app {
namespace {

constexpr int kBorder = 3;
constexpr int kIconSize = 16;

// The bar is the font's line height plus 8; a 16 px line gives 24.
int CaptionHeight(const QFont& font) { return QFontMetrics(font).height() + 8; }

void DrawCaptionBar(QPainter& painter, QWidget& window, const QRect& bar) {
  QLinearGradient gradient(bar.topLeft(), bar.topRight());
  gradient.setColorAt(0, QColor(0, 0, 128));
  gradient.setColorAt(1, QColor(16, 132, 208));
  painter.fillRect(bar, gradient);
  const QRect icon(bar.left() + 3, bar.top() + (bar.height() - kIconSize) / 2, kIconSize, kIconSize);
  painter.drawPixmap(icon, window.windowIcon().pixmap(kIconSize, kIconSize));
  QFont bold = window.font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(Qt::white);
  // The title starts 6 px after the icon and ends 4 px before the bar's right edge.
  const QRect text = bar.adjusted(icon.right() + 6 - bar.left(), 0, -4, 0);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, window.windowTitle());
}

}  // namespace

QImage WindowPicture(QWidget& window) {
  const QPixmap content = window.grab();
  const int captionHeight = CaptionHeight(window.font());
  // A 300 x 200 grab with a 24 px caption gives 306 x 230.
  QImage picture(content.width() + 2 * kBorder, content.height() + captionHeight + 2 * kBorder,
                 QImage::Format_RGB32);
  picture.fill(QColor(212, 208, 200));
  QPainter painter(&picture);
  painter.setPen(QColor(64, 64, 64));
  // The rectangle is shrunk by 1 so its right and bottom lines fall inside the image.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  DrawCaptionBar(painter, window, QRect(kBorder, kBorder, content.width(), captionHeight));
  painter.drawPixmap(kBorder, kBorder + captionHeight, content);
  return picture;
}

}  // namespace cutimage::app
