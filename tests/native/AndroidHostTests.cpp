// The Android bridge against a real JVM: a Java class stands in for the
// activity, records the calls it receives and sends messages back through
// the native method, from its own thread too. The sanitizer build skips it:
// the JVM's own signal handling and memory do not run under the sanitizers.

#include <dlfcn.h>

#include "NativeFixture.h"
#include "native/android/AndroidHost.h"

namespace nativetest {
namespace {

using game::HostArgument;
using game::HostCall;
using game::HostMessage;

#if defined(__SANITIZE_ADDRESS__)
// A constant and not a conditional block, so the tests are compiled in both builds and skipped at
// run time.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// One VM for the whole test program: a process can create only one.
struct Jvm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass activityClass = nullptr;
  // Says which step failed. After a failure activityClass is null, and SetUp prints this text.
  std::string problem;
};

// The initialiser runs once, at the first call, and later tests get the same result, a failure
// included. The library is not closed and the VM not destroyed, since no second one could be made.
Jvm& SharedJvm() {
  static Jvm jvm = [] {
    Jvm made;
    void* library = ::dlopen(SG_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
      made.problem = std::string("cannot load ") + SG_LIBJVM;
      return made;
    }
    using Create = jint (*)(JavaVM**, void**, void*);
    auto create = reinterpret_cast<Create>(::dlsym(library, "JNI_CreateJavaVM"));
    std::string classPath = std::string("-Djava.class.path=") + SG_JAVA_CLASSES;
    // The options point into classPath, so that string must live until the VM is created. With
    // -Xrs the VM makes less use of the process's signals.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    // The 2 is the number of options and must follow the array. JNI_FALSE makes an unknown option
    // an error instead of ignoring it.
    JavaVMInitArgs args{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    if (!create || create(&made.vm, reinterpret_cast<void**>(&made.env), &args) != JNI_OK) {
      made.problem = "the JVM did not start";
      return made;
    }
    jclass local = made.env->FindClass("HostActivityStandIn");
    if (!local) {
      // A failed FindClass leaves a Java exception pending, which must be cleared before other JNI
      // calls.
      made.env->ExceptionClear();
      made.problem = std::string("HostActivityStandIn is not in ") + SG_JAVA_CLASSES;
      return made;
    }
    // A local reference would not do for a class shared by all the tests, so a global one is kept.
    made.activityClass = static_cast<jclass>(made.env->NewGlobalRef(local));
    // Without the native receiver the activity could send nothing back, so a failed registration
    // counts as having no class.
    if (!game::AndroidHost::RegisterReceiver(made.env, made.activityClass, &made.problem)) made.activityClass = nullptr;
    return made;
  }();
  return jvm;
}

class AndroidBridge : public NativeTest {
 protected:
  void SetUp() override {
    // Comes before SharedJvm, so a sanitized run does not start the VM at all.
    if (kSanitized) GTEST_SKIP() << "the JVM does not run under the sanitizers";
    Jvm& jvm = SharedJvm();
    ASSERT_TRUE(jvm.activityClass) << jvm.problem;
    // A JNIEnv is valid only on its own thread, here the one that created the VM, so the tests
    // must run on that thread.
    env = jvm.env;
    jmethodID make = env->GetMethodID(jvm.activityClass, "<init>", "()V");
    activity = env->NewObject(jvm.activityClass, make);
    ASSERT_TRUE(activity);
    host = std::make_unique<game::AndroidHost>(jvm.vm, activity);
    // Posted messages wait in a queue outside any host, so what an earlier test left there is
    // dropped.
    game::TakePostedHostMessages();
  }
  // Also runs after a skip or a failed SetUp, when activity can still be null and env unset.
  void TearDown() override {
    host.reset();
    if (activity) env->DeleteLocalRef(activity);
  }
  std::string Recorded() {
    jclass type = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(type, "recordedCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(activity, method));
    std::string recorded = game::FromJavaString(env, text);
    // This thread does not return to Java, which would free local references, so they are deleted
    // by hand.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
    return recorded;
  }

  JNIEnv* env = nullptr;
  jobject activity = nullptr;
  std::unique_ptr<game::AndroidHost> host;
};

TEST_F(AndroidBridge, CallsMethodsByNameWithTextIntegerAndBooleanArguments) {
  EXPECT_TRUE(host->CallMethod({"startAction", {"Click"}}));
  EXPECT_TRUE(host->CallMethod({"SetGDPRConsent", {HostArgument::Boolean(true)}}));
  EXPECT_TRUE(host->CallMethod({"sendNotification", {"Back to story!", HostArgument::Integer(10), HostArgument::Integer(1112350)}}));
  EXPECT_TRUE(host->CallMethod({"cancelNotification", {HostArgument::Integer(1112350)}}));
  // The emoji checks the conversion both ways: JNI's own UTF-8 form writes such characters as two
  // surrogates, unlike standard UTF-8.
  EXPECT_TRUE(host->CallMethod({"echo", {"Čas za priču 🎉"}}));
  EXPECT_EQ(Recorded(),
            "startAction(Click)\nSetGDPRConsent(true)\nsendNotification(Back to story!, 10, 1112350)\n"
            "cancelNotification(1112350)\necho(Čas za priču 🎉)");
  const std::vector<HostMessage> expected{{"MoxalineCMS", "SetGDPR", "True"},
                                          {"MoxalineCMS", "Echo", "Čas za priču 🎉"}};
  EXPECT_EQ(host->TakeMessages(), expected);
  // Taking the messages empties the queue, so nothing is delivered twice.
  EXPECT_TRUE(host->TakeMessages().empty());
}

// The name alone is not enough: startAction exists, but not for an integer or for two texts. The
// last call finds its method, which throws.
TEST_F(AndroidBridge, AMissingMethodOrAThrowingOneIsAFailedCall) {
  for (const HostCall& call : std::vector<HostCall>{{"noSuchMethod", {}},
                                                    {"startAction", {HostArgument::Integer(3)}},
                                                    {"startAction", {"a", "b"}},
                                                    {"fails", {}}})
    EXPECT_FALSE(host->CallMethod(call)) << call.method;
  // A pending Java exception would make the next JNI calls invalid, so the bridge must have
  // cleared it.
  EXPECT_FALSE(env->ExceptionCheck());
  // The bridge still works afterwards.
  EXPECT_TRUE(host->CallMethod({"startAction", {"Video"}}));
}

TEST_F(AndroidBridge, MessagesFromAnotherJavaThreadAreQueuedForTheMainThread) {
  EXPECT_TRUE(host->CallMethod({"CheckConsent", {}}));
  const std::vector<HostMessage> expected{{"MoxalineCMS", "OnConsentCallback", "true"}};
  EXPECT_EQ(host->TakeMessages(), expected);
}

TEST_F(AndroidBridge, ARewardedVideoRoundTripsThroughTheBridgeObject) {
  Open("Loading");
  // The host now belongs to MoxalineCMS, and the reset in TearDown finds an empty pointer.
  game::MoxalineCMS::SetHost(std::move(host));
  game::MoxalineCMS::StartCMSAction("Reward");
  // The call only queues the answer; the log line appears once a frame has delivered it.
  EXPECT_FALSE(Logged("Reward finnished"));
  Frames(1);  // delivered between frames
  EXPECT_TRUE(Logged("Reward finnished Nagrade : 1"));
  EXPECT_FALSE(game::MoxalineCMS::RewardPending());
}

}  // namespace
}  // namespace nativetest
