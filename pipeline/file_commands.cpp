/*
 * Runs the window's button commands on files named in advance. NamedFileWindow wraps the real
 * window. Its first file-chooser call returns the named file and later calls return nothing; a
 * Yes/No question can be answered ahead, with the answer shown in an Ok message; every other call
 * passes straight through. Each command starts a fresh CutState with OpenState, which checks the
 * configuration folder and loads its palette settings, then calls the same routines the buttons
 * use.
 */
#include "pipeline/file_commands.h"

#include <cerrno>
#include <memory>
#include <utility>

#include "device/device_library.h"
#include "device/program_directory.h"
#include "image/palette.h"
#include "pipeline/config_folder.h"
#include "pipeline/cut_command.h"
#include "pipeline/cut_state.h"
#include "pipeline/decompress_command.h"
#include "pipeline/download_command.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace cutimage {
namespace {

// The window, with its chooser answering with a file named beforehand and, when
// given, its Yes/No questions answered: the question is shown with its answer.
// Other questions go to the window.
class NamedFileWindow : public Window {
 public:
  NamedFileWindow(Window& window, std::string file, std::optional<bool> answer = std::nullopt)
      : window_(window), file_(std::move(file)), answer_(answer) {}

  std::string GetText(int controlId) override { return window_.GetText(controlId); }
  void SetText(int controlId, const std::string& text) override { window_.SetText(controlId, text); }
  bool IsChecked(int controlId) override { return window_.IsChecked(controlId); }
  void SetChecked(int controlId, bool checked) override { window_.SetChecked(controlId, checked); }
  void Enable(int controlId, bool enabled) override { window_.Enable(controlId, enabled); }
  MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
    // Only Yes/No questions are intercepted, and only when an answer was given.
    if (buttons != MessageButtons::YesNo || !answer_) return window_.ShowMessage(text, buttons);
    window_.ShowMessage(text + (*answer_ ? " Yes" : " No"), MessageButtons::Ok);
    return *answer_ ? MessageAnswer::Yes : MessageAnswer::No;
  }
  // The file is handed out once. The reset is needed because a moved-from optional still holds a
  // value, and without it a second call would return an empty name instead of nothing.
  std::optional<std::string> ChooseFileName(const std::string&) override {
    std::optional<std::string> chosen = std::move(file_);
    file_.reset();
    return chosen;
  }
  std::optional<std::string> ChooseSaveFileName(const std::string& filter, const std::string& suggestedName) override {
    return window_.ChooseSaveFileName(filter, suggestedName);
  }
  void SetStatusText(const std::string& text) override { window_.SetStatusText(text); }
  void* StatusLineHandle() override { return window_.StatusLineHandle(); }

 private:
  Window& window_;
  std::optional<std::string> file_;
  std::optional<bool> answer_;
};

// The window opens: the state is reset and the configuration folder stands in for
// the start-up folder. False when that is no folder.
bool OpenState(CutState& state, Window& window, const std::string& configDir) {
  // The folder is checked first, so for a bad folder nothing is reset or loaded.
  if (Status opens = CheckConfigFolder(configDir); !opens) {
    ShowMessage(window, opens.error());
    return false;
  }
  ResetCutState(state, window);
  // The note is shown, but the palette configuration is loaded anyway.
  if (std::optional<std::string> note = UnreadablePaletteConfigNote(configDir)) ShowMessage(window, *note);
  // StartDir is made absolute, so later joins do not depend on the current directory.
  state.StartDir = AbsolutePath(configDir);
  state.ConfiguredPalette = LoadPaletteConfig(state.StartDir);
  state.PaletteConfigured = PaletteConfigured(state.StartDir);
  return true;
}

// Shows why the configuration file at path cannot be read, if it cannot.
void TellWhyConfigFileIsUnreadable(Window& window, const std::string& path) {
  if (Status readable = CheckConfigFileReadable(path); !readable) ShowMessage(window, readable.error());
}

}  // namespace

bool CutFile(Window& window, const std::string& source, const CutRequest& request, const std::string& configDir,
             std::optional<bool> split) {
  // The source path is resolved against the current directory now, before any command can change
  // that directory.
  NamedFileWindow named(window, AbsolutePath(source), split);
  CutState state;
  if (!OpenState(state, named, configDir)) return false;
  // SelectSourceImage takes the named file through the chooser, so it must run before anything
  // else uses the chooser.
  if (!SelectSourceImage(state)) return false;
  WriteCutRequest(named, request);
  // The Compress box is set after WriteCutRequest fills the other boxes.
  named.SetChecked(control::kCompressCheck, request.Compress);
  return RunCutImage(state);
}

bool DecompressFile(Window& window, const std::string& file, const std::string& configDir) {
  NamedFileWindow named(window, AbsolutePath(file));
  CutState state;
  if (!OpenState(state, named, configDir)) return false;
  return RunDecompress(named);
}

bool DownloadFile(Window& window, const DownloadRequest& request, const std::string& configDir) {
  // The window downloads from its start-up folder until a chooser moves it.
  const std::string file = request.file.empty() ? "" : AbsolutePath(request.file);
  CutState state;
  if (!OpenState(state, window, configDir)) return false;
  // Relative names such as the device ini's then resolve in the configuration folder; the request
  // file was made absolute first, so entering the folder does not change it.
  if (!EnterDirectory(state.StartDir)) {
    ShowMessage(window, "Can not enter the configuration folder " + state.StartDir + ": " + FileErrorText(errno));
    return false;
  }
  std::string problem;
  // A reported problem is shown but does not stop the command; it goes on with the library
  // returned.
  std::unique_ptr<DeviceLibrary> device = OpenDeviceLibrary(ProgramDirectory(), &problem);
  if (!problem.empty()) ShowMessage(window, problem);
  // A failed load only adds the reason the ini cannot be read; the download is still tried.
  if (!LoadDeviceConfig(window, state.StartDir, *device)) {
    TellWhyConfigFileIsUnreadable(window, JoinPath(state.StartDir, kDeviceIniName));
  }

  // A non-empty fileNo picks configuration-file mode, and the number then goes into the FileName
  // box.
  const bool fromIni = !request.fileNo.empty();
  if (fromIni) TellWhyConfigFileIsUnreadable(window, ConfigFilePath(state.StartDir));  // it names the file and sector
  window.SetChecked(control::kGetFromIniCheck, fromIni);
  window.SetText(control::kDownloadFileNameBox, fromIni ? request.fileNo : file);
  window.SetText(control::kSectorBox, request.sector);
  return RunDownloadToFlash(window, state.StartDir, *device);
}

}  // namespace cutimage
