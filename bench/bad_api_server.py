#!/usr/bin/env python3
"""A stand-in for the maker's web API that answers badly on purpose, one kind of bad answer
per path: GET /<kind>/api/v1/getVersion?... gets that kind, so the game is pointed at it with
--api-base-url http://127.0.0.1:<port>/<kind>/.

    bench/bad_api_server.py [--port 8788]     # lists the kinds, then serves until ^C

Where an answer could be misread, what a careless reader would find in it is a version of 2
(promotions on and the version-up alert), so a game that falls for it shows it. The two
`good-` kinds answer properly; they tell a runner that a change would be seen."""

import argparse
import os
import shutil
import signal
import socket
import socketserver
import struct
import sys
import tempfile
import threading
import time

VERSION_2 = b'{"version":2}'
HUGE = 2 * 1024 * 1024  # twice what the game takes
NESTING = 200000


def response(status, body, content_type="application/json", extra=()):
    head = ["HTTP/1.1 %s" % status, "Content-Type: %s" % content_type,
            "Content-Length: %d" % len(body), "Connection: close"]
    head += list(extra)
    return ("\r\n".join(head) + "\r\n\r\n").encode("latin-1") + body


def chunk(data):
    return b"%x\r\n%s\r\n" % (len(data), data)


class Kind:
    def __init__(self, name, what, answer, changes=False):
        self.name = name
        self.what = what
        self.answer = answer  # answer(handler) writes to handler.connection
        self.changes = changes  # a proper answer: the promotions must change


def send(payload):
    return lambda handler: handler.connection.sendall(payload)


def send_then_close(payload):
    def answer(handler):
        handler.connection.sendall(payload)
        handler.connection.shutdown(socket.SHUT_RDWR)
    return answer


def reset(handler):
    # SO_LINGER with a zero time-out: closing sends RST instead of FIN.
    handler.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    handler.connection.close()


def drip(handler):
    payload = response("200 OK", VERSION_2 + b" " * 200)
    for byte in payload:
        if handler.server.stopping.is_set():
            return
        handler.connection.sendall(bytes([byte]))
        time.sleep(0.25)


def never(handler):
    handler.server.stopping.wait(120)


def huge_chunked(handler):
    handler.connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               b"Transfer-Encoding: chunked\r\n\r\n")
    handler.connection.sendall(chunk(b'{"version":2,"pad":"'))
    piece = b"x" * 65536
    for _ in range(HUGE // len(piece)):
        handler.connection.sendall(chunk(piece))
    handler.connection.sendall(chunk(b'"}') + b"0\r\n\r\n")


def endless(handler):
    # Without a length and without an end: only the reader's own limit stops it.
    handler.connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               b"Connection: close\r\n\r\n" + VERSION_2)
    piece = b" " * 65536
    sent = 0
    while sent < 256 * 1024 * 1024 and not handler.server.stopping.is_set():
        handler.connection.sendall(piece)
        sent += len(piece)


def redirect(location_of):
    def answer(handler):
        location = location_of(handler)
        handler.connection.sendall(response("302 Found", b"", "text/plain",
                                            ["Location: %s" % location]))
    return answer


def next_hop(handler):
    hop = int(handler.query.get("hop", "0")) + 1
    return "/redirect-loop/api/v1/getVersion?hop=%d" % hop


