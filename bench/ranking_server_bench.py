#!/usr/bin/python3
"""Measures the ranking server (tools/ranking_server.py) on loopback and prints the figures,
beside plain PostgreSQL (pgbench on the same table and index) and Redis sorted sets
(redis-benchmark) measured in the same run:

  lists      --scores entries on one list; top lists and the list around the middle player at
             64 clients (wrk), on SQLite with one process and on PostgreSQL with 1, 2 and 4
             processes sharing one port; requests a second and the 99th percentile.
  uploads    new players posting at 64 clients (wrk) on the same set-ups; then every "ok"
             must be stored, and the ranks of the first, the middle and the last player must
             equal a plain count, asked of every process.
  hostile    one process on PostgreSQL under each attack (poison ids, held headers, a
             pipeline never read, one address past its share, a stalled database) beside a
             genuine client: its 99th percentile and the server's peak memory.
  stop       SIGTERM under 64 uploading clients: requests unanswered, "ok"s not stored.

  cmake --build build --target ranking_server_bench
  bench/ranking_server_bench.py [--scores N] [--seconds S]

It needs wrk (Debian's wrk), pgbench (comes with Debian's postgresql) and, for the Redis
figures, redis-server and redis-benchmark (Debian's redis-server and redis-tools). None of them
is needed by the game or its tests; install them for measuring only. The PostgreSQL part runs when HV_BENCH_POSTGRES holds a postgresql:// address where
databases may be created (the build target starts a throwaway cluster with pg_virtualenv).
Everything runs on 127.0.0.1 and stops by itself.
"""

import argparse
import http.client
import os
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "tools", "ranking_server.py")
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import ranking_store  # noqa: E402
STAGE, DIF = 2, 4
CLIENTS = 64
PREFIX = "/app/halvoreen/"


