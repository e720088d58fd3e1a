package com.moravel.quellin;

/** The sharing callbacks of the second Java package; the library ignores them. */
public final class Bomb {
    private Bomb() {}

    public static native void OnRockShared();
    public static native void OnSharedOver();
}
