package bridgetest;

import com.moravel.tiddok.TiddokRenderer;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

/**
 * The shipped library as a phone runs it, with a stand-in for the GLSurfaceView renderer: an
 * off-screen GL context on this thread, the surface's natives, one nativeRender per frame at
 * a fixed step, touches and the back key in surface pixels. Each picture read back must match
 * the desktop game's screenshot of the same frame after the same input (the folder named by
 * tiddok.refs, made by phone_frames.sh), within a small tolerance; the pictures are written to
 * the folder named by tiddok.out.
 */
final class PhoneFrames {
    private PhoneFrames() {}

    static final int W = 540;
    static final int H = 960;
    // The desktop script's input lands in these frames (phone_frames.sh): the offer's close
    // button, the title menu's Play, the back key.
    static final int CLOSE_OFFER = 302;
    static final int PLAY = 403;
    static final int BACK = 604;

    private static int frame = 0;

    /** Frames until `last` has run; input given before the frame that delivers it. */
    private static void renderUntil(int last) {
        while (frame < last) {
            TiddokRenderer.nativeRender();
            ++frame;
        }
    }

    private static void tap(float x, float y) {
        TiddokRenderer.nativeTouchesBegin(0, x, y);
        TiddokRenderer.nativeTouchesEnd(0, x, y);
    }

    static void run(Checks c, String assets) {
        String files = System.getProperty("tiddok.files");
        File refs = new File(System.getProperty("tiddok.refs"));
        File out = new File(System.getProperty("tiddok.out"));
        c.check(out.isDirectory() || out.mkdirs(), "cannot make " + out);
        File dir = new File(files);
        File[] old = dir.listFiles();
        if (old != null) for (File f : old) c.check(f.delete(), "cannot empty " + files);
        c.check(dir.isDirectory() || dir.mkdirs(), "cannot make " + files);

        if (!OffscreenGl.create(W, H)) {
            c.check(false, "no off-screen GL ES 2 context");
            return;
        }
        System.out.println("phone frames: GL renderer " + OffscreenGl.renderer());
        TiddokRenderer.nativeSetPaths(files, assets);
        TiddokRenderer.nativeSetRepeatable(1);
        TiddokRenderer.nativeInit(W, H);
        renderUntil(300);
        compare(c, refs, out, "title", 300);

        renderUntil(CLOSE_OFFER - 1);
        tap(463, 268);  // the gift offer's close button
        renderUntil(PLAY - 1);
        // A phone delivers touches on its UI thread: the library hands them to the next frame.
        Thread ui = new Thread(() -> tap(270, 480), "ui");  // Play
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            c.check(false, "the UI thread was interrupted");
            return;
        }
        renderUntil(600);
        compare(c, refs, out, "map", 600);

        renderUntil(BACK - 1);
        c.check(TiddokRenderer.nativeKeyDown(4), "the back key is the game's");
        c.check(!TiddokRenderer.nativeKeyDown(24), "volume up is left to the system");
        renderUntil(800);
        compare(c, refs, out, "title_again", 800);

        // The context is lost: a new one, a new surface, nativeInit again.
        if (!OffscreenGl.create(W, H)) {
            c.check(false, "no second off-screen context");
            return;
        }
        TiddokRenderer.nativeInit(W, H);
        renderUntil(860);
        compare(c, refs, out, "after_context_loss", 860);

