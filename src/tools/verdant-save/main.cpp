// verdant-save: turns a save file into readable JSON and back, for inspecting and mending saves.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/SaveFormat.h"
#include "persistence/SaveJson.h"

namespace {

// Exit codes.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_REFUSED = 1;  // the input is not a valid save or valid save JSON
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_IO = 3;  // a file could not be read or written

constexpr std::uintmax_t MAX_INPUT_BYTES = std::uintmax_t{64} << 20;

const char* const USAGE =
    "usage: verdant-save export SAVE [OUT.json]\n"
    "       verdant-save import IN.json SAVE\n"
    "\n"
    "  export  writes the save file SAVE as JSON to OUT.json, or to standard output\n"
    "  import  checks every field of IN.json and, if all are valid, replaces SAVE with it\n"
    "          (written to a temporary file, flushed and renamed, so SAVE is never half written)\n"
    "\n"
    "exit codes: 0 done, 1 input refused, 2 wrong usage, 3 file could not be read or written\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "verdant-save: " << problem << "\n";
  std::cerr << USAGE;
  return EXIT_USAGE;
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path + ": " + ec.message();
    return false;
  }
  if (size > MAX_INPUT_BYTES) {
    error = path + " is " + std::to_string(size) + " bytes, larger than any save";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = "cannot read " + path;
    return false;
  }
  bytes = content.str();
  return true;
}

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a crash leaves either the old file or the new one, never a mix.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  const std::filesystem::path target(path);
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string temp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = "cannot create a temporary file in " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  temp = name.data();
  auto fail = [&](const std::string& what) {
    error = what + " " + temp + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  };
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  if (fchmod(fd, mode) != 0) return fail("cannot set the mode of");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) return fail("cannot flush");
  if (close(fd) != 0) {
    error = "cannot close " + temp + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

int Export(const std::string& savePath, const std::string* outPath) {
  std::string bytes;
  std::string error;
  if (!ReadWhole(savePath, bytes, error)) {
    std::cerr << "verdant-save: " << error << "\n";
    return EXIT_IO;
  }
  const verdant::SaveResult<verdant::GameData> save = verdant::SaveFormat::Read(bytes);
  if (!save.Ok()) {
    std::cerr << "verdant-save: " << savePath << " is not a readable save: " << save.error.ToString() << "\n";
    return EXIT_REFUSED;
  }
  const std::string json = verdant::SaveJson::ToJson(*save.value).dump(2) + "\n";
  if (outPath == nullptr) {
    std::cout << json;
    std::cout.flush();
    return std::cout ? EXIT_DONE : EXIT_IO;
  }
  if (!WriteAtomically(*outPath, json, error)) {
    std::cerr << "verdant-save: " << error << "\n";
    return EXIT_IO;
  }
  return EXIT_DONE;
}

int Import(const std::string& jsonPath, const std::string& savePath) {
  std::string text;
  std::string error;
  if (!ReadWhole(jsonPath, text, error)) {
    std::cerr << "verdant-save: " << error << "\n";
    return EXIT_IO;
  }
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "verdant-save: " << jsonPath << " is not valid JSON: " << e.what() << "\n";
    return EXIT_REFUSED;
  }
  const verdant::SaveJsonResult parsed = verdant::SaveJson::FromJson(json);
  if (!parsed.gameData) {
    std::cerr << "verdant-save: " << jsonPath << " refused, nothing written: " << parsed.error << "\n";
    return EXIT_REFUSED;
  }
  const std::string bytes = verdant::SaveFormat::Write(*parsed.gameData);
  const verdant::SaveResult<verdant::GameData> check = verdant::SaveFormat::Read(bytes);
  if (!check.Ok() || !(*check.value == *parsed.gameData)) {
    std::cerr << "verdant-save: the written save would not read back, nothing written: " << check.error.ToString()
              << "\n";
    return EXIT_REFUSED;
  }
  if (!WriteAtomically(savePath, bytes, error)) {
    std::cerr << "verdant-save: " << error << "\n";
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
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].size() > 1 && args[i][0] == '-') return Usage("unknown option " + args[i]);
  }
  if (args[0] == "export") {
    if (args.size() < 2 || args.size() > 3) return Usage("export takes SAVE and an optional OUT.json");
    return Export(args[1], args.size() == 3 ? &args[2] : nullptr);
  }
  if (args[0] == "import") {
    if (args.size() != 3) return Usage("import takes IN.json and SAVE");
    return Import(args[1], args[2]);
  }
  return Usage("unknown command " + args[0]);
}
