#include "platform/state_folder.h"

#include <cstdlib>

#include "platform/paths.h"

#ifdef _WIN32
#include "platform/wide_text.h"
#endif

namespace cutimage {
namespace {

// An environment variable in UTF-8; empty when unset.
std::string Environment(const char* name) {
#ifdef _WIN32
  const wchar_t* value = _wgetenv(WideText(name).c_str());
  return value == nullptr ? std::string() : Utf8Text(value);
#else
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
#endif
}

}  // namespace

std::string UserStateFolder() {
#ifdef _WIN32
  const std::string local = Environment("LOCALAPPDATA");
  return local.empty() ? std::string() : JoinPath(local, "CutImage");
#else
  // A relative XDG_STATE_HOME counts as unset, as for every XDG base folder.
  const std::string state = Environment("XDG_STATE_HOME");
  if (!state.empty() && state.front() == '/') return JoinPath(state, "cutimage");
  const std::string home = Environment("HOME");
  return home.empty() ? std::string() : JoinPath(JoinPath(JoinPath(home, ".local"), "state"), "cutimage");
#endif
}

}  // namespace cutimage
