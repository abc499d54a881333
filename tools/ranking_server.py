#!/usr/bin/python3
"""Halvoreen's own ranking server: the six paths under /app/halvoreen/ over plain HTTP on
127.0.0.1, with its data in an SQLite file or a PostgreSQL database.

  tools/ranking_server.py --port 8765 --db ranking.sqlite3
  tools/ranking_server.py --port 8765 --db postgresql://user@host/dbname

--port 0 picks a free port. Once the server listens it prints one line
"listening on 127.0.0.1:PORT" to standard output, so a caller can wait for it.

It runs on the distribution's interpreter with the distribution's aiohttp (and psycopg for
PostgreSQL); tools/deps.sh installs them. One event loop holds every connection, so a slow
client costs a few kilobytes, not a thread. Each connection must deliver a whole request within
REQUEST_SECONDS of its first byte, the open connections are capped, and the database work runs
on a few threads beside the loop: queries on a small pool, all writes on one thread that commits
the uploads waiting at that moment as one transaction and only then answers them.

A name is kept by the game's own rule (see ranking_store.clean_name) before it is stored, and
again when a reply is written, so no reply can exceed what the game reads.
"""

import argparse
import asyncio
import concurrent.futures
import json
import logging
import os
import resource
import signal
import socket
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ranking_store  # noqa: E402

try:
    from aiohttp import web
except ImportError:
    web = None

PREFIX = "/app/halvoreen/"
STAGES = range(0, 4)
DIFFICULTIES = range(0, 5)
CHARACTERS = range(0, 6)
MAX_BODY = 64 * 1024
# What a connection may send for one request, headers and a refused body included, before it
# is dropped; an over-long body below this is still read so the client sees the 413.
MAX_REQUEST_BYTES = 1024 * 1024
MAX_TEXT = 4096
MAX_FIELDS = 16
TOP_ROWS = 100
NEAR_SPAN = 5
INT_LIMIT = 2**31 - 1
REQUEST_SECONDS = 5.0
KEEPALIVE_SECONDS = 5.0
MAX_CONNECTIONS = 2000
READ_THREADS = 4
WRITE_BATCH = 500

log = logging.getLogger("ranking_server")


class BadRequest(Exception):
    pass


def form_text(form, key):
    values = form.get(key)
    if values is None:
        raise BadRequest("missing %s" % key)
    return values[0]


def name_field(form):
    """A name of any length and content is taken; the store keeps it by the name rule."""
    return form_text(form, "name")


def exact_text(form, key):
    """A field kept exactly as sent: it must be UTF-8 text without zero characters, which
    neither store could keep faithfully, and not over MAX_TEXT characters."""
    value = form_text(form, key)
    if len(value) > MAX_TEXT:
        raise BadRequest("%s too long" % key)
    if "\0" in value or any("\udc80" <= c <= "\udcff" for c in value):
        raise BadRequest("%s is not text" % key)
    return value


