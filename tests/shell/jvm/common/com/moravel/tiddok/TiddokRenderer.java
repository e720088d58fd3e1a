package com.moravel.tiddok;

/** The natives the app's renderer calls (what the Android shell's renderer declares). */
public final class TiddokRenderer {
    private TiddokRenderer() {}

    /** The app's files folder and asset folder, before the first nativeInit. */
    public static native void nativeSetPaths(String filesDir, String assetRoot);
    /** Repeatable runs, before the first nativeInit: a fixed seed, 1/60 s frames. */
    public static native void nativeSetRepeatable(long seed);
    /** A new GL surface (and context) of width x height pixels. */
    public static native void nativeInit(int width, int height);
    public static native void nativeOnSurfaceChanged(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** An Android key code; true when the game took the key. */
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
