// The activity as the Android bridge meets it: public methods called by name,
// which record what they were given, and the one native method through which
// the host's messages come back to the game.

import java.util.ArrayList;
import java.util.List;

public class HostActivityStandIn {
  public static native void nativeSendMessage(String object, String method, String text);

  private final List<String> calls = new ArrayList<>();

  public void startAction(String placement) {
    calls.add("startAction(" + placement + ")");
    if (placement.equals("Reward")) nativeSendMessage("MoxalineCMS", "RewardFinished", "1");
  }

  public void SetGDPRConsent(Boolean allowed) {
    calls.add("SetGDPRConsent(" + allowed + ")");
    nativeSendMessage("MoxalineCMS", "SetGDPR", allowed ? "True" : "False");
  }

  public void sendNotification(String text, Integer seconds, Integer id) {
    calls.add("sendNotification(" + text + ", " + seconds + ", " + id + ")");
  }

  // An activity may take primitives; the bridge finds this form too.
  public void cancelNotification(int id) {
    calls.add("cancelNotification(" + id + ")");
  }

  // As a real plug-in does, the answer comes from another thread.
  public void CheckConsent() throws InterruptedException {
    calls.add("CheckConsent()");
    Thread answer = new Thread(() -> nativeSendMessage("MoxalineCMS", "OnConsentCallback", "true"));
    answer.start();
    answer.join();
  }

  public void echo(String text) {
    calls.add("echo(" + text + ")");
    nativeSendMessage("MoxalineCMS", "Echo", text);
  }

  public void fails() {
    throw new IllegalStateException("the plug-in is not ready");
  }

  public String recordedCalls() {
    return String.join("\n", calls);
  }
}
