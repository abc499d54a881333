#!/usr/bin/python3
"""Runs tools/ranking_server.py on a free loopback port and checks its six paths over HTTP, on
an SQLite file and on a PostgreSQL database, honest and hostile clients alike. The list replies
are also handed to the game's own reply reader, so "the list still loads in the game" is checked
by the code that loads it.

  ranking_server_test.py SERVER READER [unittest options, e.g. -k Sqlite]

READER is the ranking_reply_check program. The PostgreSQL half runs when HV_TEST_POSTGRES holds
a postgresql:// address of a server on which the test may create databases.
"""

import json
import os
import re
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    HERE, "..", "..", "tools", "ranking_server.py")
READER = sys.argv.pop(1) if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else None
POSTGRES = os.environ.get("HV_TEST_POSTGRES", "")

# The server's limits as the tests that probe them set them: short, so that a test waits for
# the server to act on a limit rather than for the production value to run out.
SHORT_SECONDS = 1.0
SMALL_CAP = 50
# The highest score and the longest id the server takes.
MAX_SCORE = 1_000_000
MAX_ID = 128


def wait_until(condition, seconds=20.0, step=0.01):
    """Polls until condition() holds; False once the deadline has passed without it."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(step)
    return True


def encode(**fields):
    return "&".join("%s=%s" % (k, urllib.parse.quote(str(v), safe="-._~"))
                    for k, v in fields.items()).encode("ascii")


def competition_ranks(best):
    """pid -> rank, from pid -> (score, order of posting), by a plain count."""
    return {p: 1 + sum(1 for s, _ in best.values() if s > score)
            for p, (score, _) in best.items()}


def list_order(best):
    return sorted(best, key=lambda p: (-best[p][0], best[p][1]))


class ServerFixture:
    """A server on a fresh store for each test; each store's class below says where the data
    lives."""

    # --- set-up --------------------------------------------------------------------------

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.target = self.make_store()
        self.proc = None
        self.start_server()
        self.genuine = {}

    def tearDown(self):
        self.stop_server()
        self.drop_store()
        self.dir.cleanup()

    def start_server(self, *options):
        self.log = open(os.path.join(self.dir.name, "server.log"), "a")
        self.proc = subprocess.Popen([SERVER, "--port", "0", "--db", self.target, *options],
                                     stdout=subprocess.PIPE, stderr=self.log, text=True)
        line = self.proc.stdout.readline()
        self.assertTrue(line.startswith("listening on 127.0.0.1:"), line + self.server_log())
        self.port = int(line.rsplit(":", 1)[1])
        self.base = "http://127.0.0.1:%d/app/halvoreen/" % self.port

    def restart_server(self, *options):
        """The same store behind a server started with other options."""
        self.stop_server()
        self.start_server(*options)

    def stop_server(self, sig=signal.SIGTERM):
        if self.proc is None:
            return
        self.proc.send_signal(sig)
        self.proc.wait(timeout=20)
        self.proc.stdout.close()
        self.log.close()
        self.proc = None

    def server_log(self):
        self.log.flush()
        with open(os.path.join(self.dir.name, "server.log")) as f:
            return f.read()

    # --- speaking to the server ------------------------------------------------------------

    def call(self, path, body=None, timeout=10):
        try:
            with urllib.request.urlopen(self.base + path, data=body, timeout=timeout) as reply:
                return reply.status, reply.read().decode("utf-8")
        except urllib.error.HTTPError as err:
            return err.code, err.read().decode("utf-8")

    def score(self, pid, name, score, stage=2, dif=4, main=1, support=0):
        status, text = self.call("setscore.php", encode(id=pid, name=name, stage=stage, dif=dif,
                                                        score=score, pid=main, sid=support))
        self.assertEqual((status, text), (200, "ok"))

    def post_genuine(self):
        """A few honest players whose entries every hostile case must leave alone."""
        for i, score in enumerate([900, 700, 700, 300]):
            self.score("g%d" % i, "genuine%d" % i, score)
            self.genuine["g%d" % i] = score

    def check_genuine_intact(self):
        """Every honest entry is still there, and both lists of its stage load in the game with
        it: its own score in the top list's header, its row in the list around it."""
        entries = dict(self.rows("SELECT id, score FROM scores WHERE stage = 2 AND dif = 4"))
        names = dict(self.rows("SELECT id, name FROM players"))
        for pid, score in self.genuine.items():
            self.assertEqual(entries.get(pid), score, pid)
            header, _ = self.game_reads("top", self.call("getscore.php",
                                                         encode(id=pid, stage=2, dif=4))[1])
            self.assertEqual(header[3], score, pid)
            _, near = self.game_reads("near", self.call("getscore_environ.php",
                                                        encode(id=pid, stage=2, dif=4))[1])
            self.assertIn((score, names[pid]), [(row[1], row[4]) for row in near], pid)

    def game_reads(self, kind, body):
        """The header fields and rows (rank, score, pid, sid, name) the game takes from a
        reply; fails when the game would drop the reply."""
        if READER is None:
            self.skipTest("no reply reader given")
        done = subprocess.run([READER, kind], input=body.encode("utf-8"),
                              capture_output=True, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        lines = done.stdout.decode("utf-8").split("\n")[:-1]
        rows = []
        for line in lines[1:]:
            rank, score, main, support, name = line.split("\t", 4)
            rows.append((int(rank), int(score), int(main), int(support), name))
        return [int(v) for v in lines[0].split()], rows

    def raw(self, data, timeout=10):
        """Sends bytes on a fresh connection and returns everything the server sends back."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as sock:
            sock.sendall(data)
            return self.read_all(sock)

    @staticmethod
    def read_all(sock):
        chunks = []
        try:
            while True:
                chunk = sock.recv(65536)
                if not chunk:
                    break
                chunks.append(chunk)
        except ConnectionResetError:
            pass
        return b"".join(chunks)

    def connectable(self):
        try:
            return self.call("data.json", timeout=5)[0] == 200
        except OSError:
            return False


class ServerCases(ServerFixture):
    """The protocol and the hostile input every store must take."""

    # --- the protocol ----------------------------------------------------------------------

    def test_stage_lists_offer_all_four_stages(self):
        status, text = self.call("data.json")
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(text), {"play": [0, 1, 2, 3], "ranking": [0, 1, 2, 3]})

    def test_top_list_echoes_query_and_ranks_best_first(self):
        self.score("a", "alice", 500, main=0, support=1)
        self.score("b", "bob", 900)
        self.score("a", "alice", 300)  # lower than her best: kept at 500
        self.score("c", "carol", 500)
        status, text = self.call("getscore.php", encode(id="a", stage=2, dif=4))
        self.assertEqual(status, 200)
        self.assertEqual(text, "2,4,2,500@bob,1,900,1,0@alice,2,500,0,1@carol,2,500,1,0")
        status, text = self.call("getscore.php", encode(id="nobody", stage=1, dif=0))
        self.assertEqual((status, text), (200, "1,0,0,0"))

    def test_near_list_is_the_window_around_the_player(self):
        for i in range(20):
            self.score("p%d" % i, "n%d" % i, 1000 - i)
        status, text = self.call("getscore_environ.php", encode(id="p10", stage=2, dif=4))
        self.assertEqual(status, 200)
        records = text.split("@")
        self.assertEqual(records[0], "2,4")
        ranks = [int(r.split(",")[1]) for r in records[1:]]
        self.assertEqual(ranks, list(range(6, 17)))
        status, text = self.call("getscore_environ.php", encode(id="new", stage=2, dif=4))
        self.assertEqual((status, text), (200, "2,4"))

    def test_ranks_agree_with_a_plain_count_for_every_player(self):
        # Ties, the lowest and the highest score taken, and neighbours of each.
        scores = [0, 0, 1, 255, 256, 256, 257, 65535, 65536, 65537, MAX_SCORE - 1, MAX_SCORE,
                  MAX_SCORE, 999, 998, 999, 5000, 5000, 5000, 123456, 98765, 255, 65536, 1, 42]
        best, order = {}, 0
        for i, value in enumerate(scores):
            self.score("p%02d" % i, "n%02d" % i, value)
            best["p%02d" % i] = (value, order)
            order += 1
        # Improvements that move entries across buckets, and uploads that change nothing.
        for pid, value in [("p03", 65536), ("p00", MAX_SCORE), ("p13", 5), ("p20", 5000),
                           ("p21", 254), ("p06", 257)]:
            self.score(pid, "n" + pid[1:], value)
            if value > best[pid][0]:
                best[pid] = (value, order)
            order += 1
        ranks = competition_ranks(best)
        ordered = list_order(best)

        def expected_row(pid):
            return (ranks[pid], best[pid][0], 1, 0, "n" + pid[1:])

        header, top = self.game_reads("top", self.call("getscore.php",
                                                       encode(id="p07", stage=2, dif=4))[1])
        self.assertEqual(header, [2, 4, ranks["p07"], best["p07"][0]])
        self.assertEqual(top, [expected_row(p) for p in ordered])
        for index, pid in enumerate(ordered):
            with self.subTest(pid=pid):
                header, near = self.game_reads(
                    "near", self.call("getscore_environ.php", encode(id=pid, stage=2, dif=4))[1])
                self.assertEqual(header, [2, 4])
                window = ordered[max(0, index - 5):index + 6]
                self.assertEqual(near, [expected_row(p) for p in window])

    def test_top_list_holds_the_best_hundred(self):
        for i in range(130):
            self.score("p%03d" % i, "n%d" % i, i // 2)
        _, top = self.game_reads("top", self.call("getscore.php",
                                                  encode(id="p000", stage=2, dif=4))[1])
        self.assertEqual(len(top), 100)
        self.assertEqual(top[0][:2], (1, 64))
        self.assertEqual(top[-1][:2], (99, 15))  # 15 twice at places 99 and 100

    def test_rename_and_request_are_kept(self):
        self.score("r", "before", 10)
        self.assertEqual(self.call("rename.php", encode(id="r", name="after & more"))[0], 200)
        self.assertEqual(self.call("request.php",
                                   encode(id="r", name="after", text="more\nstages+"))[0], 200)
        _, text = self.call("getscore.php", encode(id="r", stage=2, dif=4))
        self.assertEqual(text, "2,4,1,10@after & more,1,10,1,0")
        self.assertEqual(self.rows("SELECT id, name, text FROM requests"),
                         [("r", "after", "more\nstages+")])

    # --- hostile input ---------------------------------------------------------------------

    def test_every_stored_name_follows_the_game_name_rule(self):
        self.post_genuine()
        cases = [
            ("long", "x" * 5000, "x" * 20),
            ("twenty-one", "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"),
            ("japanese", "ランキングに載りたいです" * 3, ("ランキングに載りたいです" * 3)[:20]),
            ("emoji", "😀" * 25, "😀" * 20),
            ("separators", "x,9,9@evil,1", "x99evil1"),
            ("control", "a\x00b\x1fc\x7fd\x85e\nf\tg", "abcdefg"),
            ("sql", "'); DROP TABLE scores;--", "'); DROP TABLE score"),
            ("form characters", "a&b=c%d+e f", "a&b=c%d+e f"),
            ("empty", "", ""),
        ]
        for label, name, stored in cases:
            with self.subTest(name=label):
                self.score("h-" + label, name, 50)
                self.assertEqual(self.rows("SELECT name FROM players WHERE id = ?",
                                           ("h-" + label,)), [(stored,)])
                self.check_genuine_intact()
        # Bytes that are not UTF-8 are left out of a name; the score still counts.
        for label, encoded, stored in [("invalid", "ab%FF%FEcd", "abcd"),
                                       ("cut sequence", "%E3%81x", "x"),
                                       ("surrogate", "a%ED%A0%80b", "ab")]:
            with self.subTest(name=label):
                body = ("id=u-%s&name=%s&stage=2&dif=4&score=60&pid=1&sid=0"
                        % (label.replace(" ", "-"), encoded)).encode("ascii")
                self.assertEqual(self.call("setscore.php", body), (200, "ok"))
                self.assertEqual(self.rows("SELECT name FROM players WHERE id = ?",
                                           ("u-" + label.replace(" ", "-"),)), [(stored,)])
        self.check_genuine_intact()

    def test_forged_long_names_never_hide_a_list(self):
        # The worst case the game may have to read: a full list of the longest names allowed,
        # each character four bytes, with the largest scores.
        self.post_genuine()
        name = "😀" * 4000
        for i in range(120):
            self.score("f%03d" % i, name, MAX_SCORE - i, main=5, support=5)
        body = self.call("getscore.php", encode(id="f119", stage=2, dif=4))[1]
        header, top = self.game_reads("top", body)
        self.assertEqual(header, [2, 4, 120, MAX_SCORE - 119])
        self.assertEqual(len(top), 100)
        self.assertTrue(all(row[4] == "😀" * 20 for row in top))
        self.assertLess(len(body.encode("utf-8")), 16 * 1024)
        _, near = self.game_reads("near", self.call("getscore_environ.php",
                                                    encode(id="g3", stage=2, dif=4))[1])
        self.assertEqual([row[4] for row in near][-1], "genuine3")
        self.check_genuine_intact()

    def test_bad_requests_are_refused_without_harm(self):
        self.post_genuine()
        score = dict(id="a", name="n", stage=0, dif=0, score=1, pid=0, sid=0)
        cases = [
            ("getscore.php", encode(id="a", stage=9, dif=0), 400),
            ("getscore.php", encode(id="a", stage="x", dif=0), 400),
            ("getscore.php", encode(id="a", stage=0), 400),
            ("setscore.php", encode(**dict(score, pid=7)), 400),
            ("setscore.php", encode(**dict(score, score=2**31)), 400),
            ("setscore.php", encode(**dict(score, score=MAX_SCORE + 1)), 400),
            ("setscore.php", encode(**dict(score, id="x" * (MAX_ID + 1))), 400),
            ("getscore.php", encode(id="x" * (MAX_ID + 1), stage=0, dif=0), 400),
            ("setscore.php", b"id=%FF&name=n&stage=0&dif=0&score=1&pid=0&sid=0", 400),
            ("setscore.php", b"id=a%00b&name=n&stage=0&dif=0&score=1&pid=0&sid=0", 400),
            ("setscore.php", "id=ä&name=n&stage=0&dif=0&score=1&pid=0&sid=0".encode(), 400),
            ("setscore.php", encode(**dict(score, id="x" * 5000)), 400),
            ("setscore.php", b"&".join([b"a=1"] * 40), 400),
            ("request.php", encode(id="a", name="n", text="%s" % ("t" * 5000)), 400),
            ("request.php", b"id=a&name=n&text=%C3", 400),
            ("nothing.php", encode(id="a"), 404),
            ("setscore.php", b"x" * (70 * 1024), 413),
        ]
        # SQL in every field: refused where a number belongs, kept as plain data elsewhere.
        injection = "0; DROP TABLE scores; --"
        for key in ("stage", "dif", "score", "pid", "sid"):
            cases.append(("setscore.php", encode(**dict(score, **{key: injection})), 400))
        for path in ("getscore.php", "getscore_environ.php"):
            for key in ("stage", "dif"):
                query = dict(id="a", stage=0, dif=0)
                cases.append((path, encode(**dict(query, **{key: injection})), 400))
        for path, body, expected in cases:
            with self.subTest(path=path, body=body[:60]):
                self.assertEqual(self.call(path, body)[0], expected)
        sly = "x' OR '1'='1"
        self.score(sly, injection, 5, stage=0, dif=0)
        self.assertEqual(self.call("request.php", encode(id=sly, name=sly, text=injection)),
                         (200, "ok"))
        self.assertEqual(self.call("getscore.php", encode(id=sly, stage=0, dif=0))[1],
                         "0,0,1,5@0; DROP TABLE scores,1,5,1,0")
        self.assertEqual(self.rows("SELECT text FROM requests WHERE id = ?", (sly,)),
                         [(injection,)])
        self.assertEqual(self.call("data.json")[0], 200)
        self.check_genuine_intact()

    def test_forged_and_broken_transfers_are_cut_off(self):
        self.restart_server("--request-seconds", str(SHORT_SECONDS))
        self.post_genuine()
        head = ("POST /app/halvoreen/setscore.php HTTP/1.1\r\nHost: x\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\n")
        valid = encode(id="late", name="late", stage=2, dif=4, score=1, pid=0, sid=0)
        cases = [
            ("length far past the cap", (head + "Content-Length: 1000000000\r\n\r\nid=a")
             .encode(), b" 413 "),
            ("chunked past the cap", (head + "Transfer-Encoding: chunked\r\n\r\n").encode()
             + b"".join(b"8000\r\n" + b"a" * 0x8000 + b"\r\n" for _ in range(3)) + b"0\r\n\r\n",
             b" 413 "),
            ("header flood", (head + "X-Pad: %s\r\n" % ("p" * 9000)).encode() + b"\r\n",
             b" 400 "),
            ("many headers", (head + "".join("X-%d: 1\r\n" % i for i in range(200))).encode()
             + b"\r\n", b" 400 "),
            ("not http", b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03" * 20 + b"\r\n\r\n",
             b" 400 "),
        ]
        for label, data, status in cases:
            with self.subTest(case=label):
                reply = self.raw(data)
                self.assertIn(status, reply.split(b"\r\n", 1)[0])
        # A client that hangs up halfway through its body stores nothing.
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as sock:
            sock.sendall((head + "Content-Length: %d\r\n\r\n" % len(valid)).encode()
                         + valid[:len(valid) // 2])
        # A store of the half body would come with the next write: one more write answered
        # means the half one was either stored before it or never.
        self.score("g9", "genuine9", 1)
        self.genuine["g9"] = 1
        self.assertEqual(self.rows("SELECT id FROM scores WHERE id = 'late'"), [])
        self.check_genuine_intact()

    def test_slow_clients_are_dropped_while_others_are_answered(self):
        # Each drip sends a piece well within any per-read time-out, so only a limit on the
        # whole request drops it, and the limit leaves the honest call below ample room.
        self.restart_server("--request-seconds", str(1.5 * SHORT_SECONDS))
        self.post_genuine()
        head = b"POST /app/halvoreen/getscore.php HTTP/1.1\r\nHost: x\r\n"
        body = encode(id="g0", stage=2, dif=4)
        drips = {
            # One header line now and then, each well within any per-read time-out.
            "headers": [head] + [b"X-Slow-%d: 1\r\n" % i for i in range(40)],
            "body": [head + b"Content-Length: %d\r\n\r\n" % len(body)]
                    + [bytes([c]) for c in body],
        }
        results = {}

        started = {}

        def drip(label, pieces):
            with socket.create_connection(("127.0.0.1", self.port), timeout=15) as sock:
                try:
                    for count, piece in enumerate(pieces):
                        sock.sendall(piece)
                        started[label] = True
                        time.sleep(0.25)
                    results[label] = "finished"
                except (BrokenPipeError, ConnectionResetError):
                    results[label] = "dropped after %d of %d pieces" % (count, len(pieces))

        threads = [threading.Thread(target=drip, args=item) for item in drips.items()]
        for t in threads:
            t.start()
        self.assertTrue(wait_until(lambda: len(started) == len(drips)))
        # Answered while both drips are still connected: neither holds the server.
        self.assertEqual(self.call("getscore.php", body, timeout=10)[0], 200)
        self.assertEqual(results, {})
        for t in threads:
            t.join(30)
        for label in drips:
            with self.subTest(drip=label):
                self.assertTrue(results[label].startswith("dropped"), results[label])
        self.check_genuine_intact()

    def test_hundreds_of_idle_connections_neither_block_nor_stay(self):
        self.restart_server("--request-seconds", str(SHORT_SECONDS),
                            "--keepalive-seconds", str(SHORT_SECONDS),
                            "--max-per-address", "1000")
        self.post_genuine()
        idle = []
        try:
            for i in range(500):
                sock = socket.create_connection(("127.0.0.1", self.port), timeout=10)
                if i % 2:
                    sock.sendall(b"POST /app/halvoreen/setscore.php HTTP/1.1\r\n")
                idle.append(sock)
            status, _ = self.call("getscore.php", encode(id="g0", stage=2, dif=4), timeout=5)
            self.assertEqual(status, 200)
            self.score("g9", "genuine4", 100)
            self.genuine["g9"] = 100
            # Each one is closed by the server: the read ends with the end of the stream
            # (or a reset), long before its own deadline.
            for sock in idle[::50]:
                sock.settimeout(10 * SHORT_SECONDS)
                self.assertEqual(self.read_all(sock), b"")
        finally:
            for sock in idle:
                sock.close()
        self.check_genuine_intact()

    def test_connections_past_the_cap_are_refused_not_served_by_threads(self):
        self.restart_server("--max-connections", str(SMALL_CAP))
        self.post_genuine()
        held = []
        try:
            for _ in range(SMALL_CAP + 100):
                held.append(socket.create_connection(("127.0.0.1", self.port), timeout=10))
            # The ones past the cap are closed at once; the ones within it are served.
            for index, sock in enumerate(held[SMALL_CAP:]):
                with self.subTest(past_the_cap=index):
                    self.assertEqual(self.read_all(sock), b"")
            first = held[0]
            body = encode(id="g0", stage=2, dif=4)
            first.sendall(b"POST /app/halvoreen/getscore.php HTTP/1.1\r\nHost: x\r\n"
                          b"Connection: close\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
            self.assertIn(b" 200 ", self.read_all(first).split(b"\r\n", 1)[0])
        finally:
            for sock in held:
                sock.close()
        # Closed connections free their places: a new client is served again.
        self.assertTrue(wait_until(self.connectable))
        self.check_genuine_intact()

    def test_every_accepted_score_survives_a_crash(self):
        accepted = {}
        lock = threading.Lock()

        def post(worker):
            for i in range(200):
                pid = "w%d-%d" % (worker, i)
                try:
                    status, text = self.call("setscore.php", encode(
                        id=pid, name=pid, stage=1, dif=2, score=i * 7 + worker, pid=2, sid=3),
                        timeout=5)
                except OSError:
                    return
                if (status, text) == (200, "ok"):
                    with lock:
                        accepted[pid] = i * 7 + worker

        threads = [threading.Thread(target=post, args=(w,)) for w in range(4)]
        for t in threads:
            t.start()
        reached = wait_until(lambda: len(accepted) >= 150)
        self.stop_server(signal.SIGKILL)
        for t in threads:
            t.join(30)
        self.assertTrue(reached, "only %d uploads accepted" % len(accepted))
        self.start_server()
        stored = dict(self.rows("SELECT id, score FROM scores WHERE stage = 1 AND dif = 2"))
        for pid, score in accepted.items():
            self.assertEqual(stored.get(pid), score, pid)
        # The rank counts came through the crash with the entries they count.
        best = {pid: (score, 0) for pid, score in stored.items()}
        ranks = competition_ranks(best)
        for pid in list(stored)[::25]:
            header, _ = self.game_reads("top", self.call("getscore.php",
                                                         encode(id=pid, stage=1, dif=2))[1])
            self.assertEqual(header[2], ranks[pid], pid)


class SqliteStore:
    def make_store(self):
        self.db = os.path.join(self.dir.name, "ranking.sqlite3")
        return self.db

    def drop_store(self):
        pass

    def rows(self, sql, args=()):
        with sqlite3.connect(self.db) as db:
            return db.execute(sql, args).fetchall()


class SqliteRankingServerTest(SqliteStore, ServerCases, unittest.TestCase):

    def test_a_file_from_before_the_rank_counts_keeps_its_entries(self):
        self.stop_server()
        os.remove(self.db)
        with sqlite3.connect(self.db) as db:
            db.executescript(
                "CREATE TABLE players (id TEXT PRIMARY KEY, name TEXT NOT NULL);"
                "CREATE TABLE scores (id TEXT NOT NULL, stage INTEGER NOT NULL,"
                " dif INTEGER NOT NULL, score INTEGER NOT NULL, pid INTEGER NOT NULL,"
                " sid INTEGER NOT NULL, posted REAL NOT NULL, PRIMARY KEY (id, stage, dif));"
                "CREATE TABLE requests (id TEXT NOT NULL, name TEXT NOT NULL, text TEXT NOT NULL,"
                " posted REAL NOT NULL);"
                "INSERT INTO players VALUES ('a', 'alice'), ('b', 'bob'), ('c', 'carol');"
                "INSERT INTO scores VALUES ('a', 2, 4, 500, 0, 1, 1.0), ('b', 2, 4, 900, 1, 0, 2.0),"
                " ('c', 2, 4, 70000, 1, 0, 3.0);")
        self.start_server()
        self.score("d", "dave", 800)
        self.score("a", "alice", 950)
        self.assertEqual(self.call("getscore.php", encode(id="b", stage=2, dif=4))[1],
                         "2,4,3,900@carol,1,70000,1,0@alice,2,950,1,0@bob,3,900,1,0"
                         "@dave,4,800,1,0")


    def test_operators_get_stamped_lines_an_access_log_and_no_password(self):
        self.restart_server("--access-log")
        self.score("op", "op", 5)
        self.assertEqual(self.call("getscore.php", encode(id="op", stage=2, dif=4))[0], 200)
        lines = self.server_log().splitlines()
        stamp = r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z ranking_server\[\d+\] "
        for line in lines:
            self.assertRegex(line, stamp)
        self.assertTrue(any(re.search(stamp + r"127\.0\.0\.1 POST /app/halvoreen/getscore\.php "
                                      r"200 \d+ [\d.]+ms$", line) for line in lines), lines)
        # A database that is not there: a bounded wait, a clear line, the password kept out.
        secret = "pw-%s" % uuid.uuid4().hex
        env = dict(os.environ, HALVOREEN_RANKING_DB="postgresql://someone:%s@127.0.0.1:1/x"
                   % secret)
        done = subprocess.run([SERVER, "--port", "0", "--wait-seconds", "0.3"], env=env,
                              capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 1)
        self.assertNotIn(secret, done.stdout + done.stderr)
        self.assertIn("cannot open database postgresql://someone:***@127.0.0.1:1/x",
                      done.stderr)


class PostgresStore:
    admin = None

    @classmethod
    def setUpClass(cls):
        if not POSTGRES:
            reason = ("no PostgreSQL to test on: tools/test.sh runs these tests in a throwaway "
                      "cluster; by hand, set HV_TEST_POSTGRES to a postgresql:// address where "
                      "databases may be created")
            sys.stderr.write("PostgreSQL store skipped: %s\n" % reason)
            raise unittest.SkipTest(reason)
        import psycopg

        cls.psycopg = psycopg
        cls.admin = psycopg.connect(POSTGRES, autocommit=True)

    @classmethod
    def tearDownClass(cls):
        if cls.admin is not None:
            cls.admin.close()

    def make_store(self):
        self.dbname = "hv_test_%s" % uuid.uuid4().hex[:12]
        self.admin.execute('CREATE DATABASE "%s"' % self.dbname)
        scheme, rest = POSTGRES.split("://", 1)
        return "%s://%s/%s" % (scheme, rest.split("/", 1)[0], self.dbname)

    def drop_store(self):
        self.admin.execute('DROP DATABASE IF EXISTS "%s" WITH (FORCE)' % self.dbname)

    def rows(self, sql, args=()):
        with self.psycopg.connect(self.target) as db:
            return [tuple(r) for r in db.execute(sql.replace("?", "%s"), args).fetchall()]


class PostgresRankingServerTest(PostgresStore, ServerCases, unittest.TestCase):
    pass


if __name__ == "__main__":
    unittest.main(verbosity=1)