def int_field(form, key, allowed=None):
    text = form_text(form, key)
    try:
        value = int(text, 10)
    except ValueError:
        raise BadRequest("%s is not an integer" % key)
    if abs(value) > INT_LIMIT or (allowed is not None and value not in allowed):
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
    """Counts routine events (a stalled client dropped, a connection refused at the cap) and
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


class Limits:
    def __init__(self, loop, max_connections):
        self.max_connections = max_connections
        self.open = 0
        self.guards = {}
        self.dropped = Throttled(loop, "dropped %%d connection(s) that sent no whole request "
                                       "within %.0f s" % REQUEST_SECONDS)
        self.refused = Throttled(loop, "refused %d connection(s): too many open")


class ConnectionGuard(asyncio.Protocol):
    """Stands between a connection and the HTTP stack's protocol for it. From the first byte of
    a request (or from the connection's opening) until the handler has the whole body, the
    clock runs; past REQUEST_SECONDS or MAX_REQUEST_BYTES the connection is dropped. Between
    requests the stack's own keep-alive limit applies."""

    def __init__(self, inner, limits, loop):
        self.inner, self.limits, self.loop = inner, limits, loop
        self.transport = None
        self.timer = None
        self.received_bytes = 0

    def connection_made(self, transport):
        if self.limits.open >= self.limits.max_connections:
            self.limits.refused.add()
            self.inner = None
            transport.abort()
            return
        self.limits.open += 1
        self.transport = transport
        self.limits.guards[transport] = self
        self.start_request()
        self.inner.connection_made(transport)

    def start_request(self):
        self.received_bytes = 0
        self.timer = self.loop.call_later(REQUEST_SECONDS, self.overdue)

    def request_received(self):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None

    def overdue(self):
        self.timer = None
        self.limits.dropped.add()
        self.transport.abort()

    def data_received(self, data):
        if self.inner is None:
            return
        if self.timer is None:
            self.start_request()
        self.received_bytes += len(data)
        if self.received_bytes > MAX_REQUEST_BYTES:
            self.request_received()
            self.limits.dropped.add()
            self.transport.abort()
            return
        self.inner.data_received(data)

    def eof_received(self):
        if self.inner is not None:
            return self.inner.eof_received()
        return None

    def pause_writing(self):
        if self.inner is not None:
            self.inner.pause_writing()

    def resume_writing(self):
        if self.inner is not None:
            self.inner.resume_writing()

    def connection_lost(self, exc):
        if self.inner is None:
            return
        self.request_received()
        self.limits.open -= 1
        self.limits.guards.pop(self.transport, None)
        inner, self.inner = self.inner, None
        inner.connection_lost(exc)


class Writer:
    """Queues the writes of every connection and commits them in batches on one thread. A
    change is answered only once its transaction has committed."""

    def __init__(self, store, loop):
        self.store, self.loop = store, loop
        self.queue = asyncio.Queue()
        self.thread = concurrent.futures.ThreadPoolExecutor(1, "ranking-write")
        self.task = loop.create_task(self.run())

    async def submit(self, change):
        done = self.loop.create_future()
        await self.queue.put((change, done))
        await done

    async def run(self):
        while True:
            batch = [await self.queue.get()]
            while len(batch) < WRITE_BATCH and not self.queue.empty():
                batch.append(self.queue.get_nowait())
            try:
                await self.loop.run_in_executor(self.thread, self.store.write,
                                                [change for change, _ in batch])
                results = [None] * len(batch)
            except Exception as err:
                log.warning("database error on a batch of %d: %s", len(batch), err)
                results = await self.one_by_one(batch)
            for (_, done), error in zip(batch, results):
                if done.done():
                    continue
                if error is None:
                    done.set_result(None)
                else:
                    done.set_exception(error)

    async def one_by_one(self, batch):
        """A failed batch is tried again change by change, so one bad change fails alone."""
        results = []
        for change, _ in batch:
            try:
                await self.loop.run_in_executor(self.thread, self.store.write, [change])
                results.append(None)
            except Exception as err:
                results.append(err)
        return results

    async def close(self):
        self.task.cancel()
        self.thread.shutdown(wait=True)


class RankingService:
    def __init__(self, store, loop, verbose):
        self.store, self.loop, self.verbose = store, loop, verbose
        self.readers = concurrent.futures.ThreadPoolExecutor(READ_THREADS, "ranking-read")
        self.writer = Writer(store, loop)
        self.limits = None

    async def read_body(self, request):
        """The body, or None when it is longer than MAX_BODY."""
        if request.content_length is not None and request.content_length > MAX_BODY:
            return None
        chunks, size = [], 0
        while True:
            chunk = await request.content.read(MAX_BODY + 1 - size)
            if not chunk:
                return b"".join(chunks)
            chunks.append(chunk)
            size += len(chunk)
            if size > MAX_BODY:
                return None

    async def handle(self, request):
        guard = self.limits.guards.get(request.transport)
        try:
            body = await self.read_body(request) if request.method == "POST" else b""
        except (ConnectionError, asyncio.IncompleteReadError, asyncio.CancelledError):
            raise
        except Exception as err:  # a broken chunked body or similar: the client's fault
            return self.reply(request, 400, "bad request: %s" % type(err).__name__, close=True)
        if body is None:
            # Closed after the reply: the rest of the body is read (within the limits) and
            # thrown away, so the client sees the reply rather than a reset.
            return self.reply(request, 413, "body too long", close=True)
        if guard is not None:
            guard.request_received()
        endpoint = request.path[len(PREFIX):] if request.path.startswith(PREFIX) else None
        if request.method == "GET":
            if endpoint != "data.json":
                return self.reply(request, 404, "not found")
            lists = {"play": list(STAGES), "ranking": list(STAGES)}
            return self.reply(request, 200, json.dumps(lists), "application/json")
        if request.method != "POST":
            return self.reply(request, 405, "method not allowed")
        handlers = {
            "rename.php": self.rename,
            "setscore.php": self.set_score,
            "request.php": self.post_request,
            "getscore.php": self.get_score,
            "getscore_environ.php": self.get_near,
        }
        handler = handlers.get(endpoint)
        if handler is None:
            return self.reply(request, 404, "not found")
        try:
            return self.reply(request, 200, await handler(parse_form(body)))
        except BadRequest as err:
            return self.reply(request, 400, "bad request: %s" % err)
        except self.store.errors as err:
            log.warning("database error: %s", err)
            return self.reply(request, 500, "server error")

    def reply(self, request, status, text, content_type="text/plain", close=False):
        if self.verbose:
            log.warning("%s %s %d", request.method, request.path[:100], status)
        if content_type == "text/plain":
            response = web.Response(status=status, text=text, content_type=content_type,
                                    charset="utf-8")
        else:
            response = web.Response(status=status, body=text.encode("utf-8"),
                                    content_type=content_type)
        if close:
            response.force_close()
        return response

    async def query(self, work, *args):
        return await self.loop.run_in_executor(self.readers, work, *args)

    async def rename(self, form):
        await self.writer.submit(ranking_store.Rename(exact_text(form, "id"),
                                                      name_field(form)))
        return "ok"

    async def set_score(self, form):
        change = ranking_store.Score(
            exact_text(form, "id"), name_field(form),
            int_field(form, "stage", STAGES), int_field(form, "dif", DIFFICULTIES),
            max(0, int_field(form, "score")), int_field(form, "pid", CHARACTERS),
            int_field(form, "sid", CHARACTERS))
        await self.writer.submit(change)
        return "ok"

    async def post_request(self, form):
        await self.writer.submit(ranking_store.Request(
            exact_text(form, "id"), name_field(form), exact_text(form, "text")))
        return "ok"

    async def get_score(self, form):
        pid = exact_text(form, "id")
        stage = int_field(form, "stage", STAGES)
        dif = int_field(form, "dif", DIFFICULTIES)
        rank, score, rows = await self.query(self.store.top, pid, stage, dif, TOP_ROWS)
        header = "%d,%d,%d,%d" % (stage, dif, rank, score)
        return "@".join([header] + [row_text(r) for r in rows])

    async def get_near(self, form):
        pid = exact_text(form, "id")
        stage = int_field(form, "stage", STAGES)
        dif = int_field(form, "dif", DIFFICULTIES)
        rows = await self.query(self.store.near, pid, stage, dif, NEAR_SPAN)
        return "@".join(["%d,%d" % (stage, dif)] + [row_text(r) for r in rows])

    async def close(self):
        await self.writer.close()
        self.readers.shutdown(wait=True)


class OneLineFormatter(logging.Formatter):
    """A hostile client is routine for a game server: one line each, no traceback."""

    def format(self, record):
        text = "ranking_server: %s" % record.getMessage()
        if record.exc_info and record.exc_info[1] is not None:
            err = record.exc_info[1]
            text += " (%s: %s)" % (type(err).__name__, str(err)[:120])
        return text

    def formatException(self, exc_info):
        return ""


def connection_cap():
    """MAX_CONNECTIONS, or fewer when the process may not open that many files."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    wanted = MAX_CONNECTIONS + 256
    if soft != resource.RLIM_INFINITY and soft < wanted:
        target = wanted if hard == resource.RLIM_INFINITY else min(wanted, hard)
        try:
            resource.setrlimit(resource.RLIMIT_NOFILE, (target, hard))
            soft = target
        except (ValueError, OSError):
            pass
    if soft == resource.RLIM_INFINITY:
        return MAX_CONNECTIONS
    return max(16, min(MAX_CONNECTIONS, soft - 256))


async def serve(store, sock, verbose):
    loop = asyncio.get_running_loop()
    service = RankingService(store, loop, verbose)
    service.limits = Limits(loop, connection_cap())
    http = web.Server(service.handle, access_log=None, keepalive_timeout=KEEPALIVE_SECONDS,
                      max_line_size=4096, max_field_size=4096, max_headers=64,
                      lingering_time=REQUEST_SECONDS)
    server = await loop.create_server(
        lambda: ConnectionGuard(http(), service.limits, loop), sock=sock, backlog=1024)
    print("listening on 127.0.0.1:%d" % sock.getsockname()[1], flush=True)
    stop = asyncio.Event()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    server.close()
    await http.shutdown(1.0)
    await service.close()


def main(argv=None):
    global REQUEST_SECONDS, KEEPALIVE_SECONDS, MAX_CONNECTIONS
    parser = argparse.ArgumentParser(description="Halvoreen's ranking server")
    parser.add_argument("--port", type=int, default=8765,
                        help="TCP port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--db", default="ranking-server.sqlite3",
                        help="SQLite database file, or postgresql://... for PostgreSQL")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    parser.add_argument("--request-seconds", type=float, default=REQUEST_SECONDS,
                        help="time a connection has to send a whole request")
    parser.add_argument("--keepalive-seconds", type=float, default=KEEPALIVE_SECONDS,
                        help="time an idle connection is kept between requests")
    parser.add_argument("--max-connections", type=int, default=MAX_CONNECTIONS,
                        help="open connections at most; more are refused")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error("--port must lie between 0 and 65535")
    if args.request_seconds <= 0 or args.keepalive_seconds <= 0 or args.max_connections < 1:
        parser.error("the time limits must be positive and --max-connections at least 1")
    REQUEST_SECONDS = args.request_seconds
    KEEPALIVE_SECONDS = args.keepalive_seconds
    MAX_CONNECTIONS = args.max_connections

    handler = logging.StreamHandler(sys.stderr)
    handler.setFormatter(OneLineFormatter())
    logging.basicConfig(level=logging.WARNING, handlers=[handler])
    if web is None:
        log.error("needs Debian's python3-aiohttp (tools/deps.sh installs it)")
        return 1
    try:
        store = ranking_store.open_store(args.db)
    except ImportError:
        log.error("PostgreSQL needs Debian's python3-psycopg (tools/deps.sh installs it)")
        return 1
    except Exception as err:  # the store's own error types differ; every one ends here
        log.error("cannot open database %s: %s", args.db, str(err).strip().split("\n")[0])
        return 1
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind(("127.0.0.1", args.port))
        sock.listen(1024)
    except OSError as err:
        log.error("cannot listen on 127.0.0.1:%d: %s", args.port, err)
        sock.close()
        store.close()
        return 1
    try:
        asyncio.run(serve(store, sock, args.verbose))
    finally:
        store.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
