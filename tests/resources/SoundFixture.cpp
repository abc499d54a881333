/*
 * Plays sounds through the engine into a disk recording and cuts out exact stretches of samples
 * for the tests to measure. SetUp points the shared file lookup at the built resources and
 * TearDown puts the old settings back, so recordings belong between the two. Track lengths come
 * from the generator, run as a Python process, and results stay in static maps across tests.
 */
#include "resources/SoundFixture.h"

#include <cstdio>
#include <fstream>

#include "resources/ResourceFiles.h"
#include "support/DiskRecording.h"
#include "support/TempDir.h"

namespace hvtest {

namespace {

std::vector<std::string> filesOf(std::initializer_list<const char*> folders) {
  std::vector<std::string> names;
  for (const ManifestEntry& e : readManifest()) {
    for (const char* folder : folders) {
      if (e.folder == folder) names.push_back(e.name);
    }
  }
  return names;
}

// Records the sound alone from a silent start, `frames` past its first sample.
std::vector<int16_t> recordAlone(const std::string& file, bool music, long frames) {
  DiskRecording recording;
  eng::SdlAudio* audio = recording.audio();
  if (!audio) return {};
  if (music) {
    audio->playBackgroundMusic(file, true);
    if (!recording.waitForMusic()) return {};
  } else {
    audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
  }
  // The sound is decoded by now and starts within a few mixes.
  recording.waitUntil(recording.framesMixed() +
                      static_cast<uint64_t>(frames + 8 * eng::SdlAudio::kBufferFrames));
  std::vector<int16_t> s = recording.finish();
  // Cuts the leading silence so that index 0 is the first nonzero sample. The 8 extra buffers
  // waited for above make room for it.
  long start = 0;
  while (start < static_cast<long>(s.size()) && s[static_cast<size_t>(start)] == 0) ++start;
  // Too short a recording gives an empty result, never a partial one; callers test for empty.
  if (start + frames > static_cast<long>(s.size())) return {};
  return std::vector<int16_t>(s.begin() + start, s.begin() + start + frames);
}

// One directory, set up on first use, holds both the script and the raw sample files.
TempDir& scratch() {
  static TempDir dir("hvsound-files");
  return dir;
}

}  // namespace

void SoundFixture::SetUp() {
  // The file lookup is a single shared instance, so its settings would otherwise carry over into
  // later tests.
  savedRoot = files->getResourceRoot();
  savedPaths = files->getSearchPaths();
  files->setResourceRoot(resourceRoot().string());
  files->setSearchPaths({"bgm", "music", "sound"});
}

void SoundFixture::TearDown() {
  files->setResourceRoot(savedRoot);
  files->setSearchPaths(savedPaths);
}

std::vector<std::string> SoundFixture::tracks() {
  return filesOf({"bgm", "music"});
}

std::vector<std::string> SoundFixture::effects() {
  return filesOf({"sound"});
}

std::vector<std::string> SoundFixture::stageTracks() {
  std::vector<std::string> names = filesOf({"music"});
  names.push_back("m730_boss.mp3");
  return names;
}

const std::vector<int16_t>& SoundFixture::trackLoop(const std::string& file) {
  static std::map<std::string, std::vector<int16_t>> loops;
  auto found = loops.find(file);
  // A failed recording is kept as an empty entry too and is not tried again. Returned references
  // stay valid as the map grows, since std::map does not move its elements.
  if (found != loops.end()) return found->second;
  // Drops the four characters of the extension: "m730_boss.mp3" becomes "m730_boss".
  const std::string name = file.substr(0, file.size() - 4);
  const long frames = static_cast<long>(generatorNumber("audio.loop_samples('" + name + "')"));
  return loops[file] = frames > 0 ? recordAlone(file, true, frames) : std::vector<int16_t>{};
}

const std::vector<int16_t>& SoundFixture::effectAlone(const std::string& file) {
  static std::map<std::string, std::vector<int16_t>> sounds;
  auto found = sounds.find(file);
  if (found != sounds.end()) return found->second;
  // Every effect is over within a second.
  return sounds[file] = recordAlone(file, false, kRate);
}

std::string SoundFixture::askGenerator(const std::string& code) {
  const std::string script = scratch().file("ask.py");
  {
    // The inner scope closes the stream, so the script is fully written before Python opens it.
    std::ofstream out(script);
    out << "import sys\nsys.path.insert(0, '" << HV_SOURCE_DIR << "/resources/gen')\n"
        << "import numpy as np\nimport audio\n"
        << code << "\n";
  }
  std::string printed;
  // The pipe carries standard output only; a Python traceback goes to standard error and is not in
  // the returned text.
  FILE* pipe = popen((std::string(HV_PYTHON3) + " " + script).c_str(), "r");
  if (!pipe) return printed;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) printed.append(buffer, got);
  pclose(pipe);
  return printed;
}

double SoundFixture::generatorNumber(const std::string& expression) {
  const std::string printed = askGenerator("print(" + expression + ")");
  try {
    // Reads the leading number and ignores the newline after it. Empty or non-numeric output
    // throws, which fails the test without stopping it and returns 0; trackLoop then skips the
    // recording.
    return std::stod(printed);
  } catch (...) {
    ADD_FAILURE() << "the generator gave no number for " << expression << ": " << printed;
    return 0;
  }
}

std::string SoundFixture::writeRaw(const std::string& name, const std::vector<int16_t>& samples) {
  const std::string path = scratch().file(name);
  std::ofstream out(path, std::ios::binary);
  // Bare samples without a header, two bytes each in the machine's own byte order. The stream
  // closes on return, so the file is complete when the caller gets its path.
  out.write(reinterpret_cast<const char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
  return path;
}

}  // namespace hvtest
