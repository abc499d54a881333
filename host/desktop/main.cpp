// The desktop launcher `halvoreen`: enters the game library's native start exactly as the Java
// host does, but without a Java VM. With no Java method to ask, the device identifier is made
// here once and kept in the data folder, so later launches are never taken for the first.
#include "engine/platform/DeviceId.h"

extern "C" int halvoreen_start(int argc, char** argv);

int main(int argc, char** argv) {
  eng::DeviceId::useDataFolderFile();
  return halvoreen_start(argc, argv);
}
