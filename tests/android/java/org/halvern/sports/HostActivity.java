package org.halvern.sports;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

// A stand-in for the game's host activity: the static methods the game calls, each
// noting the call (name, signature, arguments) and answering as the test set it up,
// some calling the game's native entry points back as the real host does.
public final class HostActivity {
    static {
        // The game's library is built into the test program.
        System.loadLibrary("halvern_sports");
    }

    public static boolean online = false;
    public static boolean videoReady = false;

    private static final List<String> calls = new ArrayList<>();
    // Every text the game handed over, held weakly: once the game's call is over, the
    // game holds no reference to it either and the collector may take it.
    private static final List<WeakReference<String>> received = new ArrayList<>();

    public static native void onShareDidFinish(boolean done);
    public static native void nativeReturnName(String text);
    public static native void nativeReturnName2(String a, String b);
    public static native void heyzapVideoCompleted(String name, int state);

    public static boolean checkForInternetConnection() {
        note("checkForInternetConnection()Z");
        return online;
    }

    public static boolean isHeyzapAvailable() {
        note("isHeyzapAvailable()Z");
        return videoReady;
    }

    public static void fetchHeyzapVideoAd() {
        note("fetchHeyzapVideoAd()V");
        heyzapVideoCompleted("fetched", 5);
    }

    public static void showHeyzapVideoAdWithCallBack() {
        note("showHeyzapVideoAdWithCallBack()V");
        heyzapVideoCompleted("vid\u00e9o \u2713 \ud83c\udfac", 0);
    }

    public static void showAd() {
        note("showAd()V");
    }

    // The same name with another signature: the game's banner call must not land here.
    public static void showAd(String where) {
        note("showAd(Ljava/lang/String;)V", where);
    }

    public static void hideAd() {
        note("hideAd()V");
    }

    // A host whose ad network fails.
    public static void showInterstitial() {
        note("showInterstitial()V");
        throw new IllegalStateException("no interstitial loaded");
    }

    // preloadInterstitial is left out on purpose: a host that lacks a method.

    public static void showShareImageWithText(String text, String imagePath) {
        note("showShareImageWithText(Ljava/lang/String;Ljava/lang/String;)V", text, imagePath);
        onShareDidFinish(true);
    }

    public static void echoThreeTexts(String a, String b, String c) {
        note("echoThreeTexts(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, c);
        nativeReturnName(a);
        nativeReturnName2(b, c);
        heyzapVideoCompleted(a + b + c, 7);
    }

    // The calls noted since the last take, oldest first.
    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    // Whether every text the game handed over has been collected.
    public static boolean receivedTextsCollected() throws InterruptedException {
        for (int attempt = 0; attempt < 20; ++attempt) {
            System.gc();
            boolean all = true;
            for (WeakReference<String> text : received) all &= text.get() == null;
            if (all) return true;
            Thread.sleep(20);
        }
        return false;
    }

    public static int receivedTextCount() {
        return received.size();
    }

    // One line per call: the method, its signature and its texts with every character
    // outside printable ASCII written as U+XXXX, so the test reads exactly which
    // characters arrived.
    private static void note(String method, String... texts) {
        StringBuilder line = new StringBuilder(method);
        for (String text : texts) {
            received.add(new WeakReference<>(text));
            line.append(" [");
            text.codePoints().forEach(c -> {
                if (c >= 0x20 && c < 0x7f) line.appendCodePoint(c);
                else line.append(String.format("U+%04X", c));
            });
            line.append(']');
        }
        calls.add(line.toString());
    }
}
