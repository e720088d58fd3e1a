// AppShell: the shell's entry points that the Java side reaches through the JNI exports
// (window focus, quit, purchase result) and the start of the logic half without a drawing
// surface. Depends on G (configuration) and the engine log.
#pragma once

class AppShell {
public:
    // Focus gained resumes music and effects, focus lost pauses them.
    static void onFocusChanged(bool hasFocus);
    // The quit request from the Java side: stop the frame loop and let the platform close.
    static void onQuit();
    // The outcome of the purchase started last; 1 means paid.
    static void onPurchaseResult(int result);
    // The logic half of the launch sequence, which needs no drawing surface: seeds the
    // random generator, loads the configuration, then the saved state and the first scene.
    static void startLogic();
};
