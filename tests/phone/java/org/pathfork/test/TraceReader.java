package org.pathfork.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Reads the game's trace (JSON lines) into maps, lists, strings, numbers and booleans: just
 * enough JSON for the trace, which is all this test reads.
 */
final class TraceReader {
  private final String text;
  private int at;

  private TraceReader(String text) {
    this.text = text;
  }

  static List<Map<String, Object>> events(Path trace) throws IOException {
    List<Map<String, Object>> events = new ArrayList<>();
    for (String line : Files.readAllLines(trace, StandardCharsets.UTF_8)) {
      if (line.isBlank()) continue;
      TraceReader reader = new TraceReader(line);
      Object value = reader.value();
      reader.skipSpace();
      if (!(value instanceof Map) || reader.at != line.length()) {
        throw new IOException("not one JSON object: " + line);
      }
      @SuppressWarnings("unchecked")
      Map<String, Object> event = (Map<String, Object>) value;
      events.add(event);
    }
    return events;
  }

  private IOException error(String what) {
    return new IOException(what + " at " + at + " of " + text);
  }

  private void skipSpace() {
    while (at < text.length() && Character.isWhitespace(text.charAt(at))) at++;
  }

  private boolean take(char c) {
    skipSpace();
    if (at < text.length() && text.charAt(at) == c) {
      at++;
      return true;
    }
    return false;
  }

  private void expect(char c) throws IOException {
    if (!take(c)) throw error("expected '" + c + "'");
  }

  private Object value() throws IOException {
    skipSpace();
    if (at >= text.length()) throw error("no value");
    char c = text.charAt(at);
    if (c == '{') return object();
    if (c == '[') return array();
    if (c == '"') return string();
    for (String word : new String[] {"true", "false", "null"}) {
      if (text.startsWith(word, at)) {
        at += word.length();
        return word.equals("null") ? null : Boolean.valueOf(word);
      }
    }
    int start = at;
    while (at < text.length() && "+-.eE0123456789".indexOf(text.charAt(at)) >= 0) at++;
    if (start == at) throw error("no value");
    return Double.valueOf(text.substring(start, at));
  }

  private Map<String, Object> object() throws IOException {
    expect('{');
    Map<String, Object> members = new LinkedHashMap<>();
    if (take('}')) return members;
    do {
      skipSpace();
      String key = string();
      expect(':');
      members.put(key, value());
    } while (take(','));
    expect('}');
    return members;
  }

  private List<Object> array() throws IOException {
    expect('[');
    List<Object> items = new ArrayList<>();
    if (take(']')) return items;
    do {
      items.add(value());
    } while (take(','));
    expect(']');
    return items;
  }

  private String string() throws IOException {
    expect('"');
    StringBuilder out = new StringBuilder();
    while (at < text.length()) {
      char c = text.charAt(at++);
      if (c == '"') return out.toString();
      if (c != '\\') {
        out.append(c);
        continue;
      }
      if (at >= text.length()) break;
      char escaped = text.charAt(at++);
      switch (escaped) {
        case 'n': out.append('\n'); break;
        case 't': out.append('\t'); break;
        case 'r': out.append('\r'); break;
        case 'b': out.append('\b'); break;
        case 'f': out.append('\f'); break;
        case 'u':
          if (at + 4 > text.length()) throw error("cut-off \\u escape");
          out.append((char) Integer.parseInt(text.substring(at, at + 4), 16));
          at += 4;
          break;
        default: out.append(escaped);
      }
    }
    throw error("unterminated string");
  }
}