def encode(**fields):
    return "&".join("%s=%s" % (k, urllib.parse.quote(str(v), safe="-._~"))
                    for k, v in fields.items())


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def resident_bytes(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


class Servers:
    """count processes of the server on one port."""

    def __init__(self, target, count, *options):
        self.port = free_port()
        self.log = tempfile.TemporaryFile("w+")
        self.procs = []
        for _ in range(count):
            proc = subprocess.Popen(
                [SERVER, "--port", str(self.port), "--db", target, "--reuse-port",
                 "--max-per-address", "4096", "--wait-seconds", "10", *options],
                stdout=subprocess.PIPE, stderr=self.log, text=True)
            self.procs.append(proc)
        for proc in self.procs:
            line = proc.stdout.readline()
            if not line.startswith("listening on"):
                self.log.seek(0)
                raise RuntimeError("the server did not start: %r %s" % (line, self.log.read()))

    def memory(self):
        return max(resident_bytes(p.pid) for p in self.procs)

    def stop(self):
        for proc in self.procs:
            proc.send_signal(signal.SIGTERM)
        for proc in self.procs:
            proc.wait(timeout=60)
            proc.stdout.close()
        self.log.close()


def post(port, path, body, timeout=30):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    try:
        conn.request("POST", PREFIX + path, body=body,
                     headers={"Content-Type": "application/x-www-form-urlencoded"})
        reply = conn.getresponse()
        return reply.status, reply.read().decode("utf-8")
    finally:
        conn.close()


LUA_FIXED = """
wrk.method = "POST"
wrk.body = "%s"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
"""

LUA_UPLOADS = """
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("tid", threads)
end
local counter = 0
local prefix = nil
function init(args)
  prefix = args[1] .. "-" .. tid .. "-"
end
function request()
  counter = counter + 1
  local body = "id=" .. prefix .. counter .. "&name=bench&stage=%d&dif=%d&score=" ..
               (counter * 7919 %% 1000000) .. "&pid=1&sid=2"
  return wrk.format("POST", nil, {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
""" % (STAGE, DIF)


def unit_ms(text):
    value = float(re.match(r"[\d.]+", text).group(0))
    if text.endswith("us"):
        return value / 1000
    if text.endswith("ms"):
        return value
    if text.endswith("s"):
        return value * 1000
    return value


def wrk(port, path, script, seconds, *args):
    with tempfile.NamedTemporaryFile("w", suffix=".lua") as lua:
        lua.write(script)
        lua.flush()
        done = subprocess.run(
            ["wrk", "-t", "8", "-c", str(CLIENTS), "-d", "%ds" % seconds, "--latency",
             "-s", lua.name, "http://127.0.0.1:%d%s%s" % (port, PREFIX, path), "--", *args],
            capture_output=True, text=True, timeout=seconds + 60)
    out = done.stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    total = int(re.search(r"(\d+) requests in", out).group(1))
    p99 = unit_ms(re.search(r"99%\s+(\S+)", out).group(1))
    bad = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    errors = re.search(r"Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)", out)
    return {"rate": rate, "total": total, "p99": p99, "bad": int(bad.group(1)) if bad else 0,
            "errors": sum(map(int, errors.groups())) if errors else 0}


class Postgres:
    def __init__(self, admin_target):
        import psycopg

        self.psycopg = psycopg
        self.admin_target = admin_target
        self.admin = psycopg.connect(admin_target, autocommit=True)
        self.made = []

    def database(self):
        name = "hv_bench_%s" % uuid.uuid4().hex[:10]
        self.admin.execute('CREATE DATABASE "%s"' % name)
        self.made.append(name)
        scheme, rest = self.admin_target.split("://", 1)
        return "%s://%s/%s" % (scheme, rest.split("/", 1)[0], name), name

    def fill(self, target, count):
        """The server's tables, then count entries written straight into them."""
        with self.psycopg.connect(target) as db:
            for statement in ranking_store.SCHEMA:
                db.execute(statement)
            with db.cursor().copy("COPY scores (id, stage, dif, score, pid, sid, posted) "
                                  "FROM STDIN") as copy:
                for i in range(count):
                    copy.write_row(("m%07d" % i, STAGE, DIF, entry_score(i), i % 6,
                                    (i + 1) % 6, 1_000_000.0 + i))
            with db.cursor().copy("COPY players (id, name) FROM STDIN") as copy:
                for i in range(count):
                    copy.write_row(("m%07d" % i, "million %d" % i))
            db.execute("ANALYZE")

    def rows(self, target, sql, args=()):
        with self.psycopg.connect(target) as db:
            return db.execute(sql, args).fetchall()

    def close(self):
        for name in self.made:
            self.admin.execute('DROP DATABASE IF EXISTS "%s" WITH (FORCE)' % name)
        self.admin.close()


def entry_score(i):
    return (i * 2654435761) % 1_000_000


def fill_sqlite(path, count):
    with sqlite3.connect(path) as db:
        for statement in ranking_store.SCHEMA:
            db.execute(statement)
        db.executemany("INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?, ?)",
                       (("m%07d" % i, STAGE, DIF, entry_score(i), i % 6, (i + 1) % 6,
                         1_000_000.0 + i) for i in range(count)))
        db.executemany("INSERT INTO players VALUES (?, ?)",
                       (("m%07d" % i, "million %d" % i) for i in range(count)))


def sqlite_rows(path, sql, args=()):
    with sqlite3.connect(path) as db:
        return db.execute(sql, args).fetchall()


def check_ranks(port, rows, label):
    """The first, middle and last entries of the list, each asked on 16 fresh connections
    (so of every process behind the port), against a plain count. Waits a little for the
    processes to hear each other's last commits."""
    ordered = rows("SELECT id, score FROM scores WHERE stage = ? AND dif = ? "
                   "ORDER BY score DESC, posted, id", (STAGE, DIF))
    wrong = 0
    for pid, score in (ordered[0], ordered[len(ordered) // 2], ordered[-1]):
        expected = 1 + rows("SELECT COUNT(*) FROM scores WHERE stage = ? AND dif = ? AND "
                            "score > ?", (STAGE, DIF, score))[0][0]
        for _ in range(16):
            deadline = time.monotonic() + 5
            while True:
                text = post(port, "getscore.php", encode(id=pid, stage=STAGE, dif=DIF))[1]
                rank = int(text.split("@", 1)[0].split(",")[2])
                if rank == expected or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            wrong += rank != expected
    return wrong


def bench_setup(label, target, processes, rows, seconds, million_count):
    servers = Servers(target, processes)
    try:
        memory = servers.memory()
        middle = rows("SELECT id FROM scores WHERE stage = ? AND dif = ? "
                      "ORDER BY score DESC, posted, id LIMIT 1 OFFSET ?",
                      (STAGE, DIF, million_count // 2))[0][0]
        body = encode(id=middle, stage=STAGE, dif=DIF)
        top = wrk(servers.port, "getscore.php", LUA_FIXED % body, seconds)
        near = wrk(servers.port, "getscore_environ.php", LUA_FIXED % body, seconds)
        run = "w%s" % uuid.uuid4().hex[:6]
        up = wrk(servers.port, "setscore.php", LUA_UPLOADS, seconds, run)
        # The processes answer each request they began before they stop.
        stored = rows("SELECT COUNT(*) FROM scores WHERE id LIKE ?", (run + "-%",))[0][0]
        wrong = check_ranks(servers.port, rows, label)
    finally:
        servers.stop()
    ok = up["total"] - up["bad"]
    print("  %-22s top %7.0f/s p99 %5.1f ms | near %7.0f/s p99 %5.1f ms | uploads %6.0f/s "
          "p99 %5.1f ms, %d refused, %d ok not stored | %d wrong ranks | %.0f MB a process"
          % (label, top["rate"], top["p99"], near["rate"], near["p99"], up["rate"], up["p99"],
             up["bad"] + up["errors"], max(0, ok - stored), wrong, memory / 2**20), flush=True)


def pgbench(target, sql, seconds):
    with tempfile.NamedTemporaryFile("w", suffix=".sql") as script:
        script.write(sql)
        script.flush()
        parts = urllib.parse.urlsplit(target)
        done = subprocess.run(["pgbench", "-n", "-c", str(CLIENTS), "-j", "8", "-T",
                               str(seconds), "-f", script.name, parts.path.lstrip("/")],
                              capture_output=True, text=True, timeout=seconds + 60)
    found = re.search(r"tps = ([\d.]+)", done.stdout)
    return float(found.group(1)) if found else float("nan")


def bench_pgbench(target, seconds):
    top = pgbench(target, "SELECT id, score, pid, sid FROM scores WHERE stage = %d AND dif = %d "
                          "ORDER BY score DESC, posted, id LIMIT 100;\n" % (STAGE, DIF), seconds)
    rank = pgbench(target, "\\set s random(0, 999999)\nSELECT COUNT(*) FROM scores WHERE "
                           "stage = %d AND dif = %d AND score > :s;\n" % (STAGE, DIF), seconds)
    up = pgbench(target, "\\set i random(1, 1000000000)\nINSERT INTO scores VALUES "
                         "('pg' || :i, %d, %d, :i %% 1000000, 1, 2, extract(epoch from now())) "
                         "ON CONFLICT (id, stage, dif) DO UPDATE SET score = excluded.score "
                         "WHERE excluded.score > scores.score;\n" % (STAGE, DIF), seconds)
    print("  plain PostgreSQL (pgbench, 64 clients): top 100 rows %.0f/s, one rank by count "
          "%.0f/s, uploads %.0f/s" % (top, rank, up), flush=True)


def bench_redis(count, seconds):
    if not shutil.which("redis-server") or not shutil.which("redis-benchmark"):
        print("  Redis: skipped (no redis-server / redis-benchmark)")
        return
    port = free_port()
    with tempfile.TemporaryDirectory() as scratch:
        proc = subprocess.Popen(["redis-server", "--port", str(port), "--bind", "127.0.0.1",
                                 "--save", "", "--dir", scratch], stdout=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 10
            while subprocess.run(["redis-cli", "-p", str(port), "ping"], capture_output=True,
                                 text=True).stdout.strip() != "PONG":
                if time.monotonic() > deadline:
                    raise RuntimeError("redis-server did not start")
                time.sleep(0.1)
            commands = "".join(
                "*4\r\n$4\r\nZADD\r\n$4\r\nlist\r\n$%d\r\n%d\r\n$8\r\nm%07d\r\n"
                % (len(str(entry_score(i))), entry_score(i), i) for i in range(count))
            subprocess.run(["redis-cli", "-p", str(port), "--pipe"], input=commands.encode(),
                           capture_output=True, timeout=300)
            requests = str(max(20000, 20000 * seconds))

            def rate(*command):
                done = subprocess.run(["redis-benchmark", "-p", str(port), "-c", str(CLIENTS),
                                       "-n", requests, "-r", str(count), "-q", *command],
                                      capture_output=True, text=True, timeout=600)
                found = re.search(r"([\d.]+) requests per second", done.stdout)
                return float(found.group(1)) if found else float("nan")

            top = rate("ZREVRANGE", "list", "0", "99", "WITHSCORES")
            rank = rate("ZREVRANK", "list", "m__rand_int__")
            up = rate("ZADD", "list", "__rand_int__", "r__rand_int__")
            print("  Redis sorted set (redis-benchmark, 64 clients): top 100 %.0f/s, rank "
                  "%.0f/s, uploads %.0f/s" % (top, rank, up), flush=True)
        finally:
            proc.terminate()
            proc.wait(timeout=30)


class Genuine:
    """One honest client asking for top lists on fresh connections, timing each."""

    def __init__(self, port, body):
        self.port, self.body = port, body
        self.times, self.failures = [], 0

    def run(self, count):
        for _ in range(count):
            started = time.perf_counter()
            try:
                status, _ = post(self.port, "getscore.php", self.body, timeout=10)
                self.failures += status != 200
            except OSError:
                self.failures += 1
            self.times.append(time.perf_counter() - started)

    def p99_ms(self):
        ordered = sorted(self.times)
        return ordered[int(len(ordered) * 0.99) - 1] * 1000 if ordered else float("nan")


def attack_poison(port, stop):
    poison = encode(id="p" * 3000, name="x", stage=STAGE, dif=DIF, score=5, pid=0, sid=0)
    while not stop.is_set():
        try:
            post(port, "setscore.php", poison)
        except OSError:
            pass


def attack_held_headers(port, stop):
    """1,600 connections from eight addresses (200 each, within the share of one), each
    holding a head just under the limit."""
    held = []
    line = b"X-Pad: " + b"p" * 4000 + b"\r\n"
    while not stop.is_set() and len(held) < 1600:
        try:
            sock = socket.socket()
            sock.bind(("127.0.0.%d" % (2 + len(held) % 8), 0))
            sock.settimeout(5)
            sock.connect(("127.0.0.1", port))
            sock.sendall(b"POST /app/halvoreen/getscore.php HTTP/1.1\r\n" + line + line[:-200])
            held.append(sock)
        except OSError:
            time.sleep(0.01)
    stop.wait()
    for sock in held:
        sock.close()


def attack_pipeline(port, stop):
    request = (b"POST /app/halvoreen/getscore.php HTTP/1.1\r\nHost: x\r\n"
               b"Content-Length: 20\r\n\r\nid=m0000001&stage=2&")

    def one():
        while not stop.is_set():
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=5) as sock:
                    sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
                    while not stop.is_set():
                        sock.sendall(request * 1000)
            except OSError:
                pass

    threads = [threading.Thread(target=one) for _ in range(10)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


def attack_one_address(port, stop):
    held = []
    while not stop.is_set():
        try:
            sock = socket.socket()
            sock.bind(("127.0.0.2", 0))
            sock.settimeout(5)
            sock.connect(("127.0.0.1", port))
            held.append(sock)
            if len(held) > 3000:
                held.pop(0).close()
        except OSError:
            time.sleep(0.001)
    for sock in held:
        sock.close()


def bench_hostile(target, rows, stall):
    middle = rows("SELECT id FROM scores WHERE stage = ? AND dif = ? LIMIT 1", (STAGE, DIF))[0][0]
    body = encode(id=middle, stage=STAGE, dif=DIF)
    attacks = [("none", None), ("poison ids", attack_poison), ("held headers",
                                                                 attack_held_headers),
               ("pipeline never read", attack_pipeline), ("one address, 3000 conns",
                                                          attack_one_address),
               ("stalled database", "stall")]
    for label, attack in attacks:
        servers = Servers(target, 1, "--max-per-address", "256", "--write-seconds", "2")
        try:
            base_memory = servers.memory()
            stop = threading.Event()
            attacker = None
            extra = ""
            if attack == "stall":
                attacker = threading.Thread(target=stall, args=(stop,))
            elif attack is not None:
                attacker = threading.Thread(target=attack, args=(servers.port, stop))
            if attacker is not None:
                attacker.start()
                time.sleep(1.0)
            peak = [servers.memory()]
            watching = threading.Event()

            def watch():
                while not watching.is_set():
                    peak[0] = max(peak[0], servers.memory())
                    time.sleep(0.05)

            watcher = threading.Thread(target=watch)
            watcher.start()
            genuine = Genuine(servers.port, body)
            genuine.run(300)
            if attack == "stall":
                status = post(servers.port, "setscore.php", encode(
                    id="during", name="x", stage=STAGE, dif=DIF, score=1, pid=0, sid=0))[0]
                extra = ", an upload meanwhile: %d" % status
            stop.set()
            watching.set()
            watcher.join()
            if attacker is not None:
                attacker.join(30)
        finally:
            servers.stop()
        print("  %-24s genuine p99 %6.1f ms, %d failed of %d; server memory %.0f -> peak %.0f MB%s"
              % (label, genuine.p99_ms(), genuine.failures, len(genuine.times),
                 base_memory / 2**20, peak[0] / 2**20, extra), flush=True)


def bench_stop(target, rows):
    servers = Servers(target, 1)
    run = "t%s" % uuid.uuid4().hex[:6]
    accepted, unanswered, lock = [], [0], threading.Lock()
    go = threading.Event()

    def client(worker):
        conn = http.client.HTTPConnection("127.0.0.1", servers.port, timeout=30)
        for i in range(1_000_000):
            pid = "%s-%d-%d" % (run, worker, i)
            try:
                conn.request("POST", PREFIX + "setscore.php", body=encode(
                    id=pid, name="x", stage=STAGE, dif=DIF, score=i % 1000, pid=0, sid=0))
                reply = conn.getresponse()
                text = reply.read().decode("utf-8")
            except ConnectionRefusedError:
                return
            except (OSError, http.client.HTTPException):
                with lock:
                    unanswered[0] += 1
                return
            if (reply.status, text) == (200, "ok"):
                with lock:
                    accepted.append(pid)
                go.set()

    threads = [threading.Thread(target=client, args=(w,)) for w in range(CLIENTS)]
    for t in threads:
        t.start()
    go.wait(30)
    time.sleep(1.0)
    started = time.perf_counter()
    proc = servers.procs[0]
    proc.send_signal(signal.SIGTERM)
    code = proc.wait(timeout=60)
    seconds = time.perf_counter() - started
    for t in threads:
        t.join(60)
    proc.stdout.close()
    stored = {r[0] for r in rows("SELECT id FROM scores WHERE id LIKE ?", (run + "-%",))}
    lost = sum(1 for pid in accepted if pid not in stored)
    print("  SIGTERM under %d uploading clients: exit %d after %.2f s; %d ok, %d ok not "
          "stored, %d requests unanswered" % (CLIENTS, code, seconds, len(accepted), lost,
                                              unanswered[0]), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scores", type=int, default=1_000_000)
    parser.add_argument("--seconds", type=int, default=5)
    args = parser.parse_args()
    for tool in ("wrk", "pgbench"):
        if not shutil.which(tool):
            print("needs %s (Debian's %s)" % (tool, "postgresql" if tool == "pgbench" else tool))
            return 1
    with tempfile.TemporaryDirectory() as scratch:
        print("SQLite, %d entries on one list:" % args.scores, flush=True)
        path = os.path.join(scratch, "bench.sqlite3")
        fill_sqlite(path, args.scores)
        bench_setup("1 process", path, 1, lambda sql, a=(): sqlite_rows(path, sql, a),
                    args.seconds, args.scores)
        admin_target = os.environ.get("HV_BENCH_POSTGRES", "")
        if not admin_target:
            print("PostgreSQL: skipped (set HV_BENCH_POSTGRES, or run the build target)")
            return 0
        pg = Postgres(admin_target)
        try:
            target, _ = pg.database()
            started = time.perf_counter()
            pg.fill(target, args.scores)
            print("PostgreSQL, %d entries on one list (filled in %.0f s):"
                  % (args.scores, time.perf_counter() - started), flush=True)

            def rows(sql, a=()):
                return pg.rows(target, sql.replace("?", "%s"), a)

            for processes in (1, 2, 4):
                bench_setup("%d process%s" % (processes, "es" if processes > 1 else ""),
                            target, processes, rows, args.seconds, args.scores)
            bench_pgbench(target, args.seconds)
            bench_redis(args.scores, args.seconds)
            print("Hostile clients, one process on PostgreSQL:", flush=True)

            def stall(stop):
                with pg.psycopg.connect(target) as db:
                    db.execute("LOCK TABLE players, scores, requests IN ACCESS EXCLUSIVE MODE")
                    stop.wait()
                    db.rollback()

            bench_hostile(target, rows, stall)
            bench_stop(target, rows)
        finally:
            pg.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
