/*
 * Turns the command line into a call of one command and that command's result into the exit code.
 * The first word picks the command and the rest are handed to it; with no words at all, "run" is
 * taken. An exception that leaves a command ends as a message on the error stream and the failure
 * code.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "engine/sdl/LibraryShutdown.h"

namespace {

std::string Usage() {
  return app::ProgramUsage({&app::RunSyntax(), &app::InspectSyntax(), &app::PrefsSyntax(), &app::CheckSyntax(),
                            &app::ExploreSyntax(), &app::SavesSyntax(), &app::WarpSyntax(), &app::TextSyntax()});
}

int Dispatch(const std::string& command, const std::vector<std::string>& words) {
  if (command == "inspect") return app::InspectCommand(words);
  if (command == "prefs") return app::PrefsCommand(words);
  if (command == "run") return app::RunCommand(words);
  if (command == "check") return app::CheckCommand(words);
  if (command == "explore") return app::ExploreCommand(words);
  if (command == "saves") return app::SavesCommand(words);
  if (command == "warp") return app::WarpCommand(words);
  if (command == "text") return app::TextCommand(words);
  // "help warp" becomes Dispatch("warp", {"--help"}), and an unknown name falls through to the
  // unknown command message. "help help" is kept out of the second call and prints the general
  // usage.
  if (command == "--help" || command == "help") {
    // "help COMMAND" is the command's own usage.
    if (words.size() == 1 && words[0] != "help" && words[0] != "--help") return Dispatch(words[0], {"--help"});
    std::cout << Usage();
    return app::kExitDone;
  }
  std::cerr << "storygame: unknown command \"" << command << "\"\n" << Usage();
  return app::kExitWrongArguments;
}

}  // namespace

int main(int argc, char** argv) {
  // Declared first, so it runs after every command has released what it held.
  const engine::sdl::LibraryShutdownAtExit shutdown;
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) words.push_back("run");
  // Copied, not referenced, because the erase below removes the element it came from.
  const std::string command = words.front();
  words.erase(words.begin());
  // Catching here makes the stack unwind, so the shutdown object above is destroyed even after a
  // failure.
  try {
    return Dispatch(command, words);
  } catch (const std::exception& error) {
    std::cerr << "storygame " << command << ": " << error.what() << '\n';
  } catch (...) {
    std::cerr << "storygame " << command << ": stopped by an unexpected error\n";
  }
  return app::kExitFailed;
}
