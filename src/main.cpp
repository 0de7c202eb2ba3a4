// Timber Strike: the command line, then the game (see app/App.h).
#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  app::CommandLine cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (cl.exitStatus) return *cl.exitStatus;
  return app::Run(cl.options);
}
