/*
 * Writes a command's output files in two passes: every file is opened, written and closed, then
 * each is committed.
 */
#include "pipeline/output_files.h"

#include <memory>

#include "platform/file_io.h"

namespace cutimage {

Status WriteOutputs(const std::vector<OutputFile>& files) {
  std::vector<std::unique_ptr<AtomicFileWriter>> writers;
  for (const OutputFile& file : files) {
    writers.push_back(std::make_unique<AtomicFileWriter>(file.path));
    bool written = writers.back()->Open();
    for (std::span<const uint8_t> part : file.parts) written = written && writers.back()->Write(part);
    // The first file that fails ends the run before any commit is made.
    if (!written || !writers.back()->Close()) return Fail(writers.back()->Error());
  }
  for (const std::unique_ptr<AtomicFileWriter>& writer : writers) {
    if (!writer->Commit()) return Fail(writer->Error());
  }
  return {};
}

// Views the text's bytes without copying them, so the string must outlive the span.
std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace cutimage
