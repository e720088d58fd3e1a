package com.moravel.tiddok;

/** The natives the app's renderer calls (what the Android shell's renderer declares). */
public final class TiddokRenderer {
    private TiddokRenderer() {}

    /** The app's files folder and asset folder, before the first nativeInit. */
    public static native void nativeSetPaths(String filesDir, String assetRoot);
    public static native void nativeInit(int width, int height);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
