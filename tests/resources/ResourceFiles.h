// Shared helpers of the resource tests: where the built resources lie, the
// manifest that lists them, and small readers for text files and PNG sizes.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvtest {

struct ManifestEntry {
  std::string folder;
  std::string name;
  std::string user;
};

std::filesystem::path resourceRoot();
std::vector<ManifestEntry> readManifest();
// Path of a built file found by name in any of the manifest's folders.
std::optional<std::filesystem::path> findResource(const std::string& name);
std::string readText(const std::filesystem::path& path);
std::vector<std::string> splitLines(const std::string& text);
std::vector<std::string> splitFields(const std::string& line, char delimiter);

struct PixelSize {
  int width = 0;
  int height = 0;
};
std::optional<PixelSize> pngSize(const std::filesystem::path& path);

}  // namespace hvtest
