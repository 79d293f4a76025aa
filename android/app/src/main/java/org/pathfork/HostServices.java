package org.pathfork;

/**
 * What the host offers the game: one method for each host method the game's bridge calls,
 * with the same name and parameters. The game calls them on its own render thread, never on
 * the UI thread, so an implementation that touches views posts its work there.
 *
 * <p>Every method has a default that does nothing (and answers false, 0 or an empty text), so
 * a host without a service leaves that method alone and the game carries on as if the call had
 * been made. A text answer is never null: the game has no use for one.
 */
public interface HostServices {
  // The ad network's banner at the foot of the screen.
  default void showVelmoraBanner() {}
  default void hideVelmoraBanner() {}
  default void reloadVelmoraBanner() {}

  // The icon banner and the overlay ad, which the host draws over the game.
  default void showAdIconBanner() {}
  default void hideAdIconBanner() {}
  default void showOverlayAd() {}
  default void hideOverlayAd() {}

  default void showInfoWebView(String url) {}
  default void launchUrl(String url) {}

  // The platform page ("talk to the hero") and the advertisers' app wall.
  default void showPlatform() {}
  default void showGameFeat() {}
  default void showGameFeatOverlay() {}
  default void showGameFeatIcon() {}
  default void hideGameFeatIcon() {}

  default void showScoreBoard() {}
  default void sendScoreBoard(String board, int score) {}

  default void showReview() {}

  // Sharing: the text, the link, and for some a picture of the package by name.
  default void postTwitter(String text, String url) {}
  default void postTwitterWithImage(String text, String url, String image) {}
  default void postFacebook(String text, String url) {}
  default void postFacebookWithImage(String text, String url, String image) {}
  default void postTwitterWithScreenShot(String text, String url, String image) {}
  default void postFacebookWithScreenShot(String text, String url, String image) {}
  default void postLine(String text, String url) {}

  // Analytics: screen views, events (the game always counts 1) and the ad network's events.
  default void trackView(String name) {}
  default void trackEvent(String category, String action, String label, int value) {}
  default void trackMbgad(String name, String key, String value) {}

  default void registPushToken() {}
  default void unregistPushToken() {}

  default boolean isPackageExists(String packageName) {
    return false;
  }

  default void loadPackage(String packageName) {}

  // The web API says a newer version is out: ask the player, offering the link.
  default void showVersionUpAlert(String message, String url) {}

  /** Saves a picture and answers where it went. */
  default String saveImage(String path) {
    return "";
  }

  default int getStringSize(String text) {
    return 0;
  }

  default String getSubstring(String text, int length) {
    return "";
  }
}
