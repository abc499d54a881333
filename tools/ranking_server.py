#!/usr/bin/env python3
"""Halvoreen's own ranking server: the six paths under /app/halvoreen/ over plain HTTP on
127.0.0.1, with its data in one SQLite file.

  python3 tools/ranking_server.py --port 8765 --db ranking.sqlite3

--port 0 picks a free port. Once the server listens it prints one line
"listening on 127.0.0.1:PORT" to standard output, so a caller can wait for it.

Names are stored exactly as sent. A reply is a text of records joined by "@" whose fields are
joined by ","; since a name is the only free text in a reply, "," and "@" are left out of a
name when it is written, so no stored name can break the format.
"""

import argparse
import contextlib
import json
import sqlite3
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PREFIX = "/app/halvoreen/"
STAGES = range(0, 4)
DIFFICULTIES = range(0, 5)
CHARACTERS = range(0, 6)
MAX_BODY = 64 * 1024
MAX_DRAIN = 1024 * 1024
MAX_TEXT = 4096
TOP_ROWS = 100
NEAR_SPAN = 5
INT_LIMIT = 2**31 - 1

SCHEMA = """
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS scores (
  id TEXT NOT NULL,
  stage INTEGER NOT NULL,
  dif INTEGER NOT NULL,
  score INTEGER NOT NULL,
  pid INTEGER NOT NULL,
  sid INTEGER NOT NULL,
  posted REAL NOT NULL,
  PRIMARY KEY (id, stage, dif)
);
CREATE TABLE IF NOT EXISTS requests (
  id TEXT NOT NULL,
  name TEXT NOT NULL,
  text TEXT NOT NULL,
  posted REAL NOT NULL
);
"""

UPSERT_PLAYER = (
    "INSERT INTO players (id, name) VALUES (?, ?) "
    "ON CONFLICT(id) DO UPDATE SET name = excluded.name"
)


class BadRequest(Exception):
    pass


def reply_name(name):
    return name.replace(",", "").replace("@", "")


class Store:
    """One connection per call; SQLite serialises the writers."""

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        with self.connect() as db:
            db.executescript(SCHEMA)

    @contextlib.contextmanager
    def connect(self):
        """A connection that commits (or rolls back) and is closed when the block ends."""
        db = sqlite3.connect(self.path, timeout=10)
        db.row_factory = sqlite3.Row
        try:
            with db:
                yield db
        finally:
            db.close()

    def rename(self, pid, name):
        with self.lock, self.connect() as db:
            db.execute(UPSERT_PLAYER, (pid, name))

    def set_score(self, pid, name, stage, dif, score, main, support):
        with self.lock, self.connect() as db:
            db.execute(UPSERT_PLAYER, (pid, name))
            # One entry per player, stage and difficulty: the best score with its characters.
            db.execute(
                "INSERT INTO scores (id, stage, dif, score, pid, sid, posted) "
                "VALUES (?, ?, ?, ?, ?, ?, ?) "
                "ON CONFLICT(id, stage, dif) DO UPDATE SET score = excluded.score, "
                "pid = excluded.pid, sid = excluded.sid, posted = excluded.posted "
                "WHERE excluded.score > scores.score",
                (pid, stage, dif, score, main, support, time.time()),
            )

    def add_request(self, pid, name, text):
        with self.lock, self.connect() as db:
            db.execute(
                "INSERT INTO requests (id, name, text, posted) VALUES (?, ?, ?, ?)",
                (pid, name, text, time.time()),
            )

    def ranked(self, stage, dif):
        """Every entry of a stage and difficulty, best first, with its competition rank."""
        with self.connect() as db:
            rows = db.execute(
                "SELECT s.id, COALESCE(p.name, '') AS name, s.score, s.pid, s.sid, "
                "(SELECT COUNT(*) FROM scores o WHERE o.stage = s.stage AND o.dif = s.dif "
                " AND o.score > s.score) + 1 AS rank "
                "FROM scores s LEFT JOIN players p ON p.id = s.id "
                "WHERE s.stage = ? AND s.dif = ? ORDER BY s.score DESC, s.posted ASC",
                (stage, dif),
            ).fetchall()
        return [dict(r) for r in rows]


def row_text(entry):
    return "%s,%d,%d,%d,%d" % (
        reply_name(entry["name"]), entry["rank"], entry["score"], entry["pid"], entry["sid"])


def top_reply(store, pid, stage, dif):
    entries = store.ranked(stage, dif)
    own = next((e for e in entries if e["id"] == pid), None)
    header = "%d,%d,%d,%d" % (stage, dif, own["rank"] if own else 0, own["score"] if own else 0)
    return "@".join([header] + [row_text(e) for e in entries[:TOP_ROWS]])


def near_reply(store, pid, stage, dif):
    entries = store.ranked(stage, dif)
    header = "%d,%d" % (stage, dif)
    index = next((i for i, e in enumerate(entries) if e["id"] == pid), None)
    if index is None:
        return header
    window = entries[max(0, index - NEAR_SPAN):index + NEAR_SPAN + 1]
    return "@".join([header] + [row_text(e) for e in window])


