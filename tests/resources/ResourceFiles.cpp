/*
 * Turns files on disk into plain values for the resource tests: whole-file text goes through the
 * splitters, and the manifest rows they yield lead to built files. The manifest comes from the
 * source tree, the built files from the resource directory, both fixed at compile time. Nothing is
 * cached, so each lookup reads the manifest again.
 */
#include "resources/ResourceFiles.h"

#include <fstream>
#include <sstream>

namespace hvtest {

std::filesystem::path resourceRoot() {
  return HV_RESOURCE_DIR;
}

std::vector<ManifestEntry> readManifest() {
  std::vector<ManifestEntry> out;
  for (const std::string& line :
       splitLines(readText(std::filesystem::path(HV_SOURCE_DIR) / "resources/manifest.tsv"))) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = splitFields(line, '\t');
    // An empty last field still counts, so "a\tb\t" is kept; rows with more or fewer fields are
    // dropped silently.
    if (f.size() == 3) out.push_back({f[0], f[1], f[2]});
  }
  return out;
}

std::optional<std::filesystem::path> findResource(const std::string& name) {
  for (const ManifestEntry& e : readManifest()) {
    if (e.name == name) {
      std::filesystem::path p = resourceRoot() / e.folder / e.name;
      // A listed file that is absent does not end the search, as a later row may hold the same
      // name in another folder.
      if (std::filesystem::exists(p)) return p;
    }
  }
  return std::nullopt;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Text with or without a final newline gives the same lines: "a\nb\n" and "a\nb" both give two.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<std::string> splitFields(const std::string& line, char delimiter) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == delimiter) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Pushed even when empty, so n delimiters give n + 1 fields.
  out.push_back(cur);
  return out;
}

std::optional<PixelSize> pngSize(const std::filesystem::path& path) {
  std::string head = readText(path).substr(0, 24);
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return std::nullopt;
  // Big-endian, as PNG stores it: bytes 0, 0, 2, 128 give 640. The unsigned casts keep bytes above
  // 127 from turning negative.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  return PixelSize{static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

}  // namespace hvtest
