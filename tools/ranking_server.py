#!/usr/bin/python3
"""Halvoreen's own ranking server: the six paths under /app/halvoreen/ over plain HTTP, with
its data in an SQLite file (one process) or a PostgreSQL database (any number of processes).

  tools/ranking_server.py --port 8765 --db ranking.sqlite3
  HALVOREEN_RANKING_DB=postgresql://user@host/dbname tools/ranking_server.py --port 8765

--port 0 picks a free port. Once the server listens it prints one line
"listening on HOST:PORT" to standard output, so a caller can wait for it.

It runs on the distribution's interpreter with the distribution's packages
(sortedcontainers, and asyncpg for PostgreSQL); tools/deps.sh installs them. One event loop
holds every connection (ranking_http has the per-connection limits). The lists are answered
from memory (ranking_lists); uploads wait in a queue that one task commits as a batch, and
each is answered only once its batch has committed.

SIGTERM (or SIGINT) stops it gracefully: it stops accepting, answers every request it has
begun (uploads committed first), closes idle connections, and exits within --stop-seconds.
"""

import argparse
import asyncio
import gc
import importlib
import json
import logging
import os
import resource
import signal
import socket
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ranking_store  # noqa: E402

PREFIX = "/app/halvoreen/"
STAGES = range(0, 4)
DIFFICULTIES = range(0, 5)
CHARACTERS = range(0, 6)
MAX_TEXT = 4096
MAX_FIELDS = 16
TOP_ROWS = 100
NEAR_SPAN = 5
INT_LIMIT = 2**31 - 1
# No run scores more than this. The most the stage layouts give is about 63,000: at most 149
# enemies on god, each worth at most 50 points × 8 (a boss at most 400, or 3,200 when it
# falls as a plain enemy). The cap leaves room for longer layouts and keeps a made-up
# 2,147,483,647 off the lists.
MAX_SCORE = 1_000_000
WRITE_BATCH = 500
DB_ENVIRONMENT = "HALVOREEN_RANKING_DB"
TEXT = "text/plain; charset=utf-8"

log = logging.getLogger("ranking_server")
access = logging.getLogger("ranking_server.access")


class BadRequest(Exception):
    pass


def form_text(form, key):
    values = form.get(key)
    if values is None:
        raise BadRequest("missing %s" % key)
    return values[0]


def exact_text(form, key, limit=MAX_TEXT):
    """A field kept exactly as sent: it must be UTF-8 text without zero characters, which
    neither store could keep faithfully, and not over limit characters."""
    value = form_text(form, key)
    if len(value) > limit:
        raise BadRequest("%s too long" % key)
    if "\0" in value or any("\udc80" <= c <= "\udcff" for c in value):
        raise BadRequest("%s is not text" % key)
    return value


def id_field(form):
    return exact_text(form, "id", ranking_store.MAX_ID_CHARS)


def int_field(form, key, allowed=None, limit=INT_LIMIT):
    text = form_text(form, key)
    try:
        value = int(text, 10)
    except ValueError:
        raise BadRequest("%s is not an integer" % key)
    if abs(value) > limit or (allowed is not None and value not in allowed):
        raise BadRequest("%s out of range" % key)
    return value


def parse_form(raw):
    try:
        text = raw.decode("ascii")
        # Bytes that are not UTF-8 survive as lone surrogates: a name drops them, an exact
        # field refuses them.
        return urllib.parse.parse_qs(text, keep_blank_values=True, encoding="utf-8",
                                     errors="surrogateescape", max_num_fields=MAX_FIELDS)
    except ValueError as err:
        raise BadRequest(str(err).split("\n")[0][:80])


def row_text(entry):
    return "%s,%d,%d,%d,%d" % (ranking_store.clean_name(entry["name"]), entry["rank"],
                               entry["score"], entry["pid"], entry["sid"])


class Throttled:
    """Counts routine events (a stalled client dropped, a connection refused at a cap) and
    logs them at most once a second, so hundreds of them make one line, not hundreds."""

    def __init__(self, loop, text):
        self.loop, self.text, self.count = loop, text, 0

    def add(self):
        self.count += 1
        if self.count == 1:
            self.loop.call_later(1.0, self.flush)

    def flush(self):
        log.warning(self.text, self.count)
        self.count = 0


class Health:
    """Whether the database answers, logged once per change of state rather than once per
    failed request."""

    def __init__(self):
        self.down_since = None
        self.failures = 0

    def failed(self, err):
        self.failures += 1
        if self.down_since is None:
            self.down_since = time.monotonic()
            log.error("database unavailable: %s", ranking_store.one_line(err))

    def worked(self):
        if self.down_since is not None:
            log.warning("database available again after %.1f s; %d request(s) failed meanwhile",
                        time.monotonic() - self.down_since, self.failures)
            self.down_since, self.failures = None, 0