def kinds(server):
    port = server.server_address[1]
    file_target = "file://" + server.version_file
    return [
        Kind("good-1", "a proper answer, version 1: promotions on",
             send(response("200 OK", b'{"version":1}')), changes=True),
        Kind("good-2", "a proper answer, version 2: promotions on and the update alert",
             send(response("200 OK", VERSION_2)), changes=True),
        Kind("wrong-type", "an HTML page (a captive portal) with a version in its text",
             send(response("200 OK", b"<html><body><p>Sign in</p><pre>" + VERSION_2 +
                           b"</pre></body></html>", "text/html; charset=utf-8"))),
        Kind("truncated-json", "JSON cut short, with a length that matches it",
             send(response("200 OK", b'{"version":2,"promotions":[1,2'))),
        Kind("closes-mid-body", "the length says 200, the server closes after the JSON",
             send_then_close(response("200 OK", VERSION_2).replace(
                 b"Content-Length: 13", b"Content-Length: 200"))),
        Kind("closes-mid-headers", "the server closes in the middle of the headers",
             send_then_close(b"HTTP/1.1 200 OK\r\nContent-Type: applica")),
        Kind("closes-at-once", "the request is read and the connection closed, no byte sent",
             send_then_close(b"")),
        Kind("reset", "the connection is reset instead of answered", reset),
        Kind("huge-body", "2 MiB of JSON with its length announced",
             send(response("200 OK", b'{"version":2,"pad":"' + b"x" * HUGE + b'"}'))),
        Kind("huge-chunked", "2 MiB of JSON in chunks, no length announced", huge_chunked),
        Kind("endless-body", "a body that never ends (up to 256 MiB), no length", endless),
        Kind("huge-header", "a header line of 1 MiB",
             send(response("200 OK", VERSION_2, extra=["X-Padding: " + "x" * (1 << 20)]))),
        Kind("slow-drip", "a proper-looking answer, one byte every 0.25 s (a minute in all)",
             drip),
        Kind("never-answers", "the request is read, then nothing, for two minutes", never),
        Kind("non-object-array", "an array holding the object",
             send(response("200 OK", b"[" + VERSION_2 + b"]"))),
        Kind("non-object-number", "the bare number 2", send(response("200 OK", b"2"))),
        Kind("non-object-string", "a string holding the object",
             send(response("200 OK", b'"{\\"version\\":2}"'))),
        Kind("non-object-null", "null", send(response("200 OK", b"null"))),
        Kind("deep-nesting", "a version inside %d nested arrays" % NESTING,
             send(response("200 OK", b'{"version":' + b"[" * NESTING + b"2" +
                           b"]" * NESTING + b"}"))),
        Kind("deep-nesting-open", "%d arrays opened and never closed" % (2 * NESTING),
             send(response("200 OK", b'{"version":2,"x":' + b"[" * (2 * NESTING)))),
        Kind("invalid-utf8", "JSON with bytes that are not UTF-8 in a string",
             send(response("200 OK", b'{"version":2,"name":"\xff\xfe\xc0\xaf"}',
                           "application/json; charset=utf-8"))),
        Kind("redirect-loop", "302 to a new address every time, for ever",
             redirect(next_hop)),
        Kind("redirect-file", "302 to a file:// address whose file holds version 2",
             redirect(lambda handler: file_target)),
        Kind("redirect-ftp", "302 to ftp:// on this server",
             redirect(lambda handler: "ftp://127.0.0.1:%d/version.json" % port)),
        Kind("redirect-dict", "302 to dict:// on this server",
             redirect(lambda handler: "dict://127.0.0.1:%d/d:version" % port)),
        Kind("redirect-https", "302 to https:// on this plain-HTTP server",
             redirect(lambda handler: "https://127.0.0.1:%d/good-2/api/v1/getVersion" % port)),
        Kind("redirect-no-location", "302 without a Location",
             send(response("302 Found", VERSION_2))),
        Kind("status-500", "500 with a version 2 body", send(response("500 Internal Server "
                                                                     "Error", VERSION_2))),
        Kind("status-503", "503 with Retry-After", send(response(
            "503 Service Unavailable", VERSION_2, extra=["Retry-After: 1"]))),
        Kind("empty-200", "200 with an empty body", send(response("200 OK", b""))),
        Kind("http09", "the JSON alone, no status line (HTTP/0.9)", send_then_close(VERSION_2)),
        Kind("garbage", "bytes that are no HTTP at all",
             send_then_close(bytes(range(256)) * 8 + VERSION_2)),
        Kind("bad-status-line", "a status line with letters for digits",
             send_then_close(response("2OO OK", VERSION_2))),
        Kind("two-lengths", "two different Content-Length headers",
             send(response("200 OK", VERSION_2, extra=["Content-Length: 5"]))),
    ]


class Handler(socketserver.BaseRequestHandler):
    def read_request(self):
        self.request.settimeout(10)
        data = b""
        while b"\r\n\r\n" not in data and len(data) < 65536:
            piece = self.request.recv(4096)
            if not piece:
                break
            data += piece
        self.request.settimeout(None)
        return data

    def handle(self):
        self.connection = self.request
        try:
            request = self.read_request()
            line = request.split(b"\r\n", 1)[0].decode("latin-1")
            parts = line.split()
            if len(parts) < 2 or parts[0] != "GET":
                # Whatever else connects (another protocol that should never have been
                # followed here) is noted for the runner and sent away.
                self.server.note("not HTTP: %r" % line[:80])
                return
            path, _, query = parts[1].partition("?")
            self.query = dict(p.partition("=")[::2] for p in query.split("&") if p)
            name = path.strip("/").split("/", 1)[0]
            kind = self.server.kinds.get(name)
            self.server.note("%s %s" % (name, parts[1][:120]))
            if kind is None:
                self.connection.sendall(response("404 Not Found", b"{}"))
                return
            kind.answer(self)
        except OSError:
            pass  # the game gave up on the answer: what it is meant to do


class BadApiServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, work_dir):
        super().__init__(("127.0.0.1", port), Handler)
        self.stopping = threading.Event()
        self.version_file = os.path.join(work_dir, "version.json")
        with open(self.version_file, "wb") as out:
            out.write(VERSION_2)
        self.kinds = {kind.name: kind for kind in kinds(self)}
        self.lock = threading.Lock()
        self.log = []

    def note(self, line):
        with self.lock:
            self.log.append(line)

    def base_url(self, kind):
        return "http://127.0.0.1:%d/%s/" % (self.server_address[1], kind)

    def start(self):
        thread = threading.Thread(target=self.serve_forever, daemon=True)
        thread.start()
        return self

    def stop(self):
        self.stopping.set()
        self.shutdown()
        self.server_close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8788)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="pathfork-bad-api-")
    server = BadApiServer(args.port, work)
    for kind in server.kinds.values():
        print("%-48s %s" % (server.base_url(kind.name), kind.what))
    sys.stdout.flush()
    # Stopped by ^C or by kill alike, it leaves nothing behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
