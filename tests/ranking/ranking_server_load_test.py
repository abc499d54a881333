#!/usr/bin/python3
"""The ranking server under attack, under a stop and past one process: what a hostile client
can make it hold, what a stalled database does to the others, that SIGTERM answers what it has
begun, and that several processes on one PostgreSQL database lose nothing and rank exactly.

  ranking_server_load_test.py SERVER READER [unittest options, e.g. -k Sqlite]

The same arguments and environment as ranking_server_test.py, whose fixture it uses. Nothing
here measures time: the figures are bench/ranking_server_bench.py's.
"""

import http.client
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ranking_server_test as base  # noqa: E402  (takes SERVER and READER off the arguments)
from ranking_server_test import encode, competition_ranks, list_order, wait_until  # noqa: E402

# What a connection may make the server hold, as the server states it: the head, the body,
# what is sent ahead, plus the reply buffered for a client that does not read.
PER_CONNECTION_BYTES = 8 * 1024 + 64 * 1024 + 64 * 1024
# Room for the interpreter's own growth while the test runs (its allocator, the lists).
SLACK_BYTES = 32 * 1024 * 1024


def resident_bytes(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmRSS for %d" % pid)


class LoadCases(base.ServerFixture):
    """Each attack beside a genuine client, who must be served throughout."""

    def genuine_served(self, calls=20):
        """A genuine player's top lists and an upload, every one answered."""
        for i in range(calls):
            status, _ = self.call("getscore.php", encode(id="g0", stage=2, dif=4))
            self.assertEqual(status, 200)
        self.score("g-live", "live", 77)
        self.genuine["g-live"] = 77

    def test_poison_ids_fail_alone(self):
        # Ids long enough to break an index entry, among genuine uploads in flight at once.
        self.post_genuine()
        poison = "p" * 3000
        outcomes = {"poison": [], "genuine": []}

        def post(worker):
            for i in range(40):
                if i % 2:
                    body = encode(id=poison + str(i), name="x", stage=2, dif=4, score=5,
                                  pid=0, sid=0)
                    outcomes["poison"].append(self.call("setscore.php", body)[0])
                else:
                    pid = "gen%d-%d" % (worker, i)
                    body = encode(id=pid, name=pid, stage=2, dif=4, score=i + worker, pid=0,
                                  sid=0)
                    outcomes["genuine"].append((pid, i + worker,
                                                self.call("setscore.php", body)))

        threads = [threading.Thread(target=post, args=(w,)) for w in range(4)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(60)
        self.assertEqual(set(outcomes["poison"]), {400})
        stored = dict(self.rows("SELECT id, score FROM scores WHERE stage = 2 AND dif = 4"))
        for pid, score, reply in outcomes["genuine"]:
            self.assertEqual((reply, stored.get(pid)), ((200, "ok"), score), pid)
        self.assertEqual(self.call("getscore.php", encode(id=poison, stage=2, dif=4))[0], 400)
        self.check_genuine_intact()

    def test_held_headers_stay_within_the_memory_bound(self):
        self.restart_server("--request-seconds", "3", "--max-per-address", "1000")
        self.post_genuine()
        before = resident_bytes(self.proc.pid)
        held = []
        try:
            # Each just below the head limit, in header lines of 4 KiB, never finished.
            line = b"X-Pad: " + b"p" * 4000 + b"\r\n"
            for _ in range(400):
                sock = socket.create_connection(("127.0.0.1", self.port), timeout=10)
                sock.sendall(b"POST /app/halvoreen/getscore.php HTTP/1.1\r\n" + line + line[:-200])
                held.append(sock)
            self.genuine_served()
            grown = resident_bytes(self.proc.pid) - before
            self.assertLess(grown, 400 * PER_CONNECTION_BYTES + SLACK_BYTES)
            for sock in held[::40]:
                self.assertEqual(self.read_all(sock), b"")  # dropped at the request limit
        finally:
            for sock in held:
                sock.close()
        self.check_genuine_intact()

    def test_a_pipeline_never_read_is_bounded_then_dropped(self):
        self.restart_server("--write-seconds", "1", "--max-per-address", "1000")
        self.post_genuine()
        before = resident_bytes(self.proc.pid)
        request = (b"POST /app/halvoreen/getscore.php HTTP/1.1\r\nHost: x\r\n"
                   b"Content-Length: 20\r\n\r\nid=g0&stage=2&dif=4&")
        pipeline = request * 20000
        ends = {}

        def flood(index):
            with socket.create_connection(("127.0.0.1", self.port), timeout=10) as sock:
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                try:
                    # It goes on sending, and never reads, until the server drops it.
                    sock.sendall(pipeline)
                    wait_until(lambda: sock.sendall(request * 100), seconds=30)
                    ends[index] = "all sent"
                except (BrokenPipeError, ConnectionResetError):
                    ends[index] = "dropped"
                except socket.timeout:
                    ends[index] = "still held"

        threads = [threading.Thread(target=flood, args=(i,)) for i in range(10)]
        for t in threads:
            t.start()
        self.genuine_served()
        grown = resident_bytes(self.proc.pid) - before
        self.assertLess(grown, 10 * PER_CONNECTION_BYTES + SLACK_BYTES)
        for t in threads:
            t.join(60)
        self.assertEqual(set(ends.values()), {"dropped"}, ends)
        self.assertTrue(wait_until(lambda: "read no reply" in self.server_log()), self.server_log())
        self.check_genuine_intact()

    def test_one_address_takes_no_more_than_its_share(self):
        self.restart_server("--max-per-address", "20")
        self.post_genuine()
        held = []
        try:
            for _ in range(60):
                sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                try:
                    sock.bind(("127.0.0.2", 0))
                except OSError:
                    sock.close()
                    self.skipTest("no second loopback address to attack from")
                sock.settimeout(10)
                sock.connect(("127.0.0.1", self.port))
                held.append(sock)
            for index, sock in enumerate(held[20:]):
                with self.subTest(past_the_share=index):
                    self.assertEqual(self.read_all(sock), b"")
            self.genuine_served()
        finally:
            for sock in held:
                sock.close()
        self.check_genuine_intact()

    def test_a_stalled_database_answers_uploads_503_and_lists_go_on(self):
        self.restart_server("--db-seconds", "0.5")
        self.post_genuine()
        self.assertEqual(self.health(), 200)
        with self.stalled_store():
            for i in range(5):
                body = encode(id="s%d" % i, name="s", stage=2, dif=4, score=5, pid=0, sid=0)
                self.assertEqual(self.call("setscore.php", body)[0], 503)
            for _ in range(5):
                self.assertEqual(self.call("getscore.php", encode(id="g0", stage=2, dif=4))[0],
                                 200)
        self.assertTrue(wait_until(self.upload_works))
        log = self.server_log()
        # One line when it went, one when it came back: not one per failed upload.
        self.assertEqual(log.count("database unavailable"), 1, log)
        self.assertEqual(log.count("database available again"), 1, log)
        self.check_genuine_intact()

    def health(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request("GET", "/healthz")
            return conn.getresponse().status
        finally:
            conn.close()

    def upload_works(self):
        body = encode(id="after", name="after", stage=2, dif=4, score=3, pid=0, sid=0)
        return self.call("setscore.php", body) == (200, "ok")

    def test_sigterm_answers_every_request_begun_and_keeps_every_ok(self):
        accepted, failures = {}, []
        lock = threading.Lock()
        go = threading.Event()

        def post(worker):
            conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=20)
            for i in range(100000):
                pid = "t%d-%d" % (worker, i)
                body = encode(id=pid, name=pid, stage=1, dif=2, score=i, pid=2, sid=3)
                try:
                    conn.request("POST", "/app/halvoreen/setscore.php", body=body)
                    reply = conn.getresponse()
                    text = reply.read().decode("utf-8")
                except ConnectionRefusedError:
                    return  # the server stopped accepting: the client is told at once
                except (OSError, http.client.HTTPException) as err:
                    with lock:
                        failures.append((pid, repr(err)))
                    return
                if (reply.status, text) == (200, "ok"):
                    with lock:
                        accepted[pid] = i
                    if len(accepted) >= 200:
                        go.set()
                else:
                    with lock:
                        failures.append((pid, reply.status, text))

        threads = [threading.Thread(target=post, args=(w,)) for w in range(8)]
        for t in threads:
            t.start()
        self.assertTrue(go.wait(30))
        proc, self.proc = self.proc, None
        proc.send_signal(signal.SIGTERM)
        self.assertEqual(proc.wait(timeout=30), 0)
        proc.stdout.close()
        self.log.close()
        for t in threads:
            t.join(30)
        self.assertEqual(failures, [])
        self.start_server()
        stored = dict(self.rows("SELECT id, score FROM scores WHERE stage = 1 AND dif = 2"))
        for pid, score in accepted.items():
            self.assertEqual(stored.get(pid), score, pid)


class SqliteStalled:
    def stalled_store(self):
        test = self

        class Held:
            def __enter__(self):
                self.db = sqlite3.connect(test.db, isolation_level=None)
                self.db.execute("BEGIN EXCLUSIVE")

            def __exit__(self, *_):
                self.db.execute("ROLLBACK")
                self.db.close()

        return Held()


class PostgresStalled:
    def stalled_store(self):
        test = self

        class Held:
            def __enter__(self):
                self.db = test.psycopg.connect(test.target)
                self.db.execute("LOCK TABLE players, scores, requests IN ACCESS EXCLUSIVE MODE")

            def __exit__(self, *_):
                self.db.rollback()
                self.db.close()

        return Held()


class SqliteRankingServerLoadTest(base.SqliteStore, SqliteStalled, LoadCases, unittest.TestCase):
    pass


class PostgresRankingServerLoadTest(base.PostgresStore, PostgresStalled, LoadCases,
                                    unittest.TestCase):
    def start_servers(self, count, *options):
        procs = [subprocess.Popen([base.SERVER, "--port", "0", "--db", self.target, *options],
                                  stdout=subprocess.PIPE, stderr=self.log, text=True)
                 for _ in range(count)]
        self.addCleanup(self.stop_all, procs)
        ports = []
        for proc in procs:
            line = proc.stdout.readline()
            self.assertTrue(line.startswith("listening on 127.0.0.1:"), line + self.server_log())
            ports.append(int(line.rsplit(":", 1)[1]))
        return ports

    @staticmethod
    def stop_all(procs):
        for proc in procs:
            proc.send_signal(signal.SIGTERM)
        for proc in procs:
            proc.wait(timeout=30)
            proc.stdout.close()

    def call_at(self, port, path, body):
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        try:
            conn.request("POST", "/app/halvoreen/" + path, body=body)
            reply = conn.getresponse()
            return reply.status, reply.read().decode("utf-8")
        finally:
            conn.close()

    def test_processes_started_together_on_a_fresh_database_all_start(self):
        self.stop_server()
        self.drop_store()
        self.target = self.make_store()
        self.log = open(os.path.join(self.dir.name, "server.log"), "a")
        self.addCleanup(self.log.close)
        ports = self.start_servers(4)
        for port in ports:
            self.assertEqual(self.call_at(port, "getscore.php", encode(id="a", stage=0, dif=0)),
                             (200, "0,0,0,0"))

    def test_lost_database_links_cost_no_upload_and_are_followed_again(self):
        other = self.start_servers(1)[0]
        self.score("before", "before", 10)
        # Every link of both processes cut, as a restarted database would.
        self.admin.execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE datname = %s AND pid <> pg_backend_pid()", (self.dbname,))
        reply = self.call("setscore.php", encode(id="after", name="after", stage=2, dif=4,
                                                 score=20, pid=1, sid=0))
        self.assertEqual(reply, (200, "ok"), self.server_log())
        expected = "2,4,0,0@after,1,20,1,0@before,2,10,1,0"
        self.assertTrue(wait_until(lambda: self.call_at(other, "getscore.php", encode(
            id="x", stage=2, dif=4))[1] == expected), self.server_log())
        self.assertIn("following other processes' changes again", self.server_log())

    def test_several_processes_lose_nothing_and_rank_exactly(self):
        ports = self.start_servers(3) + [self.port]
        best, order, lock = {}, [0], threading.Lock()
        failures = []

        def post(worker):
            # The same players through every process, improving and not, renamed on the way.
            for i in range(60):
                pid = "m%d" % ((worker * 7 + i) % 40)
                score = (i * 37 + worker * 11) % 500
                port = ports[(worker + i) % len(ports)]
                reply = self.call_at(port, "setscore.php", encode(
                    id=pid, name="n" + pid, stage=3, dif=1, score=score, pid=0, sid=1))
                if reply != (200, "ok"):
                    failures.append(reply)
                    continue
                with lock:
                    if pid not in best or score > best[pid][0]:
                        best[pid] = (score, order[0])
                    order[0] += 1

        threads = [threading.Thread(target=post, args=(w,)) for w in range(8)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(60)
        self.assertEqual(failures, [])
        stored = dict(self.rows("SELECT id, score FROM scores WHERE stage = 3 AND dif = 1"))
        self.assertEqual(stored, {pid: score for pid, (score, _) in best.items()})
        ranks = competition_ranks(best)
        expected_top = [(ranks[p], best[p][0]) for p in
                        sorted(best, key=lambda p: (-best[p][0], p))]

        def top_at(port):
            text = self.call_at(port, "getscore.php", encode(id="m0", stage=3, dif=1))[1]
            header, top = self.game_reads("top", text)
            return header[2:], [(row[0], row[1]) for row in top]

        for port in ports:
            with self.subTest(port=port):
                # Every process hears the others' commits; once quiet, all agree exactly.
                self.assertTrue(wait_until(lambda: top_at(port) == (
                    [ranks["m0"], best["m0"][0]], expected_top)), top_at(port))
                for pid in list_order(best)[::7]:
                    _, near = self.game_reads("near", self.call_at(
                        port, "getscore_environ.php", encode(id=pid, stage=3, dif=1))[1])
                    self.assertIn((ranks[pid], best[pid][0], "n" + pid),
                                  [(r[0], r[1], r[4]) for r in near])


if __name__ == "__main__":
    unittest.main(verbosity=1)