class Unavailable(Exception):
    pass


class Writer:
    """Queues the changes of every connection and commits them in batches, one batch at a
    time. A change is answered only once its batch has committed, and is given up (503) when
    the database has not committed it within the time limit; a change given up before its
    batch began is not written at all."""

    def __init__(self, service):
        self.service = service
        self.store, self.loop = service.store, service.loop
        self.queue = asyncio.Queue()
        self.writing = False
        self.task = self.loop.create_task(self.run())

    async def submit(self, change):
        done = self.loop.create_future()
        self.queue.put_nowait((change, done))
        try:
            await asyncio.wait_for(asyncio.shield(done), self.service.db_seconds * 2)
        except asyncio.TimeoutError:
            done.cancel()
            raise Unavailable("the database took too long")

    async def run(self):
        while True:
            batch = [await self.queue.get()]
            while len(batch) < WRITE_BATCH and not self.queue.empty():
                batch.append(self.queue.get_nowait())
            batch = [(change, done) for change, done in batch if not done.done()]
            if not batch:
                continue
            self.writing = True
            try:
                await self.write([change for change, _ in batch])
                results = [None] * len(batch)
            except Unavailable as err:
                results = [err] * len(batch)
            except self.store.errors as err:
                log.warning("database error on a batch of %d: %s", len(batch),
                            ranking_store.one_line(err))
                results = await self.one_by_one(batch)
            except Exception as err:  # the writer outlives whatever one batch meets
                log.error("failed a batch of %d: %s: %s", len(batch), type(err).__name__,
                          ranking_store.one_line(err))
                results = [Unavailable(str(err))] * len(batch)
            self.writing = False
            for (_, done), error in zip(batch, results):
                if done.done():
                    continue
                if error is None:
                    done.set_result(None)
                else:
                    done.set_exception(error)

    async def write(self, changes):
        try:
            await asyncio.wait_for(self.store.write(changes), self.service.db_seconds)
        except (asyncio.TimeoutError, OSError, ranking_store.Unavailable) as err:
            self.service.health.failed(err)
            raise Unavailable(str(err))
        except self.store.errors as err:
            if self.service.store_unreachable(err):
                self.service.health.failed(err)
                raise Unavailable(str(err))
            raise
        self.service.health.worked()
        for change in changes:
            self.service.lists.apply(change)

    async def one_by_one(self, batch):
        """A failed batch is tried again change by change, so one bad change fails alone."""
        results = []
        for change, _ in batch:
            try:
                await self.write([change])
                results.append(None)
            except Unavailable as err:
                results.append(err)
            except self.store.errors as err:
                results.append(err)
        return results

    async def drain(self):
        """Waits until every queued change has its answer, then stops."""
        deadline = time.monotonic() + self.service.db_seconds * 2
        while (not self.queue.empty() or self.writing) and time.monotonic() < deadline:
            await asyncio.sleep(0.01)
        await asyncio.sleep(0)
        self.task.cancel()
        try:
            await self.task
        except asyncio.CancelledError:
            pass


