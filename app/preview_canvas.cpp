#include "app/preview_canvas.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace cutimage::app {
namespace {

constexpr int kScrollStep = 16;

QRgb Rgb(const PictureColour& colour) { return qRgb(colour[0], colour[1], colour[2]); }

int ScrollValue(int64_t value) { return int(std::clamp<int64_t>(value, 0, kMaxDisplaySide)); }

// A picture pixel far outside a sheet means the same as one nearer: kept within reach.
int32_t NearPixel(int64_t pixel) { return int32_t(std::clamp<int64_t>(pixel, -kFarthestPixel, kFarthestPixel)); }

// The first local file of a drag that is a PNG, BMP or SVG picture by its name; empty when none.
QString DroppedPicture(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("svg")) {
      return url.toLocalFile();
    }
  }
  return {};
}

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
  // Every pixel is painted: no background fill first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(kScrollStep);
  verticalScrollBar()->setSingleStep(kScrollStep);
  // Moves without a button held are told too: the editor names the glyph under the pointer.
  viewport()->setMouseTracking(true);
  // Picture files dropped on the sheet; refused at once unless AcceptPictureDrops.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

void PreviewCanvas::SetView(const PreviewView* view, bool keepPlace) {
  const int x = keepPlace ? horizontalScrollBar()->value() : 0;
  const int y = keepPlace ? verticalScrollBar()->value() : 0;
  view_ = view;
  Refresh();
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void PreviewCanvas::Refresh() {
  colourTable_.clear();
  if (view_ != nullptr) {
    for (const PictureColour& colour : view_->Colours()) colourTable_.push_back(Rgb(colour));
  }
  UpdateScrollRanges();
  viewport()->update();
}

void PreviewCanvas::SetZoom(Zoom zoom) { SetZoomAt(zoom, viewport()->rect().center()); }

void PreviewCanvas::SetZoomAt(Zoom zoom, QPoint anchor) {
  if (zoom == zoom_) return;
  const int64_t x = ScrollKeepingAnchor(horizontalScrollBar()->value(), anchor.x(), zoom_, zoom);
  const int64_t y = ScrollKeepingAnchor(verticalScrollBar()->value(), anchor.y(), zoom_, zoom);
  zoom_ = zoom;
  UpdateScrollRanges();
  horizontalScrollBar()->setValue(ScrollValue(x));
  verticalScrollBar()->setValue(ScrollValue(y));
  viewport()->update();
  emit zoomChanged();
}

PixelPoint PreviewCanvas::PictureAt(QPoint viewportPoint) const {
  return {NearPixel(PicturePixel(int64_t{horizontalScrollBar()->value()} + viewportPoint.x(), zoom_)),
          NearPixel(PicturePixel(int64_t{verticalScrollBar()->value()} + viewportPoint.y(), zoom_))};
}

// The display pixels [DisplayPixel(x), DisplayPixel(x + width)) show picture pixels
// x to x + width - 1; at a zoom below 100 % some show none of them and stay.
void PreviewCanvas::RedrawPicture(const PixelRect& area) {
  if (area.Empty()) return;
  const int64_t left = DisplayPixel(area.x, zoom_) - horizontalScrollBar()->value();
  const int64_t top = DisplayPixel(area.y, zoom_) - verticalScrollBar()->value();
  const int64_t right = DisplayPixel(area.Right(), zoom_) - horizontalScrollBar()->value();
  const int64_t bottom = DisplayPixel(area.Bottom(), zoom_) - verticalScrollBar()->value();
  const QSize room = viewport()->size();
  const auto clampX = [&](int64_t x) { return int(std::clamp<int64_t>(x, 0, room.width())); };
  const auto clampY = [&](int64_t y) { return int(std::clamp<int64_t>(y, 0, room.height())); };
  const QRect dirty(clampX(left), clampY(top), clampX(right) - clampX(left), clampY(bottom) - clampY(top));
  if (!dirty.isEmpty()) viewport()->update(dirty);
}

void PreviewCanvas::UpdateScrollRanges() {
  const int64_t width = view_ == nullptr ? 0 : view_->Width(zoom_);
  const int64_t height = view_ == nullptr ? 0 : view_->Height(zoom_);
  // A view that fits where the scroll bars would be needs none: the bars shown now
  // must not keep themselves.
  const QSize room = maximumViewportSize();
  const bool fits = width <= room.width() && height <= room.height();
  const QSize shown = fits ? room : viewport()->size();
  horizontalScrollBar()->setRange(0, ScrollValue(width - shown.width()));
  verticalScrollBar()->setRange(0, ScrollValue(height - shown.height()));
  horizontalScrollBar()->setPageStep(shown.width());
  verticalScrollBar()->setPageStep(shown.height());
}

void PreviewCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  if (view_ == nullptr || area.isEmpty()) {
    painter.fillRect(area, QColor::fromRgb(Rgb(kPreviewOutsideColour)));
    return;
  }
  // An indexed image's rows start on 32-bit boundaries.
  const int stride = (area.width() + 3) & ~3;
  frame_.resize(size_t(stride) * size_t(area.height()));
  const ViewRect rect{int64_t{horizontalScrollBar()->value()} + area.x(),
                      int64_t{verticalScrollBar()->value()} + area.y(), area.width(), area.height()};
  view_->Draw(zoom_, rect, frame_.data(), size_t(stride));
  QImage image(frame_.data(), area.width(), area.height(), stride, QImage::Format_Indexed8);
  image.setColorTable(colourTable_);
  painter.drawImage(area.topLeft(), image);
}

void PreviewCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
}

// The pixels still in sight move; only the strip scrolled in is drawn.
void PreviewCanvas::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  SetZoomAt(ZoomByWheel(zoom_, event->angleDelta().y(), wheelRemainder_), event->position().toPoint());
  event->accept();
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
  emit pointerPressed(PictureAt(event->position().toPoint()), event->button());
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(PictureAt(event->position().toPoint())); }

void PreviewCanvas::mouseReleaseEvent(QMouseEvent* event) {
  emit pointerReleased(PictureAt(event->position().toPoint()), event->button());
}

void PreviewCanvas::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptPictureDrops_ && !DroppedPicture(event->mimeData()).isEmpty()) event->acceptProposedAction();
  else event->ignore();
}

void PreviewCanvas::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptPictureDrops_ && !DroppedPicture(event->mimeData()).isEmpty()) event->acceptProposedAction();
  else event->ignore();
}

void PreviewCanvas::dropEvent(QDropEvent* event) {
  const QString path = DroppedPicture(event->mimeData());
  if (!acceptPictureDrops_ || path.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  emit pictureDropped(PictureAt(event->position().toPoint()), path);
}

}  // namespace cutimage::app
