// The main window: the controls of the dialog template, the opening sequence,
// the palette swatches, and one command per button. No algorithm lives here:
// every button runs a command of the core through the window seam.
#pragma once

#include <QDialog>
#include <map>
#include <memory>

#include "app/dialog_window.h"
#include "app/prompter.h"
#include "device/device_library.h"
#include "pipeline/cut_state.h"
#include "pipeline/preview/font_tab_model.h"

class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;

namespace cutimage::app {

class PreviewWindow;

class CCutImageDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its opening sequence; the current directory at
  // this moment becomes the start-up directory, where the configuration is read.
  CCutImageDlg(std::unique_ptr<DeviceLibrary> device, std::unique_ptr<Prompter> prompter);
  ~CCutImageDlg() override;

  // The control with the given id; nullptr when there is none.
  QWidget* Control(int controlId) const;
  const CutState& State() const { return state_; }
  // The preview window, which opens when a source is chosen.
  PreviewWindow& Preview() const { return *preview_; }

  // Takes the bitmap at path as the source, as "..." would ("Open with"), and
  // shows it in the preview.
  void OpenSource(const std::string& path);

  // The Font tab's Make sheet: the sheet written becomes the source, its grid in
  // the boxes, shown in the preview.
  void MakeSheet(const FontTabBoxes& boxes);

  // Enter outside a push button: the bound boxes are copied back into the state
  // and the window closes.
  void accept() override;
  // Every way of closing the window: with unsaved changes in the sheet editor, asks
  // first; Cancel keeps it open.
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A bitmap dropped on the window becomes the source, as with OpenSource.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectCommands();
  void ConnectPreview();
  void OpenWindow();
  void ColourSwatches();

  CutState state_;
  std::unique_ptr<DeviceLibrary> device_;
  std::unique_ptr<Prompter> prompter_;
  std::map<int, QWidget*> controls_;
  std::unique_ptr<DialogWindow> window_;
  std::unique_ptr<PreviewWindow> preview_;
};

}  // namespace cutimage::app
