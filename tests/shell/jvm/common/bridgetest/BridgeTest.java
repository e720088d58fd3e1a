package bridgetest;

import com.moravel.tiddok.NativeProbe;

/**
 * Loads the game library into this JVM and drives its Java bridge.
 * Arguments: mode (full, nobuy, noclass, android-write, android-read, phone), path of the
 * library, fixture folder (the asset folder for the android and phone modes). The library is
 * the test-only probe library (the game with the test-driver natives) in every mode but
 * phone, which loads the shipped libtiddok.so and the off-screen GL stand-in named by the
 * property tiddok.gl. The android and phone modes keep the player's files in the folder named
 * by tiddok.files.
 */
public final class BridgeTest {
    private BridgeTest() {}

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 3) {
            System.err.println("usage: BridgeTest full|nobuy|noclass|android-write|android-read|phone LIBRARY FIXTURES");
            System.exit(2);
        }
        System.load(args[1]);
        if (args[0].equals("phone")) {
            System.load(System.getProperty("tiddok.gl"));
            Checks c = new Checks();
            PhoneFrames.run(c, args[2]);
            System.exit(c.finish(args[0]));
        }
        Checks c = new Checks();
        if (args[0].startsWith("android-")) {
            AndroidStart.run(c, args[0], args[2]);
            System.exit(c.finish(args[0]));
        }
        NativeProbe.setAssetRoot(args[2]);
        NativeProbe.captureLog();
        switch (args[0]) {
            case "full": FullBridge.run(c); break;
            case "nobuy": MissingMethod.run(c); break;
            case "noclass": MissingClass.run(c); break;
            default:
                System.err.println("unknown mode " + args[0]);
                System.exit(2);
        }
        System.exit(c.finish(args[0]));
    }
}
