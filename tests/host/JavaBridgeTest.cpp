// Starts a real Java VM on the activity stand-in and reaches it through the engine's JNI helper.
#include <gtest/gtest.h>
#include <jni.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Jni.h"
#include "support/TempDir.h"

namespace {

// Gives "" for a file that cannot be opened, which is what the log test needs when nothing has
// been logged yet.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// One VM per process: a VM cannot be created twice in a process, so the first run of the suite
// starts it, with its data folder, and a repeated run finds the same VM again.
class JavaBridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
    return;  // the VM's own signal handling and allocations confuse the sanitizers
#endif
    // Initialised once per process, and a failed start is remembered as null too, so a repeated
    // run does not try again.
    static JavaVM* const vm = startVm();
    // Set on every run of the suite, because the teardown clears it.
    eng::Jni::setJavaVM(vm);
  }
  static void TearDownTestSuite() {
    eng::Jni::setJavaVM(nullptr);  // the VM itself lives until the process ends
  }
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no Java VM under the address sanitizer";
#endif
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a VM.
    ASSERT_NE(eng::Jni::getJavaVM(), nullptr) << "the Java VM did not start";
  }

  // The VM's data folder, removed when the process ends.
  static hvtest::TempDir& dataDir() {
    // First made from startVm, so the VM and the tests share one folder.
    static hvtest::TempDir dir;
    return dir;
  }

 private:
  static JavaVM* startVm() {
    // The options below point into these two strings, so both must live until JNI_CreateJavaVM
    // returns.
    std::string classPath = std::string("-Djava.class.path=") + HV_HOST_JAR;
    std::string dataOption = "-Dhalvoreen.dataDir=" + dataDir().path();
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {dataOption.data(), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    // Must match the length of the options array.
    args.nOptions = 3;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches the calling thread, so env need not be kept: the tests ask the
    // helper for it.
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return vm;
  }
};

TEST_F(JavaBridgeTest, CallsTheAnalyticsMethodsOfTheActivity) {
  // The log keeps the calls of earlier runs in this process; these calls append their lines.
  const std::string before = readFile(dataDir().file("analytics.log"));
  eng::JniMethodInfo info;
  ASSERT_TRUE(eng::Jni::getActivityMethodInfo(info, "InitGoogleAnalytics", "()V"));
  info.env->CallStaticVoidMethod(info.classID, info.methodID);
  // The test runs in native code that never returns to Java, so local references are not freed for
  // it and each one is deleted by hand.
  info.env->DeleteLocalRef(info.classID);

  ASSERT_TRUE(eng::Jni::getActivityMethodInfo(
      info, "SendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"));
  jstring a = eng::Jni::newString(info.env, "stage0");
  jstring b = eng::Jni::newString(info.env, "ゆき");
  // Outside the basic plane: 4 bytes in UTF-8 but two units in Java, so the log shows whether the
  // pair was joined again.
  jstring c = eng::Jni::newString(info.env, "🎮");
  info.env->CallStaticVoidMethod(info.classID, info.methodID, a, b, c);
  for (jobject ref : {static_cast<jobject>(a), static_cast<jobject>(b), static_cast<jobject>(c),
                      static_cast<jobject>(info.classID)}) {
    info.env->DeleteLocalRef(ref);
  }
  // These two are looked up but not called, so they add nothing to the log.
  for (const char* name : {"SendAppView", "Dispatch"}) {
    EXPECT_TRUE(eng::Jni::getActivityMethodInfo(info, name,
                                                name[0] == 'S' ? "(Ljava/lang/String;)V" : "()V"))
        << name;
    info.env->DeleteLocalRef(info.classID);
  }
  std::string log = readFile(dataDir().file("analytics.log"));
  EXPECT_EQ(log, before + "InitGoogleAnalytics\nSendEvent\tstage0\tゆき\t🎮\n");
}

TEST_F(JavaBridgeTest, DeviceIdentifierComesBackNonEmptyAndStable) {
  std::string first, second;
  for (std::string* out : {&first, &second}) {
    eng::JniMethodInfo info;
    ASSERT_TRUE(eng::Jni::getActivityMethodInfo(info, "getUUID", "()Ljava/lang/String;"));
    // The cast holds because the signature above promises a String.
    auto id = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    info.env->DeleteLocalRef(info.classID);
    *out = eng::Jni::toString(info.env, id);
    info.env->DeleteLocalRef(id);
  }
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(readFile(dataDir().file("java-device-id")), first + "\n");
}

TEST_F(JavaBridgeTest, MissingClassOrMethodIsNotFoundWithoutPendingException) {
  // In turn: an unknown method, a known one with the wrong return type, an unknown class, and text
  // that cannot name a class.
  struct Case {
    const char* className;
    const char* method;
    const char* signature;
  };
  const Case cases[] = {
      {eng::Jni::getActivityClassName(), "NoSuchMethod", "()V"},
      {eng::Jni::getActivityClassName(), "getUUID", "()V"},  // wrong signature
      {"org/halvoreen/app/NoSuchActivity", "getUUID", "()Ljava/lang/String;"},
      {"not a class name", "x", "()V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
    eng::JniMethodInfo info;
    EXPECT_FALSE(eng::Jni::getStaticMethodInfo(info, c.className, c.method, c.signature));
    EXPECT_EQ(info.classID, nullptr);
    JNIEnv* env = eng::Jni::getEnv();
    ASSERT_NE(env, nullptr);
    // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared, so the helper has to clear it.
    EXPECT_FALSE(env->ExceptionCheck());
  }
}

TEST_F(JavaBridgeTest, StringsCrossAsUtf8BothWays) {
  JNIEnv* env = eng::Jni::getEnv();
  ASSERT_NE(env, nullptr);
  struct Case {
    std::string in;
    std::string out;
    // Counted in UTF-16 units, not bytes or characters: "emoji 🎮 pair" is 6 + 2 + 5 = 13. Each
    // invalid byte turns into one U+FFFD, so the two bytes of the cut sequence give 4 + 2 = 6.
    jsize javaLength;
  };
  const Case cases[] = {
      {"", "", 0},
      {"plain ascii", "plain ascii", 11},
      {"スコア更新:%s", "スコア更新:%s", 8},
      {"emoji 🎮 pair", "emoji 🎮 pair", 13},  // one surrogate pair in Java
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10), 10},
      {"bad \xff byte", "bad \xEF\xBF\xBD byte", 10},
      {"cut \xE3\x81", "cut \xEF\xBF\xBD\xEF\xBF\xBD", 6},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    jstring text = eng::Jni::newString(env, c.in);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(env->GetStringLength(text), c.javaLength);
    EXPECT_EQ(eng::Jni::toString(env, text), c.out);
    env->DeleteLocalRef(text);
  }
  // A null Java string reads as empty text.
  EXPECT_EQ(eng::Jni::toString(env, nullptr), "");
}

TEST_F(JavaBridgeTest, WorkerThreadsAreAttachedOnDemand) {
  bool found = false;
  // A new thread is unknown to the VM, so the lookup succeeds only if the helper attaches it
  // first.
  std::thread worker([&] {
    eng::JniMethodInfo info;
    found = eng::Jni::getActivityMethodInfo(info, "Dispatch", "()V");
    if (found) info.env->DeleteLocalRef(info.classID);
    // A thread attached to the VM has to detach before it ends; the local reference is deleted
    // before that.
    eng::Jni::getJavaVM()->DetachCurrentThread();
  });
  // Joining first makes the worker's write to found visible here.
  worker.join();
  EXPECT_TRUE(found);
}

}  // namespace
