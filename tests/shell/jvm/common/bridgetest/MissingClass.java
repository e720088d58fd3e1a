package bridgetest;

import com.moravel.tiddok.NativeProbe;

/** No Java class at all: every outward call is a no-op. */
final class MissingClass {
    private MissingClass() {}

    static void run(Checks c) {
        NativeProbe.callumeng("event12");
        NativeProbe.callumengs("level1Suc", new String[] {"tool_use"});
        NativeProbe.umengBuy("shop1", 1, 6);
        NativeProbe.umengstartLevel("level1");
        NativeProbe.pay("k0", "v0");
        c.log("without the class", "umeng event12", "umeng_buy shop1", "umeng_startLevel level1");
        c.equal(-1, NativeProbe.payType(), "pay type untouched");
    }
}