class RankingServer:
    """The service behind every connection: routing, the answers, and the limits that all
    connections share."""

    def __init__(self, store, lists, loop, options):
        import ranking_http

        self.http = ranking_http
        self.store, self.lists, self.loop = store, lists, loop
        self.request_seconds = options.request_seconds
        self.keepalive_seconds = options.keepalive_seconds
        self.write_seconds = options.write_seconds
        self.db_seconds = options.db_seconds
        self.max_connections = connection_cap(options.max_connections)
        self.max_per_address = options.max_per_address
        self.access_log = options.access_log
        self.connections = set()
        self.top_texts = {}
        self.per_address = {}
        self.in_flight = 0
        self.stopping = False
        self.health = Health()
        self.writer = Writer(self)
        self.dropped_slow = Throttled(loop, "dropped %%d connection(s) that sent no whole "
                                            "request within %g s" % self.request_seconds)
        self.dropped_unread = Throttled(loop, "dropped %%d connection(s) that read no reply "
                                              "within %g s" % self.write_seconds)
        self.refused = Throttled(loop, "refused %d connection(s): too many open")
        self.refused_address = Throttled(loop, "refused %d connection(s): too many from one "
                                               "address")
        self.handlers = {
            "rename.php": self.rename,
            "setscore.php": self.set_score,
            "request.php": self.post_request,
            "getscore.php": self.get_score,
            "getscore_environ.php": self.get_near,
        }

    # --- connections ---------------------------------------------------------------------

    def connection(self):
        return self.http.HttpConnection(self)

    def admit(self, conn):
        if self.stopping or len(self.connections) >= self.max_connections:
            self.refused.add()
            return False
        if self.per_address.get(conn.peer, 0) >= self.max_per_address:
            self.refused_address.add()
            return False
        self.connections.add(conn)
        self.per_address[conn.peer] = self.per_address.get(conn.peer, 0) + 1
        return True

    def leave(self, conn):
        if conn in self.connections:
            self.connections.discard(conn)
            left = self.per_address.get(conn.peer, 1) - 1
            if left:
                self.per_address[conn.peer] = left
            else:
                self.per_address.pop(conn.peer, None)

    # --- requests ------------------------------------------------------------------------

    def handle(self, request):
        """(status, body bytes, content type), or a coroutine giving one for a request that
        waits on the database."""
        self.in_flight += 1
        endpoint = request.path[len(PREFIX):] if request.path.startswith(PREFIX) else None
        if request.method == "GET":
            if request.path == "/healthz":
                return self.healthz()
            if endpoint != "data.json":
                return self.text(404, "not found")
            lists = {"play": list(STAGES), "ranking": list(STAGES)}
            return 200, json.dumps(lists).encode("utf-8"), "application/json"
        if request.method != "POST":
            return self.text(405, "method not allowed")
        handler = self.handlers.get(endpoint)
        if handler is None:
            return self.text(404, "not found")
        try:
            outcome = handler(parse_form(request.body))
        except BadRequest as err:
            return self.text(400, "bad request: %s" % err)
        if asyncio.iscoroutine(outcome):
            return self.waited(outcome)
        return self.text(200, outcome)

    async def waited(self, outcome):
        try:
            return self.text(200, await outcome)
        except BadRequest as err:
            return self.text(400, "bad request: %s" % err)
        except Unavailable:
            return self.text(503, "database unavailable")
        except self.store.errors as err:
            log.warning("database error: %s", ranking_store.one_line(err))
            return self.text(500, "server error")

    async def healthz(self):
        try:
            await asyncio.wait_for(self.store.ping(), self.db_seconds)
        except (asyncio.TimeoutError, OSError, *self.store.errors) as err:
            self.health.failed(err)
            return self.text(503, "database unavailable")
        self.health.worked()
        return self.text(200, "ok")

    @staticmethod
    def text(status, text):
        return status, text.encode("utf-8"), TEXT

    def answered(self, request, status, size):
        if request is not None:
            self.in_flight -= 1
        if self.access_log:
            if request is None:
                access.info("%s - %d %d", "-", status, size)
            else:
                access.info("%s %s %s %d %d %.1fms", request.peer, request.method,
                            request.path[:100], status, size,
                            (time.monotonic() - request.started) * 1000)

    def store_unreachable(self, err):
        """Errors that say the database is away rather than that a change is bad."""
        name = type(err).__name__
        return any(word in name for word in (
            "ConnectionDoesNotExist", "ConnectionFailure", "CannotConnectNow", "QueryCanceled",
            "AdminShutdown", "CrashShutdown", "InterfaceError", "OperationalError"))

    # --- the six paths -------------------------------------------------------------------

    async def rename(self, form):
        await self.writer.submit(ranking_store.Rename(id_field(form), form_text(form, "name")))
        return "ok"

    def set_score(self, form):
        change = ranking_store.Score(
            id_field(form), form_text(form, "name"),
            int_field(form, "stage", STAGES), int_field(form, "dif", DIFFICULTIES),
            max(0, int_field(form, "score", limit=MAX_SCORE)), int_field(form, "pid", CHARACTERS),
            int_field(form, "sid", CHARACTERS))
        return self.submitted(change)

    async def submitted(self, change):
        await self.writer.submit(change)
        return "ok"

    def post_request(self, form):
        return self.submitted(ranking_store.Request(
            id_field(form), form_text(form, "name"), exact_text(form, "text")))

    def get_score(self, form):
        pid = id_field(form)
        stage = int_field(form, "stage", STAGES)
        dif = int_field(form, "dif", DIFFICULTIES)
        rank, score = self.lists.own(pid, stage, dif)
        header = "%d,%d,%d,%d" % (stage, dif, rank, score)
        # Every player gets the same rows until the first ones change: their text is kept.
        version = self.lists.version(stage, dif)
        kept = self.top_texts.get((stage, dif))
        if kept is None or kept[0] != version:
            _, _, rows = self.lists.top(pid, stage, dif, TOP_ROWS)
            kept = self.top_texts[(stage, dif)] = (version, "".join("@" + row_text(r)
                                                                    for r in rows))
        return header + kept[1]

    def get_near(self, form):
        pid = id_field(form)
        stage = int_field(form, "stage", STAGES)
        dif = int_field(form, "dif", DIFFICULTIES)
        rows = self.lists.near(pid, stage, dif, NEAR_SPAN)
        return "@".join(["%d,%d" % (stage, dif)] + [row_text(r) for r in rows])

    # --- stopping ------------------------------------------------------------------------

    async def stop(self, seconds):
        """Answers what has begun, closes the rest; within seconds."""
        self.stopping = True
        deadline = time.monotonic() + seconds
        grace = min(0.5, seconds / 4)
        while self.connections and time.monotonic() < deadline:
            now = time.monotonic()
            for conn in list(self.connections):
                # A connection idle for a moment is closed; one that sends a request in that
                # moment is answered with the connection closed after the reply.
                if conn.idle and conn.idle_since is not None and now - conn.idle_since >= grace:
                    conn.close()
                elif conn.idle and conn.idle_since is None:
                    conn.idle_since = now
            await asyncio.sleep(0.02)
        for conn in list(self.connections):
            conn.abort()
        await self.writer.drain()


