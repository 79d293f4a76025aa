package org.pathfork;

/**
 * The host class the game's native library calls: one static method for each host method of
 * the game's bridge, found by the name and type signature the bridge looks up, each handing
 * the call to the installed {@link HostServices}. The phone's activity installs itself when it
 * is created; until then (and with nothing installed) every call does nothing.
 *
 * <p>Plain Java on purpose: the same class runs in the phone's activity and in the JVM tests
 * on a desktop, which load the game's library as the phone does.
 */
public final class HostActivity {
  private static final HostServices NOTHING = new HostServices() {};

  // Written by the UI thread, read by the game's render thread.
  private static volatile HostServices services = NOTHING;

  private HostActivity() {}

  /** Makes {@code host} receive the game's calls; null stops them reaching anyone. */
  public static void install(HostServices host) {
    services = host == null ? NOTHING : host;
  }

  /**
   * Whether the player wants push notifications, as the game keeps it (on until the player
   * turns it off). The game's library registers this method when it is loaded.
   */
  public static native boolean getNotification();

  /**
   * getNotification for the host's own code, which may ask before the library is loaded or
   * where the library could not register it: then the game's default, on.
   */
  public static boolean pushWanted() {
    try {
      return getNotification();
    } catch (UnsatisfiedLinkError notRegistered) {
      return true;
    }
  }

  // The game reads a null text as empty; answering empty keeps it that way on every host.
  private static String textOrEmpty(String text) {
    return text == null ? "" : text;
  }

  public static void showVelmoraBanner() {
    services.showVelmoraBanner();
  }

  public static void hideVelmoraBanner() {
    services.hideVelmoraBanner();
  }

  public static void reloadVelmoraBanner() {
    services.reloadVelmoraBanner();
  }

  public static void showAdIconBanner() {
    services.showAdIconBanner();
  }

  public static void hideAdIconBanner() {
    services.hideAdIconBanner();
  }

  public static void showOverlayAd() {
    services.showOverlayAd();
  }

  public static void hideOverlayAd() {
    services.hideOverlayAd();
  }

  public static void showInfoWebView(String url) {
    services.showInfoWebView(url);
  }

  public static void launchUrl(String url) {
    services.launchUrl(url);
  }

  public static void showPlatform() {
    services.showPlatform();
  }

  public static void showGameFeat() {
    services.showGameFeat();
  }

  public static void showGameFeatOverlay() {
    services.showGameFeatOverlay();
  }

  public static void showGameFeatIcon() {
    services.showGameFeatIcon();
  }

  public static void hideGameFeatIcon() {
    services.hideGameFeatIcon();
  }

  public static void showScoreBoard() {
    services.showScoreBoard();
  }

  public static void sendScoreBoard(String board, int score) {
    services.sendScoreBoard(board, score);
  }

  public static void showReview() {
    services.showReview();
  }

  public static void postTwitter(String text, String url) {
    services.postTwitter(text, url);
  }

  public static void postTwitterWithImage(String text, String url, String image) {
    services.postTwitterWithImage(text, url, image);
  }

  public static void postFacebook(String text, String url) {
    services.postFacebook(text, url);
  }

  public static void postFacebookWithImage(String text, String url, String image) {
    services.postFacebookWithImage(text, url, image);
  }

  public static void postTwitterWithScreenShot(String text, String url, String image) {
    services.postTwitterWithScreenShot(text, url, image);
  }

  public static void postFacebookWithScreenShot(String text, String url, String image) {
    services.postFacebookWithScreenShot(text, url, image);
  }

  public static void postLine(String text, String url) {
    services.postLine(text, url);
  }

  public static void trackView(String name) {
    services.trackView(name);
  }

  public static void trackEvent(String category, String action, String label, int value) {
    services.trackEvent(category, action, label, value);
  }

  public static void trackMbgad(String name, String key, String value) {
    services.trackMbgad(name, key, value);
  }

  public static void registPushToken() {
    services.registPushToken();
  }

  public static void unregistPushToken() {
    services.unregistPushToken();
  }

  public static boolean isPackageExists(String packageName) {
    return services.isPackageExists(packageName);
  }

  public static void loadPackage(String packageName) {
    services.loadPackage(packageName);
  }

  public static void showVersionUpAlert(String message, String url) {
    services.showVersionUpAlert(message, url);
  }

  public static String saveImage(String path) {
    return textOrEmpty(services.saveImage(path));
  }

  public static int getStringSize(String text) {
    return services.getStringSize(text);
  }

  public static String getSubstring(String text, int length) {
    return textOrEmpty(services.getSubstring(text, length));
  }
}
