#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {
class FakeHttpTransport;
class NullAudio;
class Scene;
}  // namespace eng

// The set-up the scene tests share: a folder of the test's own under the temp directory holding
// its stored settings (and, if asked, files that shadow built resources), the built resources on
// the search paths, a headless director at the 640 x 1136 design frame, recorded sound and a fake
// ranking server. A fixture owns one, calls the parts it needs in its SetUp and close() in its
// TearDown; the engine keeps the backends it is handed.
class HeadlessGame {
 public:
  // Makes the empty folder "hv_<prefix>_<suite>_<test>_<pid>", keeps the stored settings in its
  // "data" folder and puts the built resources on the search paths, behind its "files" folder
  // when ownFiles. Forgets every cached picture, so a test's own pictures meet no other test's.
  void useTempFolder(const std::string& prefix, bool ownFiles);
  // Headless, 60 frames a second, design frame 640 x 1136 by fixed height, view point reloaded.
  static void startDirector();
  // Sound goes to a recording null backend, returned (owned by the engine).
  eng::NullAudio* installNullAudio();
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
  // settings, the search paths, and the folder.
  void close();

  const std::filesystem::path& getRoot() const { return root; }

 private:
  std::filesystem::path root;
  bool folderInUse = false;
  std::string previousDataDir;
  std::vector<std::string> previousSearchPaths;
  eng::FakeHttpTransport* transport = nullptr;
  std::string previousServer;
};
