/*
 * Works out from the ELF headers how far the file must reach and compares that with its size on
 * disk; the contents between are not examined.
 */
#include "host/live/WholeLibrary.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "host/core/base/HostError.h"

namespace fxhost {

void RequireWholeLibrary(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return;  // the loader says why
  std::ifstream file(path, std::ios::binary);
  Elf64_Ehdr header{};
  // A file too short for the header, without the ELF magic or not 64-bit passes without complaint.
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return;
  // Widened before multiplying, as two 16-bit fields can overflow an int. With e_shoff 10000 and
  // 30 headers of 64 bytes, the end is 11920.
  std::uintmax_t end = header.e_shoff + std::uintmax_t{header.e_shnum} * header.e_shentsize;
  if (header.e_phentsize == sizeof(Elf64_Phdr)) {
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    file.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!file.read(reinterpret_cast<char*>(segments.data()),
                   static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr))))
      throw HostError(path + " ends within its program headers: still being written?");
    // p_filesz rather than p_memsz, because a segment's zero-filled tail takes up no bytes in the
    // file.
    for (const Elf64_Phdr& segment : segments) end = std::max<std::uintmax_t>(end, segment.p_offset + segment.p_filesz);
  }
  if (size < end)
    throw HostError(path + " holds " + std::to_string(size) + " of its " + std::to_string(end) +
                    " bytes: still being written?");
}

}  // namespace fxhost
