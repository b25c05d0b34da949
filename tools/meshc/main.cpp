// garvo_meshc: compiles a JSON walk-mesh source to ".dcombo", or writes a ".dcombo" back as JSON.
//   garvo_meshc SOURCE.json OUT.dcombo
//   garvo_meshc --decompile IN.dcombo OUT.json
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/meshc/dcombo_json.h"

namespace {

// Binary mode keeps the bytes as they are, since a ".dcombo" passes through here as well as JSON.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// One check at the end covers the whole write: a failed open or insert leaves the stream in a
// failed state, and flush pushes out buffered bytes so that a late disk error shows here too.
bool WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
  return static_cast<bool>(out.flush());
}

int Usage() {
  std::fprintf(stderr, "usage: garvo_meshc SOURCE.json OUT.dcombo\n       garvo_meshc --decompile IN.dcombo OUT.json\n");
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] exists when it is read. The flag moves both paths on by one.
  bool decompile = argc == 4 && std::string(argv[1]) == "--decompile";
  if (argc != 3 && !decompile) return Usage();
  std::string in = argv[decompile ? 2 : 1], out = argv[decompile ? 3 : 2];
  std::string data, error;
  if (!ReadFile(in, data)) {
    std::fprintf(stderr, "garvo_meshc: %s: cannot read the file\n", in.c_str());
    return 1;
  }
  meshc::Source source;
  // Both directions meet in a meshc::Source. The output is opened after this succeeds, so a bad
  // input leaves an existing output file as it was.
  if (!(decompile ? meshc::Decode(data, source, error) : meshc::FromJson(data, source, error))) {
    std::fprintf(stderr, "garvo_meshc: %s: %s\n", in.c_str(), error.c_str());
    return 1;
  }
  if (!WriteFile(out, decompile ? meshc::ToJson(source) : meshc::Encode(source))) {
    std::fprintf(stderr, "garvo_meshc: %s: cannot write the file\n", out.c_str());
    return 1;
  }
  return 0;
}
