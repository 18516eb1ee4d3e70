#pragma once
// The native host on Android: the activity's public methods called by name
// over JNI with String, Integer and Boolean arguments, and the activity's
// messages received through one native method,
//
//   static native void nativeSendMessage(String object, String method, String text);
//
// which any Java thread may call: it queues the message, and the main thread
// takes the queue between frames (the one lock of the game is on that queue).
// docs/android.md tells how the Android build hands in the VM and activity.

#include <jni.h>

#include <string>
#include <vector>

#include "native/NativeHost.h"

namespace game {

class AndroidHost final : public NativeHost {
 public:
  // Takes a global reference to the activity; the VM must outlive the host.
  AndroidHost(JavaVM* vm, jobject activity);
  ~AndroidHost() override;
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;

  // Looks the method up by name on the activity's class: first with boxed
  // arguments (Integer, Boolean), then with primitive ones (int, boolean),
  // returning void. False when there is no such method, when the call threw
  // (the exception is cleared) or when no JNI environment can be had.
  bool CallMethod(const HostCall& call) override;
  std::vector<HostMessage> TakeMessages() override;

  // Binds nativeSendMessage of the class to the queue; false with the reason.
  static bool RegisterReceiver(JNIEnv* env, jclass activityClass, std::string* error = nullptr);

 private:
  JNIEnv* Environment();
  JavaVM* vm_;
  jobject activity_ = nullptr;
};

// The queue nativeSendMessage fills; exposed for the bridge's tests.
void PostHostMessage(HostMessage message);
std::vector<HostMessage> TakePostedHostMessages();

// JNI strings are UTF-16; the game's are UTF-8.
jstring ToJavaString(JNIEnv* env, const std::string& utf8);
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace game
