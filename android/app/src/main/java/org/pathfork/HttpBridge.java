package org.pathfork;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.MalformedURLException;
import java.net.SocketTimeoutException;
import java.net.URL;
import java.net.URLConnection;
import java.nio.charset.StandardCharsets;
import java.util.ArrayDeque;
import java.util.Iterator;
import java.util.Locale;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.ScheduledThreadPoolExecutor;
import java.util.concurrent.TimeUnit;

/**
 * The game's GETs over the phone's own HTTP stack (its TLS, certificates and proxy), for the
 * engine's Java transport. The game calls in on its main thread; the transfers run one at a
 * time, in the order started, on a worker thread, and each one ends with a call of the native
 * {@link #finished}.
 *
 * <p>Each caller names itself with an owner handle, which comes back with its answers, so that
 * one owner's cancel leaves another's transfers alone. An answer is only ever given under the
 * lock, after checking that its transfer was not cancelled, and a cancel takes the same lock:
 * once {@link #cancelAll} returns, no answer of that owner's comes any more.
 *
 * <p>Nothing here throws back into native code.
 */
final class HttpBridge {
  // How a transfer ended; the native side turns each into the engine's own answer.
  static final int ANSWERED = 0;
  static final int FAILED = 1;
  static final int SCHEME_REFUSED = 2;
  static final int BODY_TOO_LARGE = 3;
  static final int TIMED_OUT = 4;

  private static final int READ_CHUNK = 16 * 1024;

  private static final Object lock = new Object();
  // Guarded by the lock.
  private static final ArrayDeque<Transfer> waiting = new ArrayDeque<>();
  // The transfer the current worker is on; null while none is, or when it was cancelled (its
  // worker then carries on alone until the aborted connection gives up, and answers nothing).
  private static Transfer running;
  private static boolean workerActive;
  // Aborts connections off the caller's thread (closing a TLS socket writes to the network,
  // which the phone forbids on the main thread) and ends transfers at their total time-out.
  private static ScheduledThreadPoolExecutor timer;

  private HttpBridge() {}

  private static final class Transfer {
    final long owner;
    final long id;
    final byte[] url;
    final int connectTimeoutMs;
    final int totalTimeoutMs;
    final int maxBodyBytes;
    final int maxRedirects;

    // Guarded by the lock.
    boolean cancelled;
    boolean timedOut;
    HttpURLConnection connection;
    ScheduledFuture<?> deadline;

    Transfer(long owner, long id, byte[] url, int connectTimeoutMs, int totalTimeoutMs,
        int maxBodyBytes, int maxRedirects) {
      this.owner = owner;
      this.id = id;
      this.url = url;
      this.connectTimeoutMs = Math.max(0, connectTimeoutMs);
      this.totalTimeoutMs = Math.max(0, totalTimeoutMs);
      this.maxBodyBytes = Math.max(0, maxBodyBytes);
      this.maxRedirects = Math.max(0, maxRedirects);
    }
  }

  private static final class Outcome {
    final int kind;
    final int status;
    final byte[] body;
    final String error;

    Outcome(int kind, int status, byte[] body, String error) {
      this.kind = kind;
      this.status = status;
      this.body = body;
      this.error = error;
    }

    static Outcome failed(int kind, int status, String error) {
      return new Outcome(kind, status, null, error);
    }
  }

  /** Thrown inside a transfer that was cancelled or ran out of time, to end it at once. */
  private static final class Stopped extends Exception {
    private static final long serialVersionUID = 1L;
  }

  /**
   * Queues a GET of the UTF-8 URL. Time-outs of 0 mean none; the redirects are followed here,
   * each one to http or https only.
   */
  static void get(long owner, long transferId, byte[] url, int connectTimeoutMs,
      int totalTimeoutMs, int maxBodyBytes, int maxRedirects) {
    try {
      Transfer transfer = new Transfer(owner, transferId, url, connectTimeoutMs, totalTimeoutMs,
          maxBodyBytes, maxRedirects);
      synchronized (lock) {
        waiting.addLast(transfer);
        if (!workerActive) startWorker();
      }
    } catch (Throwable e) {
      // Nothing left to run it (no memory, no thread): the transfer stays unanswered, as one
      // whose answer never came, rather than an exception in the game's frame.
    }
  }

  /** Aborts the owner's running transfer and drops its waiting ones; none of them answers. */
  static void cancelAll(long owner) {
    try {
      HttpURLConnection toAbort = null;
      synchronized (lock) {
        for (Iterator<Transfer> it = waiting.iterator(); it.hasNext(); ) {
          if (it.next().owner == owner) it.remove();
        }
        if (running != null && running.owner == owner) {
          running.cancelled = true;
          if (running.deadline != null) running.deadline.cancel(false);
          toAbort = running.connection;
          running = null;
          // The aborted worker may take a while to notice: the next transfers get a new one.
          workerActive = false;
          if (!waiting.isEmpty()) startWorker();
        }
      }
      if (toAbort != null) abortLater(toAbort);
    } catch (Throwable e) {
      // The cancel has taken effect under the lock whatever failed after it.
    }
  }

