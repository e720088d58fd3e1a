package com.moravel.tiddok;

/**
 * Test driver: natives of the test-only library libtiddok_jvm_probe.so (loaded after the game
 * library) that reach the game's bridge and state.
 */
public final class NativeProbe {
    private NativeProbe() {}

    /** Folder that file lookups (pay configurations) start from. */
    public static native void setAssetRoot(String dir);
    /** The logic half of the launch sequence, without a drawing surface. */
    public static native void startLogic();
    /** Collects the library's log lines from now on; takeLog returns and forgets them. */
    public static native void captureLog();
    public static native String[] takeLog();

    public static native void callumeng(String name);
    /** At most 11 texts reach the library's variadic call. */
    public static native void callumengs(String name, String[] texts);
    public static native void umengBuy(String item, int count, int price);
    public static native void umengstartLevel(String level);
    public static native void umengfinishLevel(String level);
    public static native void umengfailLevel(String level);
    public static native void pay(String key, String priceKey);

    /** The player's plain count of uses of a tool. */
    public static native int toolCount(int tool);
    /** What a buy button of the shop does for shop item n; the pending purchase's kind. */
    public static native void requestShopItem(int n);
    public static native int pendingKind();

    public static native int shopPrice(int i);
    public static native int quickPrice(int j);
    public static native int payType();
    public static native boolean is3W();

    /** Frames of the game's frame loop at 1/60 s. */
    public static native void runFrames(int n);
    /** The player's plain coin count. */
    public static native int coins();
    /** Sets the coin count and saves the player's state as the game does. */
    public static native void setCoinsAndSave(int coins);
}