def text_field(form, key, required=True):
    values = form.get(key)
    if values is None:
        if required:
            raise BadRequest("missing %s" % key)
        return ""
    if len(values[0]) > MAX_TEXT:
        raise BadRequest("%s too long" % key)
    return values[0]


def int_field(form, key, allowed=None):
    text = text_field(form, key)
    try:
        value = int(text, 10)
    except ValueError:
        raise BadRequest("%s is not an integer" % key)
    if allowed is not None and value not in allowed:
        raise BadRequest("%s out of range" % key)
    if abs(value) > INT_LIMIT:
        raise BadRequest("%s out of range" % key)
    return value


class QuietServer(ThreadingHTTPServer):
    """A client that hangs up mid-request is routine for a game server: one line, no traceback."""

    def handle_error(self, request, client_address):
        err = sys.exc_info()[1]
        if isinstance(err, (BrokenPipeError, ConnectionResetError, TimeoutError)):
            sys.stderr.write("ranking_server: %s:%d hung up (%s)\n"
                             % (client_address[0], client_address[1], type(err).__name__))
            return
        super().handle_error(request, client_address)


class Handler(BaseHTTPRequestHandler):
    server_version = "HalvoreenRanking/1"
    protocol_version = "HTTP/1.1"
    # A client that stalls mid-request loses its connection instead of holding a thread.
    timeout = 10

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("ranking_server: %s\n" % (fmt % args))

    def send_text(self, status, text, content_type="text/plain; charset=utf-8"):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def endpoint(self):
        path = urllib.parse.urlsplit(self.path).path
        return path[len(PREFIX):] if path.startswith(PREFIX) else None

    def do_GET(self):
        if self.endpoint() != "data.json":
            self.send_text(404, "not found")
            return
        lists = {"play": list(STAGES), "ranking": list(STAGES)}
        self.send_text(200, json.dumps(lists), "application/json")

    def do_POST(self):
        name = self.endpoint()
        handlers = {
            "rename.php": self.rename,
            "setscore.php": self.set_score,
            "request.php": self.post_request,
            "getscore.php": self.get_score,
            "getscore_environ.php": self.get_near,
        }
        handler = handlers.get(name)
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            length = -1
        if length < 0 or length > MAX_BODY:
            # Read what a sane client may still be sending, so it sees the reply, not a reset.
            if 0 < length <= MAX_DRAIN:
                self.rfile.read(length)
            self.send_text(413, "body too long")
            self.close_connection = True
            return
        raw = self.rfile.read(length)
        if handler is None:
            self.send_text(404, "not found")
            return
        try:
            form = urllib.parse.parse_qs(raw.decode("ascii"), keep_blank_values=True,
                                         errors="strict", max_num_fields=16)
            self.send_text(200, handler(form))
        except (BadRequest, ValueError) as err:
            self.send_text(400, "bad request: %s" % err)
        except sqlite3.Error as err:
            sys.stderr.write("ranking_server: database error: %s\n" % err)
            self.send_text(500, "server error")

    def rename(self, form):
        self.server.store.rename(text_field(form, "id"), text_field(form, "name"))
        return "ok"

    def set_score(self, form):
        self.server.store.set_score(
            text_field(form, "id"), text_field(form, "name"),
            int_field(form, "stage", STAGES), int_field(form, "dif", DIFFICULTIES),
            max(0, int_field(form, "score")), int_field(form, "pid", CHARACTERS),
            int_field(form, "sid", CHARACTERS))
        return "ok"

    def post_request(self, form):
        self.server.store.add_request(text_field(form, "id"), text_field(form, "name"),
                                      text_field(form, "text"))
        return "ok"

    def get_score(self, form):
        return top_reply(self.server.store, text_field(form, "id"),
                         int_field(form, "stage", STAGES), int_field(form, "dif", DIFFICULTIES))

    def get_near(self, form):
        return near_reply(self.server.store, text_field(form, "id"),
                          int_field(form, "stage", STAGES), int_field(form, "dif", DIFFICULTIES))


def main(argv=None):
    parser = argparse.ArgumentParser(description="Halvoreen's local ranking server")
    parser.add_argument("--port", type=int, default=8765, help="TCP port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--db", default="ranking-server.sqlite3", help="SQLite database file")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error("--port must lie between 0 and 65535")

    try:
        store = Store(args.db)
    except sqlite3.Error as err:
        sys.stderr.write("ranking_server: cannot open database %s: %s\n" % (args.db, err))
        return 1
    try:
        server = QuietServer(("127.0.0.1", args.port), Handler)
    except OSError as err:
        sys.stderr.write("ranking_server: cannot listen on 127.0.0.1:%d: %s\n" % (args.port, err))
        return 1
    server.daemon_threads = True
    server.store = store
    server.verbose = args.verbose
    print("listening on 127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
