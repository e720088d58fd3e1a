package bridgetest;

import com.moravel.tiddok.NativeProbe;

/**
 * Loads the game library into this JVM and drives its Java bridge.
 * Arguments: mode (full, nobuy, noclass), path of the shared library, fixture folder.
 */
public final class BridgeTest {
    private BridgeTest() {}

    public static void main(String[] args) throws InterruptedException {
        if (args.length != 3) {
            System.err.println("usage: BridgeTest full|nobuy|noclass LIBRARY FIXTURES");
            System.exit(2);
        }
        System.load(args[1]);
        NativeProbe.setAssetRoot(args[2]);
        NativeProbe.captureLog();
        Checks c = new Checks();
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
