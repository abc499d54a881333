// Where the device identifier comes from when the Java side offers none (the desktop launcher):
// a provider function set by the host. The data-folder provider keeps a random identifier in a
// file so that every launch on this machine sees the same one.
#pragma once

#include <functional>
#include <string>

namespace eng {

class DeviceId {
 public:
  using Provider = std::function<std::string()>;

  static void setProvider(Provider provider);
  // The provider's identifier, or "" without a provider.
  static std::string get();

  // Reads the identifier kept in the file, or makes a new random one and keeps it there.
  // "" when it cannot be kept (an identifier that changes every launch would be worse).
  static std::string loadOrCreate(const std::string& path);
  // Uses "device-id" in the data folder of the moment as the provider.
  static void useDataFolderFile();
  // A new random identifier in the 8-4-4-4-12 hexadecimal form.
  static std::string makeRandom();
};

}  // namespace eng
