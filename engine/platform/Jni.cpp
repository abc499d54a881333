/*
 * Connects native code with the Java VM in both directions. JNI_OnLoad stores the VM first,
 * because getEnv() depends on it, then caches the activity class and registers nativeStart,
 * through which Java runs the game. Calls towards Java go through getStaticMethodInfo(), which
 * prefers the cached class to a lookup by name. Strings are converted between UTF-8 and UTF-16
 * here, and pending Java exceptions are cleared before further JNI calls are made.
 */
#include "engine/platform/Jni.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

// The game's native start, exported by the game library. Weak so that the engine also links
// into programs without the game (the engine's own tests).
extern "C" int halvoreen_start(int argc, char** argv) __attribute__((weak));

namespace eng {

namespace {

constexpr const char* kTag = "Jni";

JavaVM* javaVM = nullptr;
jclass activityClass = nullptr;  // global reference

// Most JNI functions must not be called while an exception is pending, so this follows calls that
// may throw; true means one was pending and the result is unusable.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

void appendUtf16(std::u16string& out, char32_t code) {
  // Codes above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, whose high bits 0x3D give
  // 0xD83D and low bits 0x200 give 0xDE00.
  if (code >= 0x10000) {
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  } else {
    out += static_cast<char16_t>(code);
  }
}

std::u16string utf8ToUtf16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    size_t len = Utf8::sequenceAt(text, i, &code);
    // Length 0 marks an invalid sequence; skipping a single byte keeps the loop moving and lets
    // decoding resume at the next one.
    if (len == 0) {
      out += u'\uFFFD';
      ++i;
    } else {
      appendUtf16(out, code);
      i += len;
    }
  }
  return out;
}

std::string utf16ToUtf8(const jchar* units, jsize length) {
  std::string out;
  for (jsize i = 0; i < length; ++i) {
    char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      char32_t low = units[++i];
      // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      Utf8::append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      Utf8::append(out, 0xFFFD);  // a lone surrogate
    } else {
      Utf8::append(out, unit);
    }
  }
  return out;
}

// Java: private static native int nativeStart(String[] args). Runs the game on the calling thread.
jint JNICALL nativeStart(JNIEnv* env, jclass, jobjectArray args) {
  std::vector<std::string> words{"halvoreen"};
  jsize count = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto word = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    words.push_back(Jni::toString(env, word));
    // Released on each pass, so a long argument array does not fill the local reference table.
    if (word) env->DeleteLocalRef(word);
  }
  std::vector<char*> argv;
  // These pointers refer into words, which must not change from here on. The null added below is
  // not counted: two Java arguments give a count of 3 with the program name.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // A weak symbol that nothing defines has a null address.
  if (!halvoreen_start) {
    logf(kTag, "this library has no game start function");
    return 1;
  }
  return halvoreen_start(static_cast<int>(words.size()), argv.data());
}

}  // namespace

void Jni::setJavaVM(JavaVM* vm) {
  javaVM = vm;
}

JavaVM* Jni::getJavaVM() {
  return javaVM;
}

JNIEnv* Jni::getEnv() {
  if (!javaVM) return nullptr;
  JNIEnv* env = nullptr;
  jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_EDETACHED) {
    if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      logf(kTag, "cannot attach the thread to the Java VM");
      return nullptr;
    }
  } else if (state != JNI_OK) {
    return nullptr;
  }
  return env;
}

const char* Jni::getActivityClassName() {
  return HV_ACTIVITY_CLASS;
}

bool Jni::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
  // Reset first, so a failed lookup leaves null fields rather than those of an earlier one.
  info = JniMethodInfo();
  JNIEnv* env = getEnv();
  if (!env || !className || !methodName || !signature) return false;
  jclass found = nullptr;
  if (activityClass && std::string(className) == getActivityClassName()) {
    // A fresh local reference lets the caller delete classID in the same way for both branches,
    // without touching the cached global one.
    found = static_cast<jclass>(env->NewLocalRef(activityClass));
  } else {
    found = env->FindClass(className);
  }
  if (clearException(env) || !found) {
    if (found) env->DeleteLocalRef(found);
    return false;
  }
  jmethodID method = env->GetStaticMethodID(found, methodName, signature);
  if (clearException(env) || !method) {
    env->DeleteLocalRef(found);
    return false;
  }
  info.env = env;
  info.classID = found;
  info.methodID = method;
  return true;
}

bool Jni::getActivityMethodInfo(JniMethodInfo& info, const char* methodName,
                                const char* signature) {
  return getStaticMethodInfo(info, getActivityClassName(), methodName, signature);
}

jstring Jni::newString(JNIEnv* env, const std::string& text) {
  if (!env) return nullptr;
  // Goes through UTF-16 because JNI's own UTF functions expect modified UTF-8, which encodes zero
  // and characters above U+FFFF differently.
  std::u16string units = utf8ToUtf16(text);
  jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
  if (clearException(env)) return nullptr;
  return result;
}

std::string Jni::toString(JNIEnv* env, jstring text) {
  if (!env || !text) return "";
  jsize length = env->GetStringLength(text);
  const jchar* units = env->GetStringChars(text, nullptr);
  if (!units) {
    clearException(env);
    return "";
  }
  // The length is passed along because the array from GetStringChars need not end in a zero.
  std::string result = utf16ToUtf8(units, length);
  env->ReleaseStringChars(text, units);
  return result;
}

void Jni::rememberActivityClass(JNIEnv* env) {
  if (!env || activityClass) return;
  jclass local = env->FindClass(getActivityClassName());
  if (clearException(env) || !local) return;
  // A local reference would end with the current native call, so the class is kept through a
  // global one.
  activityClass = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
}

void Jni::forgetActivityClass(JNIEnv* env) {
  if (env && activityClass) env->DeleteGlobalRef(activityClass);
  activityClass = nullptr;
}

}  // namespace eng

// Run by the VM when the activity loads the library: keeps the VM and connects the activity's
// native start method, whatever the activity's class path is in this build.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  eng::Jni::setJavaVM(vm);
  JNIEnv* env = eng::Jni::getEnv();
  // The version is returned even when setup fails, so the library still loads; an unsupported
  // value would make the VM refuse it.
  if (!env) return JNI_VERSION_1_6;
  eng::Jni::rememberActivityClass(env);
  jclass activity = env->FindClass(eng::Jni::getActivityClassName());
  if (env->ExceptionCheck() || !activity) {
    env->ExceptionClear();
    eng::logf("Jni", "activity class %s not found; no native start",
              eng::Jni::getActivityClassName());
    return JNI_VERSION_1_6;
  }
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeStart"), const_cast<char*>("([Ljava/lang/String;)I"),
       reinterpret_cast<void*>(eng::nativeStart)},
  };
  if (env->RegisterNatives(activity, methods, 1) != JNI_OK) {
    // A missing method leaves a NoSuchMethodError pending, which would otherwise surface in the
    // Java code that loads the library.
    env->ExceptionClear();
    eng::logf("Jni", "the activity declares no nativeStart method");
  }
  env->DeleteLocalRef(activity);
  return JNI_VERSION_1_6;
}
