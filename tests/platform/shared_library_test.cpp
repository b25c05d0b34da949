// The libraries the game opens when first needed are not among those the
// system loader maps before main: the binary's own list of needed libraries
// names none of them.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when it cannot be read as one.
std::vector<std::string> NeededLibraries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  const std::string f = s.str();
  std::vector<std::string> out;
  Elf64_Ehdr eh;
  if (f.size() < sizeof eh) return out;
  std::memcpy(&eh, f.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return out;
  auto section = [&](size_t i) {
    Elf64_Shdr sh{};
    const size_t at = eh.e_shoff + i * eh.e_shentsize;
    if (at + sizeof sh <= f.size()) std::memcpy(&sh, f.data() + at, sizeof sh);
    return sh;
  };
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr dyn = section(i);
    if (dyn.sh_type != SHT_DYNAMIC) continue;
    const Elf64_Shdr str = section(dyn.sh_link);
    for (size_t at = dyn.sh_offset; at + sizeof(Elf64_Dyn) <= dyn.sh_offset + dyn.sh_size && at + sizeof(Elf64_Dyn) <= f.size();
         at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn d;
      std::memcpy(&d, f.data() + at, sizeof d);
      if (d.d_tag == DT_NEEDED && str.sh_offset + d.d_un.d_val < f.size())
        out.emplace_back(f.c_str() + str.sh_offset + d.d_un.d_val);
    }
  }
  return out;
}

TEST(SharedLibraryTest, TheGameMapsAtLoadNoneOfTheLibrariesItOpensWhenFirstNeeded) {
  const std::vector<std::string> needed = NeededLibraries(GARVO_BINARY);
  ASSERT_FALSE(needed.empty()) << "cannot read " << GARVO_BINARY;
  bool sdl = false;
  for (const std::string& lib : needed) {
    sdl = sdl || lib.rfind("libSDL2-2.0", 0) == 0;
    for (const char* lazy : {"libcurl", "libssl", "libSDL2_mixer", "libSDL2_image", "libSDL2_ttf"})
      EXPECT_NE(lib.rfind(lazy, 0), 0u) << lib << " is opened when first needed, not at load";
  }
  EXPECT_TRUE(sdl) << "the list was read: SDL itself is in it";
}

}  // namespace
