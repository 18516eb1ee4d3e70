#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/sdl/LibraryShutdown.h"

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

int main(int argc, char** argv) {
  // Declared first, so it runs after every command has released what it held.
  const engine::sdl::LibraryShutdownAtExit shutdown;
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
