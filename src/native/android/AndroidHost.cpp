/*
 * Carries host calls to the Android activity over JNI and brings its messages back. An outgoing
 * call finds the Java method by its name and a signature built from the argument kinds, and runs
 * on the caller's thread. Incoming messages may arrive on another thread, so they are only
 * converted and queued; the game sees them when TakeMessages empties the queue. That queue belongs
 * to the process, not to one AndroidHost.
 */
#include "native/android/AndroidHost.h"

#include <mutex>
#include <utility>

#include "platform/text/Utf8.h"

namespace game {

namespace {

// Every access to `inbox` must hold this lock, since Java may post from one thread while the game
// takes from another.
std::mutex inboxLock;
std::vector<HostMessage> inbox;

// Releases every local reference made during one call, whatever path it leaves by.
class LocalFrame {
 public:
  // Asks for room for at least 16 local references. If that fails no frame was pushed, so the
  // destructor must not pop one.
  explicit LocalFrame(JNIEnv* env) : env_(env), ok_(env->PushLocalFrame(16) == 0) {}
  ~LocalFrame() {
    if (ok_) env_->PopLocalFrame(nullptr);
  }
  bool Ok() const { return ok_; }

 private:
  JNIEnv* env_;
  bool ok_;
};

// Tests and clears in one step, because most JNI functions must not be called while a Java
// exception is pending.
bool Failed(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// For a text and an integer the boxed form is "(Ljava/lang/String;Ljava/lang/Integer;)V" and the
// plain one "(Ljava/lang/String;I)V". The closing V means that only void methods are found.
std::string Signature(const HostCall& call, bool boxed) {
  std::string signature = "(";
  for (const HostArgument& argument : call.arguments) {
    switch (argument.kind) {
      case HostArgument::Kind::Text: signature += "Ljava/lang/String;"; break;
      case HostArgument::Kind::Integer: signature += boxed ? "Ljava/lang/Integer;" : "I"; break;
      case HostArgument::Kind::Boolean: signature += boxed ? "Ljava/lang/Boolean;" : "Z"; break;
    }
  }
  return signature + ")V";
}

// Calls the wrapper class's static valueOf. On nullptr a Java exception may still be pending;
// CallMethod clears it.
jobject Box(JNIEnv* env, const char* className, const char* factorySignature, jvalue value) {
  jclass type = env->FindClass(className);
  if (!type) return nullptr;
  jmethodID valueOf = env->GetStaticMethodID(type, "valueOf", factorySignature);
  if (!valueOf) return nullptr;
  return env->CallStaticObjectMethodA(type, valueOf, &value);
}

// The argument as JNI takes it; false when it could not be made.
bool Argument(JNIEnv* env, const HostArgument& argument, bool boxed, jvalue& out) {
  switch (argument.kind) {
    case HostArgument::Kind::Text:
      out.l = ToJavaString(env, argument.text);
      return out.l != nullptr;
    case HostArgument::Kind::Integer: {
      // A jvalue is a union, so the number gets its own variable: it is either copied out whole or
      // passed to Box, whose object then goes into `out`.
      jvalue raw{};
      raw.i = argument.AsInteger();
      if (!boxed) {
        out = raw;
        return true;
      }
      out.l = Box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", raw);
      return out.l != nullptr;
    }
    case HostArgument::Kind::Boolean: {
      jvalue raw{};
      raw.z = argument.AsBoolean() ? JNI_TRUE : JNI_FALSE;
      if (!boxed) {
        out = raw;
        return true;
      }
      out.l = Box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", raw);
      return out.l != nullptr;
    }
  }
  return false;
}

// Runs on the Java caller's thread. A null text is delivered as an empty one.
void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  if (!object || !method) return;  // a message for no one
  PostHostMessage({FromJavaString(env, object), FromJavaString(env, method), FromJavaString(env, text)});
}

}  // namespace

void PostHostMessage(HostMessage message) {
  const std::lock_guard<std::mutex> guard(inboxLock);
  inbox.push_back(std::move(message));
}

// Swaps in an empty queue under the lock, so each message is taken once and the lock is free again
// before the messages are handled.
std::vector<HostMessage> TakePostedHostMessages() {
  const std::lock_guard<std::mutex> guard(inboxLock);
  return std::exchange(inbox, {});
}

// Goes through UTF-16 because JNI's own UTF-8 functions use a modified encoding. Code points from
// 0x10000 up become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D and
// 0xDE00.
jstring ToJavaString(JNIEnv* env, const std::string& utf8) {
  std::u16string utf16;
  for (char32_t cp : platform::DecodeUtf8(utf8)) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      utf16 += static_cast<char16_t>(0xD800 + (cp >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      utf16 += static_cast<char16_t>(cp);
    }
  }
  return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return {};
  std::string utf8;
  for (jsize i = 0; i < length; ++i) {
    char32_t cp = chars[i];
    // A high surrogate counts only with a low one right after it. 0xD83D and 0xDE00 give 0x10000 +
    // 0xF400 + 0x200 = 0x1F600, and the extra step skips the second half.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = platform::kReplacementChar;  // a lone surrogate
    }
    platform::AppendUtf8(cp, utf8);
  }
  env->ReleaseStringChars(text, chars);
  return utf8;
}

