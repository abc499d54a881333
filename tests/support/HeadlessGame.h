#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TempSaveData.h"

namespace eng {
class FakeHttpTransport;
class NullAudio;
class Scene;
}  // namespace eng

// The set-up the scene tests share: stored settings that start empty, a folder of the test's own
// under the temp directory (holding, if asked, files that shadow built resources), the built
// resources on the search paths, a headless director at the 640 x 1136 design frame, recorded sound
// and a fake ranking server. A fixture owns one, calls the parts it needs in its SetUp and close()
// in its TearDown; the engine keeps the backends it is handed.
class HeadlessGame {
 public:
  // Makes the empty folder "hv_<prefix>-XXXXXX" (the root), starts the stored settings empty and
  // puts the built resources on the search paths, behind the root's "files" folder when ownFiles.
  // Forgets every cached picture, so a test's own pictures meet no other test's.
  void useTempFolder(const std::string& prefix, bool ownFiles);
  // Headless, 60 frames a second, design frame 640 x 1136 by fixed height, view point reloaded;
  // the scene registry filled as the native start fills it.
  static void startDirector();
  // Sound goes to a recording null backend, returned (owned by the engine).
  static eng::NullAudio* installNullAudio();
  // The ranking client's requests go to a fake transport (owned by the engine) at a made-up server
  // address. False when the client refused the address.
  bool useFakeServer();
  eng::FakeHttpTransport* getTransport() const { return transport; }

  // Starts a scene, replacing the running one (which takes a frame).
  static void runScene(eng::Scene* scene);
  // Replaces a running scene by an empty one and lets the replacement happen.
  static void clearScene();
  static void stepFrames(int count);
  static void stepSeconds(float seconds);
  // The back key pressed and let go.
  static void pressBack();

  // Undoes what was set up: the ranking client's callbacks, server and transport, the stored
  // settings, the search paths, and the folders.
  void close();

  const std::filesystem::path& getRoot() const { return root; }

 private:
  std::optional<hvtest::TempDir> folder;
  std::optional<TempSaveData> save;
  std::filesystem::path root;
  std::vector<std::string> previousSearchPaths;
  eng::FakeHttpTransport* transport = nullptr;
  std::string previousServer;
};
