// cutimage-cli: the command line front end.
#include "cli/command_line.h"
#include "platform/console.h"

int main(int argc, char** argv) { return cutimage::RunCommandLine(cutimage::Utf8Arguments(argc, argv)); }
