#!/usr/bin/python3
"""Measures the ranking server (tools/ranking_server.py) on each store and prints the figures:

  uploads      5,000 players post one score each on one list from 8 clients at once over HTTP;
               every score must be stored. Uploads a second.
  million      1,000,000 entries on one list, written directly through the store; then the
               top list and the list around the player in the middle, over HTTP, median of 7.
  stalled      500 connections that sent half a request line and stopped; beside them, a top-list
               query over HTTP, median of 7.

  cmake --build build --target ranking_server_bench
  bench/ranking_server_bench.py [--scores N] [--players N]

The PostgreSQL half runs when HV_BENCH_POSTGRES holds a postgresql:// address where databases
may be created (the build target starts a throwaway cluster with pg_virtualenv for it).
Everything runs on 127.0.0.1 and stops by itself.
"""

import argparse
import http.client
import os
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "tools")
sys.path.insert(0, TOOLS)
import ranking_store  # noqa: E402

SERVER = os.path.join(TOOLS, "ranking_server.py")
STAGE, DIF = 2, 4


def encode(**fields):
    return "&".join("%s=%s" % (k, urllib.parse.quote(str(v), safe="-._~"))
                    for k, v in fields.items())


class Server:
    def __init__(self, target):
        self.proc = subprocess.Popen([SERVER, "--port", "0", "--db", target],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on 127.0.0.1:"):
            raise RuntimeError("the server did not start: %r" % line)
        self.port = int(line.rsplit(":", 1)[1])

    def connection(self):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(timeout=30)
        self.proc.stdout.close()


def post(conn, path, body):
    conn.request("POST", "/app/halvoreen/" + path, body=body,
                 headers={"Content-Type": "application/x-www-form-urlencoded"})
    reply = conn.getresponse()
    return reply.status, reply.read().decode("utf-8")


def median_ms(work, runs=7):
    times = []
    for _ in range(runs):
        started = time.perf_counter()
        work()
        times.append(time.perf_counter() - started)
    return statistics.median(times) * 1000


def bench_uploads(target, players, clients):
    server = Server(target)
    failures = []
    scores = {"u%05d" % i: (i * 7919) % 1_000_003 for i in range(players)}
    ids = sorted(scores)

    def client(part):
        conn = server.connection()
        for pid in ids[part::clients]:
            status, text = post(conn, "setscore.php", encode(
                id=pid, name="player %s" % pid, stage=STAGE, dif=DIF, score=scores[pid],
                pid=1, sid=2))
            if (status, text) != (200, "ok"):
                failures.append((pid, status, text))
        conn.close()

    threads = [threading.Thread(target=client, args=(k,)) for k in range(clients)]
    started = time.perf_counter()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    seconds = time.perf_counter() - started
    server.stop()
    store = ranking_store.open_store(target)
    stored = store.read(lambda cur: (cur.execute(store.sql(
        "SELECT id, score FROM scores WHERE stage = ? AND dif = ?"), (STAGE, DIF)),
        dict(cur.fetchall()))[1])
    store.close()
    missing = [p for p in ids if stored.get(p) != scores[p]]
    return players / seconds, failures, missing


def fill(target, count):
    store = ranking_store.open_store(target)
    started = time.perf_counter()
    batch = 20_000
    for first in range(0, count, batch):
        store.write([ranking_store.Score("m%07d" % i, "million %d" % i, STAGE, DIF,
                                         (i * 2654435761) % 2_000_000_000, i % 6, (i + 1) % 6,
                                         posted=1_000_000.0 + i)
                     for i in range(first, min(count, first + batch))])
    seconds = time.perf_counter() - started
    store.close()
    return seconds


def middle_player(target, count):
    store = ranking_store.open_store(target)
    pid = store.read(lambda cur: (cur.execute(store.sql(
        "SELECT id FROM scores WHERE stage = ? AND dif = ? ORDER BY score DESC, posted, id "
        "LIMIT 1 OFFSET ?"), (STAGE, DIF, count // 2)), cur.fetchone()[0])[1])
    store.close()
    return pid


def bench_lists(target, count):
    pid = middle_player(target, count)
    server = Server(target)
    conn = server.connection()
    top_body = encode(id=pid, stage=STAGE, dif=DIF)
    status, text = post(conn, "getscore.php", top_body)
    rank = int(text.split("@", 1)[0].split(",")[2])
    top = median_ms(lambda: post(conn, "getscore.php", top_body))
    near = median_ms(lambda: post(conn, "getscore_environ.php", top_body))
    conn.close()
    server.stop()
    return top, near, rank, status


def bench_stalled(target, stalled):
    server = Server(target)
    held = []
    for i in range(stalled):
        sock = socket.create_connection(("127.0.0.1", server.port), timeout=10)
        sock.sendall(b"POST /app/halvoreen/getscore.php HT")
        held.append(sock)
    body = encode(id="m0000001", stage=STAGE, dif=DIF)

    def query():
        conn = server.connection()  # a new client each time, as a phone would come
        post(conn, "getscore.php", body)
        conn.close()

    ms = median_ms(query)
    for sock in held:
        sock.close()
    server.stop()
    return ms


def run_store(label, target, args, scratch):
    print("%s:" % label, flush=True)
    rate, failures, missing = bench_uploads(target(), args.players, 8)
    print("  uploads: %d players from 8 clients: %.0f uploads/s, %d refused, %d not stored"
          % (args.players, rate, len(failures), len(missing)), flush=True)
    million = target()
    seconds = fill(million, args.scores)
    print("  filled %d entries through the store in %.1f s" % (args.scores, seconds), flush=True)
    top, near, rank, status = bench_lists(million, args.scores)
    print("  top list: %.2f ms, list around rank %d: %.2f ms (median of 7, status %d)"
          % (top, rank, near, status), flush=True)
    ms = bench_stalled(million, 500)
    print("  beside 500 stalled connections: top list %.2f ms (median of 7)" % ms, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scores", type=int, default=1_000_000)
    parser.add_argument("--players", type=int, default=5_000)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        files = iter(range(100))
        run_store("SQLite", lambda: os.path.join(scratch, "bench%d.sqlite3" % next(files)),
                  args, scratch)
        admin_target = os.environ.get("HV_BENCH_POSTGRES", "")
        if not admin_target:
            print("PostgreSQL: skipped (set HV_BENCH_POSTGRES, or run the build target)")
            return 0
        import psycopg

        made = []
        admin = psycopg.connect(admin_target, autocommit=True)

        def database():
            name = "hv_bench_%s" % uuid.uuid4().hex[:10]
            admin.execute('CREATE DATABASE "%s"' % name)
            made.append(name)
            scheme, rest = admin_target.split("://", 1)
            return "%s://%s/%s" % (scheme, rest.split("/", 1)[0], name)

        try:
            run_store("PostgreSQL", database, args, scratch)
        finally:
            for name in made:
                admin.execute('DROP DATABASE IF EXISTS "%s" WITH (FORCE)' % name)
            admin.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
