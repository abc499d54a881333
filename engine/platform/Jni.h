// The bridge to the Java side: keeps the Java VM, gives each thread its JNI environment,
// looks up static methods of the activity class and converts strings. Without a VM (the desktop
// launcher) every lookup is simply "not found". Also holds the library's JNI entry points.
#pragma once

#include <jni.h>

#include <string>

namespace eng {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference; the caller deletes it
  jmethodID methodID = nullptr;
};

class Jni {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment, attaching the thread when needed; null without a VM.
  static JNIEnv* getEnv();

  // The activity class path, a build setting ("org/halvoreen/app/HalvoreenActivity").
  static const char* getActivityClassName();
  // Looks up a static method. A missing VM, class or method gives false ("not found") with the
  // pending Java exception cleared; it is not an error.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                  const char* methodName, const char* signature);
  static bool getActivityMethodInfo(JniMethodInfo& info, const char* methodName,
                                    const char* signature);

  // UTF-8 text to a new local Java string (invalid bytes become U+FFFD); null without env.
  static jstring newString(JNIEnv* env, const std::string& text);
  // A Java string to UTF-8 text; "" for null.
  static std::string toString(JNIEnv* env, jstring text);

  // Remembers the activity class (a global reference) as seen by the loader of the library, so
  // that lookups from any thread find it.
  static void rememberActivityClass(JNIEnv* env);
  static void forgetActivityClass(JNIEnv* env);
};

}  // namespace eng
