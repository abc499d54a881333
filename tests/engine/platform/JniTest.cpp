/*
 * Checks the Java lookups in a process without a Java VM, where they come back empty instead of
 * failing hard, and the device identifier, which is either kept in a file or supplied by a
 * provider function.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Jni.h"

namespace {

TEST(Jni, WithoutJavaVmEveryLookupIsNotFound) {
  ASSERT_EQ(eng::Jni::getJavaVM(), nullptr);
  EXPECT_EQ(eng::Jni::getEnv(), nullptr);
  eng::JniMethodInfo info;
  for (const char* method : {"InitGoogleAnalytics", "getUUID"}) {
    EXPECT_FALSE(eng::Jni::getActivityMethodInfo(info, method, "()V"));
    EXPECT_EQ(info.env, nullptr);
  }
  EXPECT_STREQ(eng::Jni::getActivityClassName(), "org/halvoreen/app/HalvoreenActivity");
  EXPECT_EQ(eng::Jni::newString(nullptr, "x"), nullptr);
  EXPECT_EQ(eng::Jni::toString(nullptr, nullptr), "");
}

TEST(DeviceId, DataFolderFileKeepsOneIdentifier) {
  hvtest::TempDir dir;
  std::string path = dir.file("nested/device-id");
  std::string first = eng::DeviceId::loadOrCreate(path);
  EXPECT_EQ(first.size(), 36u);
  // In the 8-4-4-4-12 text form of a UUID, index 14 (8 + 1 + 4 + 1) holds the version, and 4 means
  // random.
  EXPECT_EQ(first[14], '4');
  EXPECT_EQ(eng::DeviceId::loadOrCreate(path), first);
  EXPECT_NE(eng::DeviceId::makeRandom(), first);

  dir.write("nested/device-id", "\x01garbage\xff\n");
  std::string replaced = eng::DeviceId::loadOrCreate(path);
  EXPECT_EQ(replaced.size(), 36u);
  EXPECT_NE(replaced, first);

  dir.write("blocker", "a file, not a folder");
  // A regular file stands where the folder should be, so nothing can be stored and the result is
  // empty.
  EXPECT_EQ(eng::DeviceId::loadOrCreate(dir.file("blocker/device-id")), "");
}

TEST(DeviceId, ProviderIsOptional) {
  eng::DeviceId::setProvider(nullptr);
  EXPECT_EQ(eng::DeviceId::get(), "");
  eng::DeviceId::setProvider([] { return std::string("fixed-identifier"); });
  EXPECT_EQ(eng::DeviceId::get(), "fixed-identifier");
  // The provider is shared state, so it is cleared for later tests.
  eng::DeviceId::setProvider(nullptr);
}

}  // namespace
