// Every file the manifest lists must be built, non-empty, in its folder.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/GameApplication.h"
#include "resources/ResourceFiles.h"

using namespace hvtest;

TEST(Manifest, EveryListedFileIsBuilt) {
  std::vector<ManifestEntry> entries = readManifest();
  ASSERT_GT(entries.size(), 300u) << "manifest not found or truncated";
  std::set<std::string> seen;
  for (const ManifestEntry& e : entries) {
    EXPECT_TRUE(seen.insert(e.name).second) << "listed twice: " << e.name;
    EXPECT_FALSE(e.user.empty()) << e.name << " names no user";
    std::filesystem::path p = resourceRoot() / e.folder / e.name;
    ASSERT_TRUE(std::filesystem::exists(p)) << "missing resource " << p;
    EXPECT_GT(std::filesystem::file_size(p), 0u) << "empty resource " << p;
  }
}

// The folders are the ones the launch puts on the search paths, so a file outside them could
// never be found by name.
TEST(Manifest, FilesLieInTheSearchFolders) {
  const std::vector<std::string>& searched = GameApplication::resourceFolders();
  const std::set<std::string> folders(searched.begin(), searched.end());
  for (const ManifestEntry& e : readManifest())
    EXPECT_TRUE(folders.count(e.folder)) << e.folder << "/" << e.name;
  for (const std::string& f : folders)
    EXPECT_TRUE(std::filesystem::is_directory(resourceRoot() / f))
        << "search folder not built: " << f;
}
