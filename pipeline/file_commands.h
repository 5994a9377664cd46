// The button commands run on files named beforehand, as a front end without a
// window runs them (the command line, the browser module): the window opens with
// its start-up folder at configDir, reads CutImage.ini there, and the command runs
// as if its chooser had chosen the file. Each says what it says in the window, in
// the same words; a configuration folder that is no folder is refused first.
#pragma once

#include <optional>
#include <string>

#include "pipeline/validate.h"
#include "platform/window.h"

namespace cutimage {

// CutImage on source with the request in the boxes. split answers "limited in
// 256 ?" for a grid of more than 256 glyphs (the question and its answer are still
// shown); without it the window asks. True after "Cut ok".
bool CutFile(Window& window, const std::string& source, const CutRequest& request, const std::string& configDir,
             std::optional<bool> split);

// DeCompress on file. True when the file and its C source were rewritten.
bool DecompressFile(Window& window, const std::string& file, const std::string& configDir);

// What DownToFlash sends: a file at a sector, or a file of section DownLoad of
// CutImage.ini.
struct DownloadRequest {
  std::string file;          // the file to send; unused with fileNo
  std::string sector = "0";  // its first sector, hexadecimal, as typed
  std::string fileNo;        // a file number of section DownLoad, hexadecimal, as typed; empty: file
};

// DownToFlash into the device library beside the program (or the simulated flash),
// after the library has read usb_cam770.ini of configDir. The configuration files
// that cannot be read are named first. True only when the device returned 0.
bool DownloadFile(Window& window, const DownloadRequest& request, const std::string& configDir);

}  // namespace cutimage
