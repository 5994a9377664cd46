// Whether files the system wrote are complete: for tests that interrupt it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cutimage::testing {

// "" when file is a complete font data file: its header agrees with its length,
// and a compressed one decodes to a payload that agrees with its header. Else why not.
std::string FontFileProblem(const std::vector<uint8_t>& file);

// "" when text is a complete C array as the emitter writes it. Else why not.
std::string CSourceProblem(const std::string& text);

// Names of the scratch files (ending in the scratch suffix) in folder.
std::vector<std::string> ScratchFilesIn(const std::string& folder);

}  // namespace cutimage::testing
