# Sourced by the scripts that build with Debian's Emscripten:
#   . scripts/lib/emscripten-env.sh
# emcc runs its JavaScript optimizer under node, which needs Debian's acorn. A node
# that is not Debian's own (NodeSource's, nvm's) does not look in the folder where
# Debian installs node modules, so that folder goes on NODE_PATH. Returns non-zero,
# with a message, when emcc or node-acorn is missing.
if ! command -v emcc >/dev/null; then
  echo "emscripten-env.sh: emcc is not installed (Debian package emscripten): run scripts/setup" >&2
  return 1
fi
# The folder that holds acorn/package.json: /usr/share/nodejs on Debian 12.
debian_node_modules=$(dpkg -L node-acorn 2>/dev/null | sed -n 's|/acorn/package\.json$||p' | head -n 1)
if [ -z "$debian_node_modules" ]; then
  echo "emscripten-env.sh: node-acorn is not installed (emcc's optimizer needs it): run scripts/setup" >&2
  return 1
fi
case ":${NODE_PATH:-}:" in
  *":$debian_node_modules:"*) ;;
  *) export NODE_PATH="$debian_node_modules${NODE_PATH:+:$NODE_PATH}" ;;
esac
unset debian_node_modules