  private static native void finished(long owner, long transferId, int outcome, int status,
      byte[] body, byte[] error);

  // Under the lock.
  private static void startWorker() {
    Thread worker = new Thread(HttpBridge::work, "pathfork-http");
    worker.setDaemon(true);
    workerActive = true;
    try {
      worker.start();
    } catch (Throwable e) {
      workerActive = false;
      throw e;
    }
  }

  // Under the lock.
  private static ScheduledThreadPoolExecutor timer() {
    if (timer == null) {
      timer = new ScheduledThreadPoolExecutor(1, task -> {
        Thread thread = new Thread(task, "pathfork-http-timer");
        thread.setDaemon(true);
        return thread;
      });
      timer.setRemoveOnCancelPolicy(true);
      timer.setKeepAliveTime(10, TimeUnit.SECONDS);
      timer.allowCoreThreadTimeOut(true);
    }
    return timer;
  }

  private static void abortLater(HttpURLConnection connection) {
    synchronized (lock) {
      timer().execute(() -> abort(connection));
    }
  }

  private static void abort(HttpURLConnection connection) {
    try {
      connection.disconnect();
    } catch (Throwable e) {
      // Already closed, or closing failed: the connection is given up either way.
    }
  }

  private static void work() {
    for (;;) {
      final Transfer transfer;
      synchronized (lock) {
        transfer = waiting.pollFirst();
        if (transfer == null) {
          workerActive = false;
          return;
        }
        running = transfer;
        if (transfer.totalTimeoutMs > 0) {
          try {
            transfer.deadline = timer().schedule(
                () -> expire(transfer), transfer.totalTimeoutMs, TimeUnit.MILLISECONDS);
          } catch (RuntimeException e) {
            // Without its task the deadline still holds for every wait, if not for the sum.
          }
        }
      }
      Outcome outcome;
      try {
        outcome = run(transfer);
      } catch (Throwable e) {
        // Even this ends in an answer: a worker that died here would leave the queue stuck.
        outcome = Outcome.failed(FAILED, 0, describe(e));
      }
      synchronized (lock) {
        // Cancelled meanwhile: another worker has the queue now, and the owner hears nothing.
        if (transfer.cancelled) return;
        if (transfer.deadline != null) transfer.deadline.cancel(false);
        running = null;
        answer(transfer, outcome);
      }
    }
  }

  private static void expire(Transfer transfer) {
    HttpURLConnection toAbort;
    synchronized (lock) {
      if (transfer.cancelled || running != transfer) return;
      transfer.timedOut = true;
      toAbort = transfer.connection;
    }
    if (toAbort != null) abort(toAbort);
  }

  // Under the lock, so that a cancel either comes before (and nothing is said) or waits.
  private static void answer(Transfer transfer, Outcome outcome) {
    byte[] error =
        outcome.error == null ? null : outcome.error.getBytes(StandardCharsets.UTF_8);
    try {
      finished(transfer.owner, transfer.id, outcome.kind, outcome.status, outcome.body, error);
    } catch (Throwable e) {
      // The native side is missing or failed: nobody to tell; the next transfer goes on.
    }
  }

  private static Outcome run(Transfer transfer) {
    final long startedAt = System.nanoTime();
    int status = 0;
    try {
      String text = new String(transfer.url, StandardCharsets.UTF_8);
      if (!isHttpScheme(schemeOf(text))) return refused(status);
      URL url = new URL(text);
      for (int redirects = 0; ; ++redirects) {
        if (!isHttpScheme(url.getProtocol())) return refused(status);
        HttpURLConnection connection = open(transfer, url, startedAt);
        try {
          status = connection.getResponseCode();
          checkGoingOn(transfer);
          if (status < 0) return Outcome.failed(FAILED, 0, "the answer was not HTTP");
          if (isRedirect(status)) {
            String location = connection.getHeaderField("Location");
            if (location == null) return readAnswer(transfer, connection, status);
            if (redirects >= transfer.maxRedirects) {
              return Outcome.failed(FAILED, status,
                  "more than " + transfer.maxRedirects + " redirects");
            }
            String scheme = schemeOf(location);
            if (scheme != null && !isHttpScheme(scheme)) return refused(status);
            url = new URL(url, location);
            continue;
          }
          return readAnswer(transfer, connection, status);
        } finally {
          connection.disconnect();
        }
      }
    } catch (Stopped e) {
      return timedOut(status);
    } catch (SocketTimeoutException e) {
      // A read waits no longer than the whole transfer has left.
      return timedOut(status);
    } catch (MalformedURLException e) {
      return Outcome.failed(FAILED, status, "malformed URL: " + e.getMessage());
    } catch (IOException | RuntimeException e) {
      // The deadline (or a cancel, whose outcome nobody hears) closed the connection under
      // the transfer: that is why it ended, not the error it left behind.
      if (isStopped(transfer)) return timedOut(status);
      return Outcome.failed(FAILED, status, describe(e));
    }
  }

