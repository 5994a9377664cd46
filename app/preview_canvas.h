// One view of the preview window: a PreviewView of the core shown at a zoom in a
// scrolling area. Each paint draws only the part in sight, so that a 4096 x 4096
// sheet scrolls and zooms as fast as a small one. Ctrl and the mouse wheel zoom
// around the pointer. The mouse on the picture is told in picture pixels, for the
// sheet editor.
#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "edit/sheet_grid.h"
#include "pipeline/preview/preview_view.h"

namespace cutimage::app {

class PreviewCanvas final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PreviewCanvas(QWidget* parent = nullptr);

  // Shows view (nullptr: nothing), which the caller keeps alive while shown, from
  // its top left corner, or where the last view was shown with keepPlace.
  void SetView(const PreviewView* view, bool keepPlace = false);
  const PreviewView* View() const { return view_; }

  // The view's picture changed (a new grid): its size and colours are read anew.
  void Refresh();

  Zoom CurrentZoom() const { return zoom_; }
  // Keeps the picture point at the middle of the view in place.
  void SetZoom(Zoom zoom);
  // Keeps the picture point under anchor (a point of the viewport) in place.
  void SetZoomAt(Zoom zoom, QPoint anchor);

  // The picture pixel shown at a point of the viewport (outside the picture too).
  PixelPoint PictureAt(QPoint viewportPoint) const;
  // Whether a picture file (PNG, BMP, SVG) may be dropped on the picture; off at first.
  void AcceptPictureDrops(bool on) { acceptPictureDrops_ = on; }

  // Repaints the display pixels that show these picture pixels, and no others.
  void RedrawPicture(const PixelRect& area);

 signals:
  void zoomChanged();
  // A mouse button pressed or released on the picture, and the mouse moved over it
  // (with buttons held or none), at the picture pixel under the pointer.
  void pointerPressed(cutimage::PixelPoint point, Qt::MouseButton button);
  void pointerMoved(cutimage::PixelPoint point);
  void pointerReleased(cutimage::PixelPoint point, Qt::MouseButton button);
  // A picture file dropped at the picture pixel point (with AcceptPictureDrops).
  void pictureDropped(cutimage::PixelPoint point, const QString& path);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void UpdateScrollRanges();

  const PreviewView* view_ = nullptr;
  Zoom zoom_;
  QList<QRgb> colourTable_;
  std::vector<uint8_t> frame_;  // the colour numbers of the last paint, reused
  int wheelRemainder_ = 0;
  bool acceptPictureDrops_ = false;      // eighths of a degree not yet turned into a zoom step
};

}  // namespace cutimage::app
