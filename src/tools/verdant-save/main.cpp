// verdant-save: turns a save file into readable JSON and back, for inspecting and mending saves.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SafeText.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveJson.h"
#include "platform/posix/PosixStorage.h"

namespace {

// Exit codes.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_REFUSED = 1;  // the input is not a valid save or valid save JSON
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_IO = 3;  // a file could not be read or written

// 64 * 1,048,576 = 67,108,864 bytes. The limit covers saves and JSON alike, since both commands
// read their input through ReadWhole.
constexpr size_t MAX_INPUT_BYTES = size_t{64} << 20;

const char* const USAGE =
    "usage: verdant-save export SAVE [OUT.json]\n"
    "       verdant-save import IN.json SAVE\n"
    "\n"
    "  export  writes the save file SAVE as JSON to OUT.json, or to standard output\n"
    "  import  checks every field of IN.json and, if all are valid, replaces SAVE with it\n"
    "          (written to a temporary file, flushed and renamed, so SAVE is never half written)\n"
    "\n"
    "  SAVE is the game's save file, gamedata.dat, kept in the game's data folder:\n"
    "  $XDG_DATA_HOME/verdant, or ~/.local/share/verdant, or the folder given to verdant --data-dir\n"
    "\n"
    "exit codes: 0 done, 1 input refused, 2 wrong usage, 3 file could not be read or written\n";

// One line on standard error. Whatever it quotes (a damaged file's names, an argument), no byte
// of it can drive the terminal.
void Complain(const std::string& message) {
  std::cerr << "verdant-save: " << verdant::SafeText::Escape(message) << "\n";
}

int Usage(const std::string& problem) {
  if (!problem.empty()) Complain(problem);
  std::cerr << USAGE;
  return EXIT_USAGE;
}

// The folder and plain name of a path, as the data-folder storage takes them.
struct Place {
  std::filesystem::path folder;
  std::string name;
};

// "saves/gamedata.dat" gives folder "saves" and name "gamedata.dat". A bare "gamedata.dat" has no
// parent path, so its folder becomes "."; a path ending in a slash gives an empty name.
Place PlaceOf(const std::string& path) {
  const std::filesystem::path p(path);
  return {p.has_parent_path() ? p.parent_path() : std::filesystem::path("."), p.filename().string()};
}

// Reads only a regular file of sane size: a pipe, a device or a huge file is refused.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
  const Place place = PlaceOf(path);
  const verdant::PosixStorage folder(place.folder);
  std::string problem;
  switch (folder.ReadFile(place.name, bytes, MAX_INPUT_BYTES, &problem)) {
    case verdant::Storage::ReadStatus::Ok: return true;
    case verdant::Storage::ReadStatus::Missing: error = "cannot read " + path + ": no such file"; return false;
    case verdant::Storage::ReadStatus::Unreadable: error = "cannot read " + problem; return false;
  }
  // Reached only by a status outside the three above; without it the function could run off its
  // end.
  return false;
}

// The game's own atomic write: a temporary file created afresh beside `path` (never through a
// link), flushed and renamed over it, so a crash leaves the old file or the new one, never a mix.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  const Place place = PlaceOf(path);
  if (!verdant::Storage::IsValidName(place.name)) {
    error = "cannot write " + path + ": not a file name";
    return false;
  }
  const verdant::PosixStorage folder(place.folder);
  if (!folder.Write(place.name, bytes)) {
    error = "cannot write " + path + " (see the message above)";
    return false;
  }
  return true;
}

int Export(const std::string& savePath, const std::string* outPath) {
  std::string bytes;
  std::string error;
  if (!ReadWhole(savePath, bytes, error)) {
    Complain(error);
    return EXIT_IO;
  }
  const verdant::SaveResult<verdant::GameData> save = verdant::SaveFormat::Read(bytes);
  if (!save.Ok()) {
    Complain(savePath + " is not a readable save: " + save.error.ToString());
    return EXIT_REFUSED;
  }
  const std::string json = verdant::SaveJson::ToJson(*save.value).dump(2) + "\n";
  if (outPath == nullptr) {
    std::cout << json;
    std::cout.flush();
    return std::cout ? EXIT_DONE : EXIT_IO;
  }
  if (!WriteAtomically(*outPath, json, error)) {
    Complain(error);
    return EXIT_IO;
  }
  return EXIT_DONE;
}

int Import(const std::string& jsonPath, const std::string& savePath) {
  std::string text;
  std::string error;
  if (!ReadWhole(jsonPath, text, error)) {
    Complain(error);
    return EXIT_IO;
  }
  const verdant::SaveJsonResult parsed = verdant::SaveJson::FromText(text);
  if (!parsed.gameData) {
    Complain(jsonPath + " refused, nothing written: " + parsed.error);
    return EXIT_REFUSED;
  }
  const std::string bytes = verdant::SaveFormat::Write(*parsed.gameData);
  const verdant::SaveResult<verdant::GameData> check = verdant::SaveFormat::Read(bytes);
  if (!check.Ok() || !(*check.value == *parsed.gameData)) {
    Complain("the written save would not read back, nothing written: " + check.error.ToString());
    return EXIT_REFUSED;
  }
  if (!WriteAtomically(savePath, bytes, error)) {
    Complain(error);
    return EXIT_IO;
  }
  return EXIT_DONE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given");
  if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
    std::cout << USAGE;
    return EXIT_DONE;
  }
  // Starts after the command. A lone "-" passes as a file name, not as standard input; a file
  // named "-old.dat" has to be given as "./-old.dat".
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].size() > 1 && args[i][0] == '-') return Usage("unknown option " + args[i]);
  }
  if (args[0] == "export") {
    if (args.size() < 2 || args.size() > 3) return Usage("export takes SAVE and an optional OUT.json");
    // With two arguments the null pointer selects standard output; with three, the pointer into
    // args stays valid because args outlives the call.
    return Export(args[1], args.size() == 3 ? &args[2] : nullptr);
  }
  if (args[0] == "import") {
    if (args.size() != 3) return Usage("import takes IN.json and SAVE");
    return Import(args[1], args[2]);
  }
  return Usage("unknown command " + args[0]);
}
