package org.pathfork;

import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.util.Locale;
import org.libsdl.app.SDLActivity;

/**
 * The phone's activity: SDL's, loading libSDL2.so and the game's libpathfork.so and running
 * the game's SDL_main with the game's command line, and the host the game's bridge calls.
 *
 * <p>Every android.* and org.libsdl.* name of the app is in this file; the rest of the Java
 * side is plain Java that the build machine's JDK compiles and tests.
 *
 * <p>This build has no ad, analytics, ranking or push service: those calls are logged or do
 * nothing (the defaults of {@link HostServices}). The game makes its calls on SDL's thread,
 * so whatever touches the screen is handed to the UI thread.
 */
public final class PathforkActivity extends SDLActivity implements HostServices {
  private static final String TAG = "pathfork";
  // Inside the APK's assets, as app/build.gradle puts the package there.
  private static final String PACKAGE_ASSETS = "Resources";

  /** The APK's assets as the unpacker's source: AssetManager lists a file as empty. */
  private static final class AssetSource implements PackageUnpacker.Source {
    private final AssetManager assets;

    AssetSource(AssetManager assets) {
      this.assets = assets;
    }

    @Override
    public String[] list(String dir) throws IOException {
      return assets.list(dir);
    }

    @Override
    public InputStream open(String path) throws IOException {
      return assets.open(path, AssetManager.ACCESS_STREAMING);
    }
  }

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    HostActivity.install(this);
    super.onCreate(savedInstanceState);
  }

  @Override
  protected void onDestroy() {
    HostActivity.install(null);
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    return new String[] {"SDL2", GameLibrary.NAME};
  }

  @Override
  protected String getMainSharedObject() {
    return getApplicationInfo().nativeLibraryDir + "/lib" + GameLibrary.NAME + ".so";
  }

  /**
   * SDL asks for the command line on its own thread just before it runs the game, which is
   * where the package is unpacked: off the UI thread, and done before the game reads a file.
   * The store lives in the app's files folder beside the package.
   */
  @Override
  protected String[] getArguments() {
    File files = getFilesDir();
    File progress = new File(files, "progress");
    File unpacked = new File(files, "package");
    if (!progress.isDirectory() && !progress.mkdirs()) {
      Log.e(TAG, "cannot make " + progress);
    }
    try {
      if (PackageUnpacker.unpack(
          new AssetSource(getAssets()), PACKAGE_ASSETS, unpacked, installedVersion())) {
        Log.i(TAG, "unpacked the package into " + unpacked);
      }
    } catch (IOException | PackageManager.NameNotFoundException e) {
      // The game then names the package it could not find and stops, which says the rest.
      Log.e(TAG, "unpacking the package failed", e);
    }
    return new String[] {
      "--data-dir", progress.getAbsolutePath(), "--resources", unpacked.getAbsolutePath()
    };
  }

  // An update or reinstall changes the time even when the version code stays.
  @SuppressWarnings("deprecation")
  private String installedVersion() throws PackageManager.NameNotFoundException {
    PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
    long code = Build.VERSION.SDK_INT >= 28 ? info.getLongVersionCode() : info.versionCode;
    return code + "-" + info.lastUpdateTime;
  }

  // Links from the game or the web API: http and https only, opened by the phone's browser.
  private static Uri webLink(String url) {
    if (url == null) {
      return null;
    }
    Uri uri = Uri.parse(url.trim());
    String scheme = uri.getScheme();
    if (scheme == null || uri.getHost() == null || uri.getHost().isEmpty()) {
      return null;
    }
    scheme = scheme.toLowerCase(Locale.ROOT);
    return scheme.equals("http") || scheme.equals("https") ? uri : null;
  }

  private void view(final Uri uri) {
    runOnUiThread(
        () -> {
          try {
            startActivity(new Intent(Intent.ACTION_VIEW, uri));
          } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing opens " + uri);
          }
        });
  }

  private void openWebLink(String url) {
    Uri uri = webLink(url);
    if (uri == null) {
      Log.w(TAG, "not an http(s) link, left alone: " + url);
      return;
    }
    view(uri);
  }

  // The store's page of an app: the store app where there is one, else its web page.
  private void openStorePage(final String packageName) {
    runOnUiThread(
        () -> {
          try {
            startActivity(
                new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + packageName)));
          } catch (ActivityNotFoundException e) {
            view(Uri.parse("https://play.google.com/store/apps/details?id=" + packageName));
          }
        });
  }

  private static boolean isPackageName(String name) {
    return name != null && name.matches("[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+");
  }

  // Sharing goes through the phone's chooser with the text and the link; the picture some
  // calls name stays out, as no other app may read the game's files.
  private void share(String text, String url) {
    StringBuilder message = new StringBuilder(text == null ? "" : text);
    if (webLink(url) != null) {
      if (message.length() > 0) {
        message.append(' ');
      }
      message.append(url.trim());
    }
    final Intent send = new Intent(Intent.ACTION_SEND);
    send.setType("text/plain");
    send.putExtra(Intent.EXTRA_TEXT, message.toString());
    runOnUiThread(
        () -> {
          try {
            startActivity(Intent.createChooser(send, null));
          } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing to share with");
          }
        });
  }

  @Override
  public void launchUrl(String url) {
    openWebLink(url);
  }

  @Override
  public void showInfoWebView(String url) {
    openWebLink(url);
  }

  @Override
  public void showReview() {
    openStorePage(getPackageName());
  }

  @Override
  public void postTwitter(String text, String url) {
    share(text, url);
  }

  @Override
  public void postTwitterWithImage(String text, String url, String image) {
    share(text, url);
  }

  @Override
  public void postFacebook(String text, String url) {
    share(text, url);
  }

  @Override
  public void postFacebookWithImage(String text, String url, String image) {
    share(text, url);
  }

  @Override
  public void postTwitterWithScreenShot(String text, String url, String image) {
    share(text, url);
  }

  @Override
  public void postFacebookWithScreenShot(String text, String url, String image) {
    share(text, url);
  }

  @Override
  public void postLine(String text, String url) {
    share(text, url);
  }

  @Override
  public void showVersionUpAlert(final String message, final String url) {
    final Uri link = webLink(url);
    runOnUiThread(
        () -> {
          if (isFinishing()) {
            return;
          }
          AlertDialog.Builder dialog =
              new AlertDialog.Builder(this).setMessage(message == null ? "" : message);
          if (link != null) {
            dialog.setPositiveButton(android.R.string.ok, (shown, which) -> view(link));
            dialog.setNegativeButton(android.R.string.cancel, null);
          } else {
            dialog.setPositiveButton(android.R.string.ok, null);
          }
          dialog.show();
        });
  }

  // Whether another app is installed. From Android 11 on only apps the manifest names in
  // <queries> are visible, so without such a list this answers false, as the desktop does.
  @Override
  public boolean isPackageExists(String packageName) {
    if (!isPackageName(packageName)) {
      return false;
    }
    try {
      getPackageManager().getPackageInfo(packageName, 0);
      return true;
    } catch (PackageManager.NameNotFoundException e) {
      return false;
    }
  }

  // Opens another app, or its store page when it is not installed.
  @Override
  public void loadPackage(String packageName) {
    if (!isPackageName(packageName)) {
      Log.w(TAG, "not a package name, left alone: " + packageName);
      return;
    }
    final Intent launch = getPackageManager().getLaunchIntentForPackage(packageName);
    if (launch == null) {
      openStorePage(packageName);
      return;
    }
    runOnUiThread(
        () -> {
          try {
            startActivity(launch);
          } catch (ActivityNotFoundException e) {
            openStorePage(packageName);
          }
        });
  }

  @Override
  public void trackView(String name) {
    Log.i(TAG, "view " + name);
  }

  @Override
  public void trackEvent(String category, String action, String label, int value) {
    Log.i(TAG, "event " + category + " / " + action + " / " + label + " = " + value);
  }

  @Override
  public void trackMbgad(String name, String key, String value) {
    Log.i(TAG, "ad event " + name + " " + key + "=" + value);
  }

  // Lengths and cuts in characters (code points), as the desktop host counts them.
  @Override
  public int getStringSize(String text) {
    return text == null ? 0 : text.codePointCount(0, text.length());
  }

  @Override
  public String getSubstring(String text, int length) {
    if (text == null || length <= 0) {
      return "";
    }
    if (length >= text.codePointCount(0, text.length())) {
      return text;
    }
    return text.substring(0, text.offsetByCodePoints(0, length));
  }
}
