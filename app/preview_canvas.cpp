#include "app/preview_canvas.h"

#include <QImage>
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

}  // namespace

PreviewCanvas::PreviewCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
  // Every pixel is painted: no background fill first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(kScrollStep);
  verticalScrollBar()->setSingleStep(kScrollStep);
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

}  // namespace cutimage::app
