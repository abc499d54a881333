/*
 * Maps resource names to regular files below the resource root or a search path and reads them
 * whole as text, bytes or a property list. The reading methods all go through readWholeFile, which
 * takes its path from fullPathForFilename, so the checks on names sit in one place. An empty path
 * stands for both a refused name and a missing file. Nothing is cached: a change to the root or
 * the search paths counts from the next lookup.
 */
#include "engine/files/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/files/PlistReader.h"

namespace eng {

namespace {

constexpr const char* kTag = "FileUtils";

// Splits at both kinds of slash and keeps empty parts: "a//b" gives "a", "" and "b", and an empty
// path gives one empty part.
std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// Compares whole components, so "a/../b" matches while "a..b" does not.
bool hasParentComponent(const std::string& path) {
  for (const std::string& part : splitComponents(path)) {
    if (part == "..") return true;
  }
  return false;
}

// An empty side returns the other unchanged, so an empty folder does not turn a relative name into
// an absolute one.
std::string joinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

// stat follows symbolic links, so a link to a regular file counts; a folder does not.
bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Removes every slash at the end but keeps a lone "/": "/res//" becomes "/res".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() : resourceRoot(HV_RESOURCE_DIR), dataDir(defaultDataDir()) {}

void FileUtils::setResourceRoot(const std::string& dir) {
  resourceRoot = withoutTrailingSlash(dir);
}

void FileUtils::addSearchPath(const std::string& path) {
  if (hasParentComponent(path)) {
    logf(kTag, "refused search path: %s", path.c_str());
    return;
  }
  searchPaths.push_back(path);
}

// Goes through addSearchPath so that each path meets the same check; refused ones are left out and
// the rest keep their order.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths.clear();
  for (const std::string& path : paths) addSearchPath(path);
}

bool FileUtils::isSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  // c_str() would end at an embedded NUL, so the file opened would differ from the name checked
  // here.
  if (name.find('\0') != std::string::npos) return false;
  return !hasParentComponent(name);
}

bool FileUtils::isInsideResources(const std::string& absolutePath) const {
  if (hasParentComponent(absolutePath)) return false;
  auto under = [&](const std::string& folder) {
    // The slash at the end makes the match stop at a component boundary: with root "/res",
    // "/res/a.png" is inside and "/resource/a.png" is not.
    std::string prefix = withoutTrailingSlash(folder) + "/";
    return !folder.empty() && folder.front() == '/' &&
           absolutePath.compare(0, prefix.size(), prefix) == 0;
  };
  if (under(resourceRoot)) return true;
  for (const std::string& path : searchPaths) {
    if (under(path)) return true;
  }
  return false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (!name.empty() && name.front() == '/') {
    // A full path handed back in is fine as long as it stays inside the resource folders.
    if (isInsideResources(name)) return isRegularFile(name) ? name : "";
    logf(kTag, "refused resource name: %s", name.c_str());
    return "";
  }
  if (!isSafeName(name)) {
    logf(kTag, "refused resource name: %s", name.c_str());
    return "";
  }
  std::string candidate = joinPath(resourceRoot, name);
  if (isRegularFile(candidate)) return candidate;
  for (const std::string& path : searchPaths) {
    // A relative search path hangs below the root: root "/res", path "hd" and name "a.png" give
    // "/res/hd/a.png".
    std::string folder = !path.empty() && path.front() == '/' ? path : joinPath(resourceRoot, path);
    candidate = joinPath(folder, name);
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

bool FileUtils::readWholeFile(const std::string& name, std::string& out) const {
  out.clear();
  std::string path = fullPathForFilename(name);
  if (path.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    logf(kTag, "cannot open %s: errno %d", path.c_str(), errno);
    return false;
  }
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, count);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before fclose.
  bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) {
    logf(kTag, "read error in %s", path.c_str());
    // Drops the part already read, so a failed read never hands out half a file.
    out.clear();
  }
  return ok;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string content;
  readWholeFile(name, content);
  return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  std::string content;
  readWholeFile(name, content);
  return std::vector<uint8_t>(content.begin(), content.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
  ValueMap result;
  std::string content;
  if (!readWholeFile(name, content)) {
    logf(kTag, "property list not found: %s", name.c_str());
    return result;
  }
  std::string error;
  if (!PlistReader::parseDictionary(content, result, error)) {
    logf(kTag, "malformed property list %s: %s", name.c_str(), error.c_str());
    result.clear();
  }
  return result;
}

void FileUtils::setDataDir(const std::string& dir) {
  dataDir = withoutTrailingSlash(dir);
}

std::string FileUtils::defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over. With no usable variable at all the result is a folder
  // relative to the working directory.
  if (xdg && xdg[0] == '/') return joinPath(xdg, "halvoreen");
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return joinPath(home, ".local/share/halvoreen");
  return "halvoreen-data";
}

bool FileUtils::createDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::string partial;
  for (size_t i = 0; i <= dir.size(); ++i) {
    // Stops at each slash and once more at the end: "/a/b" creates "/a" at i = 2 and "/a/b" at i =
    // 4. The i > 0 test skips the root slash.
    if (i == dir.size() || (dir[i] == '/' && i > 0)) {
      partial = dir.substr(0, i);
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
        logf(kTag, "cannot create folder %s: errno %d", partial.c_str(), errno);
        return false;
      }
    }
  }
  // EEXIST is also reported when a plain file has the name, so the final check asks for a folder.
  struct stat info;
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace eng
