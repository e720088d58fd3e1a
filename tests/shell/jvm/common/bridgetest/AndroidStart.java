package bridgetest;

import com.moravel.tiddok.Bomb;
import com.moravel.tiddok.NativeProbe;
import com.moravel.tiddok.TiddokRenderer;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * The Java start path as the app takes it: the files folder and asset root handed over, then
 * the renderer's first start. "android-write" plays frames, saves 1234 coins and quits; a
 * second JVM in "android-read" starts the same way and must find them.
 */
final class AndroidStart {
    private AndroidStart() {}

    static void run(Checks c, String mode, String assets) {
        String files = System.getProperty("tiddok.files");
        File settings = new File(files, "settings.json");
        if (mode.equals("android-write")) {  // a fresh install: an empty files folder
            File dir = new File(files);
            File[] old = dir.listFiles();
            if (old != null) for (File f : old) c.check(f.delete(), "cannot empty " + files);
            c.check(dir.isDirectory() || dir.mkdirs(), "cannot make " + files);
        }
        TiddokRenderer.nativeSetPaths(files, assets);
        TiddokRenderer.nativeInit(720, 1280);
        NativeProbe.runFrames(240);  // the logo, then the loading scene's first save
        if (mode.equals("android-write")) {
            NativeProbe.setCoinsAndSave(1234);
            Bomb.onGameQuit();
            c.check(settings.isFile(), "the save reached " + settings);
            try {
                String text = new String(Files.readAllBytes(settings.toPath()), StandardCharsets.UTF_8);
                c.check(text.contains("\"game_coin\"") && text.contains("\"has_first_saved\""),
                        "the file holds the player's keys");
            } catch (java.io.IOException e) {
                c.check(false, "cannot read " + settings + ": " + e);
            }
        } else {
            c.equal(1234, NativeProbe.coins(), "coins read back by a new JVM");
        }
    }
}
