// Finds and reads resource files. Names are resolved against the resource root and then against
// each search path in the order added (first hit wins); names that would leave the resource
// folders are refused. Also knows the writable data folder. A process-wide singleton.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // The root of the resources; defaults to the build's resource folder.
  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return resourceRoot; }

  // Search paths are relative to the root (or absolute). The root itself is always searched first.
  void addSearchPath(const std::string& path);
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

  // Full path of the first match, or "" when nothing matches or the name is refused.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // Whole file exactly as stored; "" / empty when missing.
  std::string getStringFromFile(const std::string& name) const;
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;
  // Property list with a dict at the top; an empty map (and a log line) when missing or malformed.
  ValueMap getValueMapFromFile(const std::string& name) const;

  // The folder for stored settings and other files the game writes.
  void setDataDir(const std::string& dir);
  const std::string& getDataDir() const { return dataDir; }
  // $XDG_DATA_HOME/halvoreen, else $HOME/.local/share/halvoreen.
  static std::string defaultDataDir();
  // Creates a folder and its parents; true when it exists afterwards.
  static bool createDirectories(const std::string& dir);

  // True when the name is acceptable as a resource name (relative and without "..").
  static bool isSafeName(const std::string& name);

 private:
  FileUtils();
  bool readWholeFile(const std::string& name, std::string& out) const;
  bool isInsideResources(const std::string& absolutePath) const;

  std::string resourceRoot;
  std::vector<std::string> searchPaths;
  std::string dataDir;
};

}  // namespace eng
