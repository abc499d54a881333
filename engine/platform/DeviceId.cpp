/*
 * Supplies the device identifier through a replaceable provider and can keep a random one in a
 * file. get() asks the current provider on each call and stores nothing itself. loadOrCreate()
 * returns the first line of the file if it is well formed; otherwise it makes a new identifier and
 * returns it only once it has been written and renamed into place.
 */
#include "engine/platform/DeviceId.h"

#include <sys/random.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/files/FileUtils.h"
#include "engine/core/Log.h"

// Referenced by the game library's link so that this file is always part of it, for hosts that
// only link the shared library.
extern "C" const int hv_device_id_linked = 1;

namespace eng {

namespace {

constexpr const char* kTag = "DeviceId";

DeviceId::Provider& currentProvider() {
  static DeviceId::Provider provider;
  return provider;
}

// Accepts 8 to 128 ASCII letters, digits and hyphens, which covers the 36 characters of
// makeRandom() and rejects an empty or garbled line.
bool looksLikeId(const std::string& text) {
  if (text.size() < 8 || text.size() > 128) return false;
  for (char c : text) {
    bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void DeviceId::setProvider(Provider provider) {
  currentProvider() = std::move(provider);
}

std::string DeviceId::get() {
  const Provider& provider = currentProvider();
  return provider ? provider() : "";
}

std::string DeviceId::makeRandom() {
  unsigned char bytes[16] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::ifstream urandom("/dev/urandom", std::ios::binary);
    urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  }
  // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and 0xFF
  // becomes 0xBF in byte 8.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
  // 32 hexadecimal digits, 4 hyphens and the closing zero make 37.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

std::string DeviceId::loadOrCreate(const std::string& path) {
  {
    std::ifstream in(path);
    std::string kept;
    if (in && std::getline(in, kept)) {
      // A file saved with Windows line ends leaves a carriage return that would fail the check
      // below.
      if (!kept.empty() && kept.back() == '\r') kept.pop_back();
      if (looksLikeId(kept)) return kept;
      logf(kTag, "damaged device id in %s; making a new one", path.c_str());
    }
  }
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) FileUtils::createDirectories(path.substr(0, slash));
  std::string id = makeRandom();
  // Written beside and renamed, so a crash never leaves half an identifier.
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << id << "\n";
    // Flushed before the test so that a write error, such as a full disk, shows in the stream
    // state and the old file is not replaced.
    out.flush();
    if (!out) {
      logf(kTag, "cannot keep the device id in %s", path.c_str());
      std::remove(temporary.c_str());
      return "";
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    logf(kTag, "cannot keep the device id in %s", path.c_str());
    std::remove(temporary.c_str());
    return "";
  }
  return id;
}

void DeviceId::useDataFolderFile() {
  // The path is built inside the lambda, so each get() follows the data folder in force at that
  // time.
  setProvider([] { return loadOrCreate(FileUtils::getInstance()->getDataDir() + "/device-id"); });
}

}  // namespace eng
