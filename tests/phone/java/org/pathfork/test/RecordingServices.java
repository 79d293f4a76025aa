package org.pathfork.test;

import java.util.ArrayList;
import java.util.List;
import org.pathfork.HostActivity;
import org.pathfork.HostServices;

/**
 * A host that keeps every call the game makes, as the method's name followed by its arguments
 * as text, and asks the game for getNotification at every screen view, as a host deciding on
 * notifications would.
 */
final class RecordingServices implements HostServices {
  final List<List<String>> calls = new ArrayList<>();
  final List<Boolean> pushAnswers = new ArrayList<>();

  void clear() {
    calls.clear();
    pushAnswers.clear();
  }

  private void record(String method, Object... args) {
    List<String> call = new ArrayList<>();
    call.add(method);
    for (Object arg : args) call.add(String.valueOf(arg));
    calls.add(call);
  }

  @Override
  public void showVelmoraBanner() {
    record("showVelmoraBanner");
  }

  @Override
  public void hideVelmoraBanner() {
    record("hideVelmoraBanner");
  }

  @Override
  public void reloadVelmoraBanner() {
    record("reloadVelmoraBanner");
  }

  @Override
  public void showAdIconBanner() {
    record("showAdIconBanner");
  }

  @Override
  public void hideAdIconBanner() {
    record("hideAdIconBanner");
  }

  @Override
  public void showOverlayAd() {
    record("showOverlayAd");
  }

  @Override
  public void hideOverlayAd() {
    record("hideOverlayAd");
  }

  @Override
  public void showInfoWebView(String url) {
    record("showInfoWebView", url);
  }

  @Override
  public void launchUrl(String url) {
    record("launchUrl", url);
  }

  @Override
  public void showPlatform() {
    record("showPlatform");
  }

  @Override
  public void showGameFeat() {
    record("showGameFeat");
  }

  @Override
  public void showGameFeatOverlay() {
    record("showGameFeatOverlay");
  }

  @Override
  public void showGameFeatIcon() {
    record("showGameFeatIcon");
  }

  @Override
  public void hideGameFeatIcon() {
    record("hideGameFeatIcon");
  }

  @Override
  public void showScoreBoard() {
    record("showScoreBoard");
  }

  @Override
  public void sendScoreBoard(String board, int score) {
    record("sendScoreBoard", board, score);
  }

  @Override
  public void showReview() {
    record("showReview");
  }

  @Override
  public void postTwitter(String text, String url) {
    record("postTwitter", text, url);
  }

  @Override
  public void postTwitterWithImage(String text, String url, String image) {
    record("postTwitterWithImage", text, url, image);
  }

  @Override
  public void postFacebook(String text, String url) {
    record("postFacebook", text, url);
  }

  @Override
  public void postFacebookWithImage(String text, String url, String image) {
    record("postFacebookWithImage", text, url, image);
  }

  @Override
  public void postTwitterWithScreenShot(String text, String url, String image) {
    record("postTwitterWithScreenShot", text, url, image);
  }

  @Override
  public void postFacebookWithScreenShot(String text, String url, String image) {
    record("postFacebookWithScreenShot", text, url, image);
  }

  @Override
  public void postLine(String text, String url) {
    record("postLine", text, url);
  }

  @Override
  public void trackView(String name) {
    record("trackView", name);
    pushAnswers.add(HostActivity.getNotification());
  }

  @Override
  public void trackEvent(String category, String action, String label, int value) {
    record("trackEvent", category, action, label, value);
  }

  @Override
  public void trackMbgad(String name, String key, String value) {
    record("trackMbgad", name, key, value);
  }

  @Override
  public void registPushToken() {
    record("registPushToken");
  }

  @Override
  public void unregistPushToken() {
    record("unregistPushToken");
  }

  @Override
  public boolean isPackageExists(String packageName) {
    record("isPackageExists", packageName);
    return true;
  }

  @Override
  public void loadPackage(String packageName) {
    record("loadPackage", packageName);
  }

  @Override
  public void showVersionUpAlert(String message, String url) {
    record("showVersionUpAlert", message, url);
  }

  @Override
  public String saveImage(String path) {
    record("saveImage", path);
    return "答え";
  }

  @Override
  public int getStringSize(String text) {
    record("getStringSize", text);
    return 7;
  }

  @Override
  public String getSubstring(String text, int length) {
    record("getSubstring", text, length);
    return "答え";
  }
}
