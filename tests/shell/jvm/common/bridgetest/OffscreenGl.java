package bridgetest;

/**
 * Natives of the test-only libtiddok_jvm_gl.so: an off-screen GL ES 2 context (EGL with
 * Mesa, no window) current on the calling thread, as a phone's GLSurfaceView gives its
 * renderer thread, and the pixels drawn into it.
 */
final class OffscreenGl {
    private OffscreenGl() {}

    /** A new context and surface; an earlier one is destroyed first (a lost context). */
    static native boolean create(int width, int height);
    /** Another surface for the same context (a rotation). */
    static native boolean resize(int width, int height);
    static native void destroy();
    static native String renderer();
    /** RGBA rows from the top, or null. */
    static native byte[] readPixels(int width, int height);
}