        // A rotation: the same context, a 960 x 540 surface. The game keeps its portrait shape
        // in the middle (304 x 540 at x 328) with bars beside it, and a tap on Play there,
        // in surface pixels, opens the stage map (its wooden title bar replaces the sky).
        if (!OffscreenGl.resize(WIDE_W, WIDE_H)) {
            c.check(false, "no wide surface");
            return;
        }
        TiddokRenderer.nativeOnSurfaceChanged(WIDE_W, WIDE_H);
        renderUntil(870);
        byte[] wide = read(c, out, "letterbox_title", WIDE_W, WIDE_H);
        if (wide == null) return;
        checkBars(c, wide, "title");
        c.check(blueOverRed(wide, 340, 10, 650, 50) > 0, "the sky above the title in the middle");
        tap(328 + 152, 270);  // Play, at its place in the area
        renderUntil(1070);
        wide = read(c, out, "letterbox_map", WIDE_W, WIDE_H);
        if (wide == null) return;
        checkBars(c, wide, "map");
        c.check(blueOverRed(wide, 340, 10, 650, 50) < 0, "the map's title bar after Play in the area");
        OffscreenGl.destroy();
    }

    static final int WIDE_W = 960;
    static final int WIDE_H = 540;

    private static byte[] read(Checks c, File out, String what, int w, int h) {
        byte[] rgba = OffscreenGl.readPixels(w, h);
        if (rgba == null) {
            c.check(false, what + ": the pixels cannot be read");
            return null;
        }
        BufferedImage img = new BufferedImage(w, h, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int i = (y * w + x) * 4;
                img.setRGB(x, y, (rgba[i] & 255) << 16 | (rgba[i + 1] & 255) << 8 | (rgba[i + 2] & 255));
            }
        try {
            ImageIO.write(img, "png", new File(out, "phone_" + what + ".png"));
        } catch (IOException e) {
            c.check(false, what + ": " + e);
        }
        return rgba;
    }

    /** The bars beside the game's area are the HUD's night blue (26, 20, 46), all of them. */
    private static void checkBars(Checks c, byte[] rgba, String what) {
        int wrong = 0;
        for (int y = 0; y < WIDE_H; ++y)
            for (int x = 0; x < WIDE_W; ++x) {
                if (x >= 328 && x < 632) continue;
                int i = (y * WIDE_W + x) * 4;
                if ((rgba[i] & 255) != 26 || (rgba[i + 1] & 255) != 20 || (rgba[i + 2] & 255) != 46) ++wrong;
            }
        c.equal(0, wrong, what + ": pixels of the bars not in the bar colour");
    }

    /** Mean blue minus mean red over a rectangle of the wide surface. */
    private static double blueOverRed(byte[] rgba, int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int i = (y * WIDE_W + x) * 4;
                sum += (rgba[i + 2] & 255) - (rgba[i] & 255);
            }
        return (double) sum / ((x1 - x0) * (y1 - y0));
    }

    /** The frame read back against the desktop's screenshot of frame n. */
    private static void compare(Checks c, File refs, File out, String what, int n) {
        byte[] rgba = OffscreenGl.readPixels(W, H);
        if (rgba == null) {
            c.check(false, what + ": the pixels cannot be read");
            return;
        }
        BufferedImage got = new BufferedImage(W, H, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int i = (y * W + x) * 4;
                got.setRGB(x, y, (rgba[i] & 255) << 16 | (rgba[i + 1] & 255) << 8 | (rgba[i + 2] & 255));
            }
        File written = new File(out, "phone_" + what + ".png");
        File refFile = new File(refs, "desktop_" + n + ".png");
        BufferedImage ref;
        try {
            ImageIO.write(got, "png", written);
            ref = ImageIO.read(refFile);
        } catch (IOException e) {
            c.check(false, what + ": " + e);
            return;
        }
        if (ref == null || ref.getWidth() != W || ref.getHeight() != H) {
            c.check(false, what + ": no " + W + "x" + H + " desktop screenshot " + refFile);
            return;
        }
        long sum = 0;
        int off = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int a = got.getRGB(x, y), b = ref.getRGB(x, y), worst = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    int d = Math.abs((a >> shift & 255) - (b >> shift & 255));
                    sum += d;
                    worst = Math.max(worst, d);
                }
                if (worst > MAX_CHANNEL_DIFF) ++off;
            }
        double mean = (double) sum / (3.0 * W * H);
        double offShare = (double) off / (W * H);
        System.out.printf("phone frames: %s (frame %d): mean difference %.3f, %.3f%% of pixels off by more than %d%n",
                          what, n, mean, 100 * offShare, MAX_CHANNEL_DIFF);
        c.check(mean <= MAX_MEAN_DIFF && offShare <= MAX_OFF_SHARE,
                what + " (frame " + n + ") differs from the desktop's " + refFile + ": see " + written);
    }

    // The tolerance: the same Mesa rasteriser draws both, through different window systems.
    static final int MAX_CHANNEL_DIFF = 24;
    static final double MAX_MEAN_DIFF = 1.0;
    static final double MAX_OFF_SHARE = 0.005;
}
