#include "pipeline/depfile.h"

namespace cutimage {
namespace {

std::string Escaped(const std::string& name) {
  std::string escaped;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == ' ' || c == '#') {
      // Backslashes right before an escaped character are doubled, as Make reads them.
      for (size_t before = i; before > 0 && name[before - 1] == '\\'; --before) escaped += '\\';
      escaped += '\\';
    }
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string DepfileText(const std::string& target, const std::vector<std::string>& inputs) {
  std::string text = Escaped(target) + ":";
  for (const std::string& input : inputs) text += " \\\n  " + Escaped(input);
  return text + "\n";
}

}  // namespace cutimage