  private static HttpURLConnection open(Transfer transfer, URL url, long startedAt)
      throws IOException, Stopped {
    URLConnection opened = url.openConnection();
    if (!(opened instanceof HttpURLConnection)) throw new IOException("not an HTTP connection");
    HttpURLConnection connection = (HttpURLConnection) opened;
    // The redirects are checked here, hop by hop; the stack would follow any it likes.
    connection.setInstanceFollowRedirects(false);
    connection.setUseCaches(false);
    connection.setRequestProperty("User-Agent", "pathfork");
    // A request now and then has no use for a kept connection; left in the stack's cache, it
    // would only hold the server's socket until one side times out.
    connection.setRequestProperty("Connection", "close");
    int left = remainingMs(transfer, startedAt);
    connection.setConnectTimeout(shorter(transfer.connectTimeoutMs, left));
    // Each read waits no longer than the whole transfer has left; the deadline ends a server
    // that sends a byte now and then.
    connection.setReadTimeout(left);
    synchronized (lock) {
      if (transfer.cancelled || transfer.timedOut) throw new Stopped();
      transfer.connection = connection;
    }
    boolean handedOver = false;
    try {
      connection.connect();
      // A cancel or deadline that came while connecting may have found nothing to close yet.
      checkGoingOn(transfer);
      handedOver = true;
      return connection;
    } catch (SocketTimeoutException e) {
      // Cut short by what the whole transfer had left, it is the total time-out that ran out.
      if (transfer.connectTimeoutMs == 0 || (left != 0 && left < transfer.connectTimeoutMs)) {
        throw outOfTime(transfer);
      }
      throw new IOException("no connection within " + transfer.connectTimeoutMs + " ms", e);
    } finally {
      if (!handedOver) connection.disconnect();
    }
  }

  private static Outcome readAnswer(Transfer transfer, HttpURLConnection connection, int status)
      throws IOException, Stopped {
    long announced = connection.getContentLengthLong();
    if (announced > transfer.maxBodyBytes) return Outcome.failed(BODY_TOO_LARGE, status, null);
    InputStream in = status >= 400 ? connection.getErrorStream() : connection.getInputStream();
    if (in == null) return new Outcome(ANSWERED, status, new byte[0], null);
    try {
      ByteArrayOutputStream body = new ByteArrayOutputStream();
      byte[] chunk = new byte[READ_CHUNK];
      for (int n; (n = in.read(chunk)) >= 0; ) {
        if (n > transfer.maxBodyBytes - body.size()) {
          return Outcome.failed(BODY_TOO_LARGE, status, null);
        }
        body.write(chunk, 0, n);
      }
      checkGoingOn(transfer);
      return new Outcome(ANSWERED, status, body.toByteArray(), null);
    } finally {
      in.close();
    }
  }

  private static void checkGoingOn(Transfer transfer) throws Stopped {
    if (isStopped(transfer)) throw new Stopped();
  }

  private static boolean isStopped(Transfer transfer) {
    synchronized (lock) {
      return transfer.cancelled || transfer.timedOut;
    }
  }

  private static Outcome timedOut(int status) {
    return Outcome.failed(TIMED_OUT, status, null);
  }

  private static Outcome refused(int status) {
    return Outcome.failed(SCHEME_REFUSED, status, null);
  }

  private static int remainingMs(Transfer transfer, long startedAt) throws Stopped {
    if (transfer.totalTimeoutMs == 0) return 0;
    long spent = (System.nanoTime() - startedAt) / 1_000_000L;
    long left = transfer.totalTimeoutMs - spent;
    if (left <= 0) throw outOfTime(transfer);
    return (int) left;
  }

  // Found by the transfer itself, before the deadline's task came round.
  private static Stopped outOfTime(Transfer transfer) {
    synchronized (lock) {
      transfer.timedOut = true;
    }
    return new Stopped();
  }

  // Of two time-outs where 0 means none, the one that ends first.
  private static int shorter(int a, int b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return Math.min(a, b);
  }

  // The scheme of an absolute URL (the text before "://" or before the first ':' that ends a
  // valid scheme), or null for a relative one.
  private static String schemeOf(String url) {
    int colon = url.indexOf(':');
    if (colon <= 0) return null;
    for (int i = 0; i < colon; ++i) {
      char c = url.charAt(i);
      boolean letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      boolean other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
      if (!letter && !(i > 0 && other)) return null;
    }
    return url.substring(0, colon);
  }

  private static boolean isHttpScheme(String scheme) {
    if (scheme == null) return false;
    String lower = scheme.toLowerCase(Locale.ROOT);
    return lower.equals("http") || lower.equals("https");
  }

  private static boolean isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
  }

  private static String describe(Throwable e) {
    String message = e.getMessage();
    String name = e.getClass().getSimpleName();
    return message == null || message.isEmpty() ? name : name + ": " + message;
  }
}
