package org.halvoreen.app;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.UUID;

/**
 * Desktop stand-in for the app's activity: loads the game library, enters its native start, and
 * offers the static methods the game reaches over JNI. Analytics calls are appended to
 * "analytics.log" in the data folder; the device identifier is made once and kept in
 * "java-device-id" there. Window minimise and restore arrive as window events of the game's
 * own window, so the activity has no lifecycle calls of its own to forward.
 */
public final class HalvoreenActivity {
  private static Path dataDir;
  private static String deviceId;

  private HalvoreenActivity() {}

  /** Implemented by the game library (connected when it is loaded). */
  private static native int nativeStart(String[] args);

  public static void main(String[] args) {
    dataDir = findDataDir(args);
    String library = System.getProperty("halvoreen.library");
    if (library != null && !library.isEmpty()) {
      System.load(Paths.get(library).toAbsolutePath().toString());
    } else {
      System.loadLibrary("halvoreen");
    }
    int code = nativeStart(args);
    System.exit(code);
  }

  public static void InitGoogleAnalytics() {
    record("InitGoogleAnalytics");
  }

  public static void SendAppView(String view) {
    record("SendAppView\t" + view);
  }

  public static void SendEvent(String category, String action, String label) {
    record("SendEvent\t" + category + "\t" + action + "\t" + label);
  }

  public static void Dispatch() {
    record("Dispatch");
  }

  public static synchronized String getUUID() {
    if (deviceId != null) {
      return deviceId;
    }
    Path file = dataDir().resolve("java-device-id");
    try {
      if (Files.isRegularFile(file)) {
        String kept = Files.readString(file, StandardCharsets.UTF_8).trim();
        if (!kept.isEmpty()) {
          deviceId = kept;
          return deviceId;
        }
      }
      String made = UUID.randomUUID().toString();
      Files.createDirectories(file.getParent());
      Path temporary = file.resolveSibling("java-device-id.tmp");
      Files.writeString(temporary, made + "\n", StandardCharsets.UTF_8);
      Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING,
          StandardCopyOption.ATOMIC_MOVE);
      deviceId = made;
    } catch (IOException e) {
      // Without a place to keep it the identifier would change every launch; the game copes
      // with an empty one.
      System.err.println("HalvoreenActivity: cannot keep the device id: " + e.getMessage());
      return "";
    }
    return deviceId;
  }

  private static synchronized void record(String line) {
    Path file = dataDir().resolve("analytics.log");
    try {
      Files.createDirectories(file.getParent());
      Files.writeString(file, line + "\n", StandardCharsets.UTF_8, StandardOpenOption.CREATE,
          StandardOpenOption.APPEND);
    } catch (IOException e) {
      System.err.println("HalvoreenActivity: cannot write analytics: " + e.getMessage());
    }
  }

  private static Path dataDir() {
    if (dataDir == null) {
      dataDir = findDataDir(new String[0]);
    }
    return dataDir;
  }

  /** The same folder the game uses: --data-dir, else $XDG_DATA_HOME/halvoreen, else ~/.local/share. */
  static Path findDataDir(String[] args) {
    for (int i = 0; i < args.length; ++i) {
      if (args[i].equals("--data-dir") && i + 1 < args.length && !args[i + 1].isEmpty()) {
        return Paths.get(args[i + 1]);
      }
      if (args[i].startsWith("--data-dir=") && args[i].length() > "--data-dir=".length()) {
        return Paths.get(args[i].substring("--data-dir=".length()));
      }
    }
    String property = System.getProperty("halvoreen.dataDir");
    if (property != null && !property.isEmpty()) {
      return Paths.get(property);
    }
    String xdg = System.getenv("XDG_DATA_HOME");
    if (xdg != null && xdg.startsWith("/")) {
      return Paths.get(xdg, "halvoreen");
    }
    return Paths.get(System.getProperty("user.home"), ".local", "share", "halvoreen");
  }
}
