#include "foundation/AppPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Jni.h"

namespace {

constexpr const char* kTag = "AppPlatform";

// A Java exception thrown by the activity must not stay pending in the environment, where it
// would break the next JNI call; it is logged and dropped.
bool clearException(JNIEnv* env, const char* method) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  eng::logf(kTag, "%s threw an exception", method);
  return true;
}

// One looked-up static method of the activity; its class reference is released exactly once,
// when the call is over.
class ActivityMethod {
 public:
  ActivityMethod(const char* name, const char* signature) : name(name) {
    found = eng::Jni::getActivityMethodInfo(info, name, signature);
  }
  ~ActivityMethod() {
    if (found && info.classID != nullptr) info.env->DeleteLocalRef(info.classID);
  }
  ActivityMethod(const ActivityMethod&) = delete;
  ActivityMethod& operator=(const ActivityMethod&) = delete;

  bool isFound() const { return found; }
  JNIEnv* env() const { return info.env; }
  jclass type() const { return info.classID; }
  jmethodID method() const { return info.methodID; }
  const char* getName() const { return name; }

 private:
  const char* name;
  eng::JniMethodInfo info;
  bool found = false;
};

// A Java string made from UTF-8 text, released when it goes out of scope.
class JavaString {
 public:
  JavaString(JNIEnv* env, const std::string& text)
      : env(env), value(eng::Jni::newString(env, text)) {}
  ~JavaString() {
    if (value != nullptr) env->DeleteLocalRef(value);
  }
  JavaString(const JavaString&) = delete;
  JavaString& operator=(const JavaString&) = delete;

  jstring get() const { return value; }

 private:
  JNIEnv* env;
  jstring value;
};

}  // namespace

void AppPlatform::InitGoogleAnalytics(int) {
  ActivityMethod m("InitGoogleAnalytics", "()V");
  if (!m.isFound()) return;
  m.env()->CallStaticVoidMethod(m.type(), m.method());
  clearException(m.env(), m.getName());
}

void AppPlatform::SendAppView(std::string view) {
  ActivityMethod m("SendAppView", "(Ljava/lang/String;)V");
  if (!m.isFound()) return;
  JavaString jview(m.env(), view);
  m.env()->CallStaticVoidMethod(m.type(), m.method(), jview.get());
  clearException(m.env(), m.getName());
}

void AppPlatform::SendEvent(std::string category, std::string action, std::string label) {
  ActivityMethod m("SendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  if (!m.isFound()) return;
  JavaString jcategory(m.env(), category);
  JavaString jaction(m.env(), action);
  JavaString jlabel(m.env(), label);
  m.env()->CallStaticVoidMethod(m.type(), m.method(), jcategory.get(), jaction.get(), jlabel.get());
  clearException(m.env(), m.getName());
}

void AppPlatform::Dispatch() {
  ActivityMethod m("Dispatch", "()V");
  if (!m.isFound()) return;
  m.env()->CallStaticVoidMethod(m.type(), m.method());
  clearException(m.env(), m.getName());
}

// Without the Java method (the desktop launcher) the host's own identifier stands in, so that
// a later launch is never taken for the first.
std::string AppPlatform::getUUID() {
  ActivityMethod m("getUUID", "()Ljava/lang/String;");
  if (!m.isFound()) return eng::DeviceId::get();
  auto result = static_cast<jstring>(m.env()->CallStaticObjectMethod(m.type(), m.method()));
  // After an exception the result is not to be used.
  if (clearException(m.env(), m.getName()) || result == nullptr) return "";
  std::string uuid = eng::Jni::toString(m.env(), result);
  m.env()->DeleteLocalRef(result);
  return uuid;
}
