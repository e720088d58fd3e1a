package com.moravel.tiddok;

import java.util.ArrayList;
import java.util.List;

/** A Java side without "umengBuy"; everything else as usual. */
public final class Bomb {
    private Bomb() {}

    public static final List<String> calls = new ArrayList<>();

    public static void callumeng(String name) { calls.add("callumeng|" + name); }

    public static void callumeng(String name, String[] texts) {
        calls.add("callumengs|" + name + "|" + texts.length + "|" + String.join("|", texts));
    }

    public static void umengstartLevel(String level) { calls.add("umengstartLevel|" + level); }
    public static void umengfinishLevel(String level) { calls.add("umengfinishLevel|" + level); }
    public static void umengfailLevel(String level) { calls.add("umengfailLevel|" + level); }

    public static void paymsg(String code, String price, String key) {
        calls.add("paymsg|" + code + "|" + price + "|" + key);
    }

    public static native void getpayType(int n);
    public static native void getpay(int result);
    public static native void handleOnWindowFocusChanged(boolean hasFocus);
    public static native void onGameQuit();
}