AndroidHost::AndroidHost(JavaVM* vm, jobject activity) : vm_(vm) {
  // A global reference is needed because a local one ends with the native call that received it,
  // while the host uses the activity later.
  if (JNIEnv* env = Environment(); env && activity) activity_ = env->NewGlobalRef(activity);
}

AndroidHost::~AndroidHost() {
  if (JNIEnv* env = Environment(); env && activity_) env->DeleteGlobalRef(activity_);
}

// A JNIEnv is valid only on its own thread, so it is asked for each time and not stored.
JNIEnv* AndroidHost::Environment() {
  if (!vm_) return nullptr;
  void* env = nullptr;
  const jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) return static_cast<JNIEnv*>(env);
  if (status != JNI_EDETACHED) return nullptr;
  // The game's main thread may not be known to the VM yet.
  JNIEnv* attached = nullptr;
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
  return attached;
}

bool AndroidHost::CallMethod(const HostCall& call) {
  JNIEnv* env = Environment();
  if (!env || !activity_) return false;
  const LocalFrame frame(env);
  if (!frame.Ok()) return false;
  jclass type = env->GetObjectClass(activity_);
  // The boxed signature is tried first, then the plain one. The first method found settles the
  // result: a failed argument or a thrown exception does not lead to the second form.
  for (const bool boxed : {true, false}) {
    jmethodID method = env->GetMethodID(type, call.method.c_str(), Signature(call, boxed).c_str());
    if (!method) {
      env->ExceptionClear();  // NoSuchMethodError: try the other form
      continue;
    }
    std::vector<jvalue> values(call.arguments.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!Argument(env, call.arguments[i], boxed, values[i])) {
        Failed(env);
        return false;
      }
    env->CallVoidMethodA(activity_, method, values.data());
    // A Java exception makes the call count as failed and is cleared, so it does not disturb the
    // next JNI call.
    return !Failed(env);
  }
  return false;
}

std::vector<HostMessage> AndroidHost::TakeMessages() { return TakePostedHostMessages(); }

// The Java method has to be static, since NativeSendMessage takes a class and not an object as its
// second parameter. `error` may be null.
bool AndroidHost::RegisterReceiver(JNIEnv* env, jclass activityClass, std::string* error) {
  const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeSendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&NativeSendMessage)},
  };
  if (env->RegisterNatives(activityClass, methods, 1) == 0) return true;
  Failed(env);
  if (error) *error = "the class has no static native method nativeSendMessage(String, String, String)";
  return false;
}

}  // namespace game