def connection_cap(wanted_connections):
    """The wanted cap, or fewer when the process may not open that many files."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = wanted_connections + 256
    if soft != resource.RLIM_INFINITY and soft < wanted:
        target = wanted if hard == resource.RLIM_INFINITY else min(wanted, hard)
        try:
            resource.setrlimit(resource.RLIMIT_NOFILE, (target, hard))
            soft = target
        except (ValueError, OSError):
            pass
    if soft == resource.RLIM_INFINITY:
        return wanted_connections
    return max(1, min(wanted_connections, soft - 256))


def settle_memory():
    """The lists just loaded are millions of objects that live as long as the process: the
    cycle collector leaves them alone from now on, instead of walking them all (a pause of
    a tenth of a second at a million entries) whenever it looks at its oldest generation."""
    gc.collect()
    gc.freeze()


class Follower:
    """Keeps this process's lists current with every process's commits (PostgreSQL's
    announcements); after a lost link it listens again and reloads the lists whole, since
    announcements made meanwhile are gone."""

    def __init__(self, store, lists, loop, stopping):
        self.store, self.lists, self.loop, self.stopping = store, lists, loop, stopping
        self.heard = None  # changes heard while a reload runs
        self.task = None

    async def start(self):
        await self.follow()

    async def follow(self):
        import ranking_lists

        self.heard = []
        await self.store.listen(self.on_changes, self.on_lost)
        fresh = ranking_lists.RankingLists()
        await self.store.load(fresh)
        fresh.finish_loading()
        heard, self.heard = self.heard, None
        for change in heard:
            fresh.apply(change)
        self.lists.lists, self.lists.names = fresh.lists, fresh.names
        settle_memory()

    def on_changes(self, changes):
        if self.heard is not None:
            self.heard.extend(changes)
        for change in changes:
            self.lists.apply(change)

    def on_lost(self):
        if self.stopping() or (self.task is not None and not self.task.done()):
            return
        log.warning("lost the link that hears other processes' changes; following again")
        self.task = self.loop.create_task(self.again())

    async def again(self):
        while not self.stopping():
            try:
                await self.follow()
                log.warning("following other processes' changes again")
                return
            except (OSError, asyncio.TimeoutError, *self.store.errors) as err:
                log.debug("still no link: %s", ranking_store.one_line(err))
                await asyncio.sleep(1.0)


async def serve(store, sock, options):
    import ranking_lists

    loop = asyncio.get_running_loop()
    try:
        await store.open(options.wait_seconds)
    except (ranking_store.Unavailable, OSError, asyncio.TimeoutError, *store.errors) as err:
        log.error("cannot open database %s: %s", ranking_store.redacted(options.db),
                  ranking_store.one_line(err))
        return 1
    lists = ranking_lists.RankingLists()
    service = RankingServer(store, lists, loop, options)
    follower = Follower(store, lists, loop, lambda: service.stopping)
    try:
        if store.shared:
            await follower.start()
        else:
            await store.load(lists)
            lists.finish_loading()
        settle_memory()
    except (OSError, asyncio.TimeoutError, *store.errors) as err:
        log.error("cannot load the lists: %s", ranking_store.one_line(err))
        await store.close()
        return 1
    server = await loop.create_server(service.connection, sock=sock, backlog=4096)
    host, port = sock.getsockname()[:2]
    print("listening on %s:%d" % (host, port), flush=True)
    log.info("listening on %s:%d, %d entries loaded", host, port,
             sum(len(r) for r in lists.lists.values()))
    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    log.info("stopping: %d connection(s) open, %d request(s) in flight",
             len(service.connections), service.in_flight)
    server.close()
    await service.stop(options.stop_seconds)
    await store.close()
    log.info("stopped")
    return 0


class LineFormatter(logging.Formatter):
    """One line per event with a UTC time stamp; a hostile client is routine for a game
    server, so never a traceback."""

    converter = time.gmtime

    def __init__(self):
        super().__init__("%(asctime)s.%(msecs)03dZ ranking_server[%(process)d] %(message)s",
                         "%Y-%m-%dT%H:%M:%S")

    def format(self, record):
        text = super().format(record)
        if record.exc_info and record.exc_info[1] is not None:
            err = record.exc_info[1]
            text += " (%s: %s)" % (type(err).__name__, str(err)[:120])
        return text

    def formatException(self, exc_info):
        return ""


def parse_options(argv):
    parser = argparse.ArgumentParser(description="Halvoreen's ranking server")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on")
    parser.add_argument("--port", type=int, default=8765, help="TCP port (0: any free one)")
    parser.add_argument("--db", default=os.environ.get(DB_ENVIRONMENT, "ranking-server.sqlite3"),
                        help="SQLite database file, or postgresql://... for PostgreSQL "
                             "(default: $%s, else ranking-server.sqlite3; keep a password "
                             "there or in a libpq password file, not here)" % DB_ENVIRONMENT)
    parser.add_argument("--reuse-port", action="store_true",
                        help="share the port with other processes of this server")
    parser.add_argument("--access-log", action="store_true",
                        help="log one line per request: client, path, status, duration")
    parser.add_argument("--verbose", action="store_true", help="the same as --access-log")
    parser.add_argument("--request-seconds", type=float, default=5.0,
                        help="time a connection has to send a whole request")
    parser.add_argument("--keepalive-seconds", type=float, default=5.0,
                        help="time an idle connection is kept between requests")
    parser.add_argument("--write-seconds", type=float, default=10.0,
                        help="time a client has to take a reply it does not read")
    parser.add_argument("--db-seconds", type=float, default=2.0,
                        help="time a database call may take before the request gets 503")
    parser.add_argument("--wait-seconds", type=float, default=30.0,
                        help="time to wait at start for the database to take connections")
    parser.add_argument("--stop-seconds", type=float, default=10.0,
                        help="time to finish the requests in flight after SIGTERM")
    parser.add_argument("--max-connections", type=int, default=2000,
                        help="open connections at most; more are refused")
    parser.add_argument("--max-per-address", type=int, default=256,
                        help="open connections from one client address at most")
    options = parser.parse_args(argv)
    if not 0 <= options.port <= 65535:
        parser.error("--port must lie between 0 and 65535")
    if min(options.request_seconds, options.keepalive_seconds, options.write_seconds,
           options.db_seconds, options.stop_seconds) <= 0 or options.wait_seconds < 0:
        parser.error("the time limits must be positive")
    if options.max_connections < 1 or options.max_per_address < 1:
        parser.error("the connection caps must be at least 1")
    options.access_log = options.access_log or options.verbose
    return options


def main(argv=None):
    options = parse_options(argv)
    handler = logging.StreamHandler(sys.stderr)
    handler.setFormatter(LineFormatter())
    logging.basicConfig(level=logging.INFO, handlers=[handler])
    try:
        importlib.import_module("ranking_lists")  # needs sortedcontainers
        store = ranking_store.open_store(options.db, options.db_seconds)
    except ImportError as err:
        log.error("missing %s: tools/deps.sh installs the server's Debian packages", err.name)
        return 1
    family = socket.AF_INET6 if ":" in options.host else socket.AF_INET
    sock = socket.socket(family, socket.SOCK_STREAM)
    try:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        if options.reuse_port:
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        sock.bind((options.host, options.port))
        sock.listen(4096)
    except OSError as err:
        log.error("cannot listen on %s:%d: %s", options.host, options.port, err)
        sock.close()
        return 1
    # The interpreter's own event loop, not uvloop: uvloop answers about a fifth more lists a
    # second, but a client that sends ahead and never reads made it hold about 1 MB past the
    # bounds of ranking_http, against none on this loop.
    return asyncio.run(serve(store, sock, options))


if __name__ == "__main__":
    sys.exit(main())
