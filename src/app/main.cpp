#include <fontconfig/fontconfig.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage:\n"
         "  storygame run [--headless] [--content DIR] [--prefs FILE] [--scene NAME] [--script FILE]\n"
         "  storygame inspect book --content DIR --prefs FILE\n"
         "  storygame inspect scene --content DIR --prefs FILE --chapter I --scene J\n"
         "  storygame prefs --prefs FILE list|get KEY|set KEY VALUE --int|--float|--text|delete KEY|clear|"
         "import JSONFILE\n";
}

}  // namespace

// Font lookups keep fontconfig's configuration for the whole run; it is
// released once every command has finished with it, so that leak checkers
// see only what the game itself forgot.
struct ReleaseLibraries {
  ~ReleaseLibraries() { FcFini(); }
};

int main(int argc, char** argv) {
  const ReleaseLibraries release;
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) words.push_back("run");
  const std::string command = words.front();
  words.erase(words.begin());
  try {
    if (command == "inspect") return app::InspectCommand(words);
    if (command == "prefs") return app::PrefsCommand(words);
    if (command == "run") return app::RunCommand(words);
    if (command == "--help" || command == "help") {
      PrintUsage(std::cout);
      return 0;
    }
    std::cerr << "storygame: unknown command \"" << command << "\"\n";
    PrintUsage(std::cerr);
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "storygame: " << error.what() << '\n';
    return 1;
  }
}
