"""The ranking server's record: players, their best score per stage and difficulty, and request
texts, in SQLite (a file, for one server process) or PostgreSQL (any number of processes).

The store only keeps and hands back rows; ranks come from the copy of the lists that each
process holds in memory (ranking_lists). So a write touches only the rows of its own players:
no row that every upload updates, nothing for two processes to fight over.

Changes come in batches that commit as one transaction, so a batch is either wholly kept or
wholly absent after a crash; the server answers a change only once its batch has committed.
On PostgreSQL the same transaction announces the batch (NOTIFY), so every other process sees
exactly the committed changes, in commit order.
"""

import asyncio
import itertools
import json
import logging
import sqlite3
import time
import unicodedata
import urllib.parse

NAME_CHARS = 20
# An id is the game's device id (36 characters). The bound keeps every id, in any encoding,
# far below the longest key an index of either store takes (PostgreSQL's b-tree refuses
# entries over about 2,700 bytes; 128 characters are at most 512 bytes of UTF-8).
MAX_ID_CHARS = 128
CHANNEL = "halvoreen_ranking"
# PostgreSQL takes notification texts below 8,000 bytes; a batch is announced in pieces.
NOTIFY_BYTES = 7000
# The lock under which a process creates the tables, so that processes starting together on
# a fresh database do not race each other's CREATE TABLE.
SCHEMA_LOCK = 0x48565241  # any constant the other users of the database do not take
WRITE_TRIES = 5
LOAD_ROWS = 20000

log = logging.getLogger("ranking_server")

SCHEMA = [
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores ("
    " id TEXT NOT NULL, stage INTEGER NOT NULL, dif INTEGER NOT NULL, score INTEGER NOT NULL,"
    " pid INTEGER NOT NULL, sid INTEGER NOT NULL, posted DOUBLE PRECISION NOT NULL,"
    " PRIMARY KEY (id, stage, dif))",
    # The order of a list: best score first, the earlier entry first among equal scores.
    "CREATE INDEX IF NOT EXISTS scores_rank ON scores (stage, dif, score DESC, posted, id)",
    "CREATE TABLE IF NOT EXISTS requests ("
    " id TEXT NOT NULL, name TEXT NOT NULL, text TEXT NOT NULL,"
    " posted DOUBLE PRECISION NOT NULL)",
    # Rank counts an earlier server kept beside the entries. Ranks now come from memory; the
    # counts would go stale, and an earlier server finding none counts the entries afresh.
    "DROP TABLE IF EXISTS score_counts",
    "DROP TABLE IF EXISTS rank_levels",
]

UPSERT_PLAYER = (
    "INSERT INTO players (id, name) VALUES (?, ?) "
    "ON CONFLICT (id) DO UPDATE SET name = excluded.name"
)
# The better entry stays (see better()): the outcome does not depend on which of two
# processes commits first.
KEEP_BETTER = (
    "ON CONFLICT (id, stage, dif) DO UPDATE SET score = excluded.score, pid = excluded.pid, "
    "sid = excluded.sid, posted = excluded.posted WHERE excluded.score > scores.score "
    "OR (excluded.score = scores.score AND excluded.posted < scores.posted)"
)
UPSERT_SCORE = (
    "INSERT INTO scores (id, stage, dif, score, pid, sid, posted) VALUES (?, ?, ?, ?, ?, ?, ?) "
    + KEEP_BETTER
)
ADD_REQUEST = "INSERT INTO requests (id, name, text, posted) VALUES (?, ?, ?, ?)"
# PostgreSQL takes a whole run of changes in one statement of each kind.
UNNEST_PLAYERS = (
    "INSERT INTO players (id, name) SELECT * FROM unnest($1::text[], $2::text[]) "
    "ON CONFLICT (id) DO UPDATE SET name = excluded.name"
)
UNNEST_SCORES = (
    "INSERT INTO scores (id, stage, dif, score, pid, sid, posted) "
    "SELECT * FROM unnest($1::text[], $2::int[], $3::int[], $4::int[], $5::int[], $6::int[], "
    "$7::float8[]) " + KEEP_BETTER
)
UNNEST_REQUESTS = (
    "INSERT INTO requests (id, name, text, posted) "
    "SELECT * FROM unnest($1::text[], $2::text[], $3::text[], $4::float8[])"
)
NOTIFY = "SELECT pg_notify($1, t) FROM unnest($2::text[]) AS t"
ALL_SCORES = "SELECT id, stage, dif, score, posted, pid, sid FROM scores"
ALL_NAMES = "SELECT id, name FROM players"


def clean_name(raw):
    """The game's own rule for a ranking name: no control characters, no "," or "@" (the
    separators of a reply), no bytes that were not UTF-8 (decoded as lone surrogates), and at
    most NAME_CHARS characters. A longer name is cut, never refused."""
    kept = (c for c in raw
            if c not in ",@" and unicodedata.category(c) not in ("Cc", "Cs"))
    return "".join(itertools.islice(kept, NAME_CHARS))


def better(score, posted, old_score, old_posted):
    """Whether an entry replaces the player's current one: a higher score, or the same score
    posted earlier."""
    return score > old_score or (score == old_score and posted < old_posted)


def redacted(target):
    """A database address fit for a log line: without its password."""
    try:
        parts = urllib.parse.urlsplit(target)
    except ValueError:
        return "(an address that does not parse)"
    if parts.password is None:
        return target
    netloc = parts.netloc.rsplit("@", 1)[1]
    user = parts.username or ""
    return urllib.parse.urlunsplit(parts._replace(netloc="%s:***@%s" % (user, netloc)))


class Score:
    def __init__(self, pid, name, stage, dif, score, main, support, posted=None):
        self.pid, self.name, self.stage, self.dif = pid, clean_name(name), stage, dif
        self.score, self.main, self.support = score, main, support
        self.posted = time.time() if posted is None else posted


class Rename:
    def __init__(self, pid, name):
        self.pid, self.name = pid, clean_name(name)


class Request:
    def __init__(self, pid, name, text):
        self.pid, self.name, self.text, self.posted = pid, clean_name(name), text, time.time()


def announcements(changes):
    """The changes the other processes' lists need (scores and names), as JSON texts of at
    most NOTIFY_BYTES bytes each."""
    texts, part, size = [], [], 2
    for change in changes:
        if isinstance(change, Score):
            item = ["s", change.pid, change.name, change.stage, change.dif, change.score,
                    change.main, change.support, change.posted]
        elif isinstance(change, Rename):
            item = ["r", change.pid, change.name]
        else:
            continue
        text = json.dumps(item, ensure_ascii=False, separators=(",", ":"))
        length = len(text.encode("utf-8")) + 1
        if part and size + length > NOTIFY_BYTES:
            texts.append("[%s]" % ",".join(part))
            part, size = [], 2
        part.append(text)
        size += length
    if part:
        texts.append("[%s]" % ",".join(part))
    return texts


def announced(text):
    """The changes of one announcement; a malformed one yields none (and is logged)."""
    changes = []
    try:
        for item in json.loads(text):
            if item[0] == "s":
                pid, name, stage, dif, score, main, support, posted = item[1:9]
                changes.append(Score(pid, name, int(stage), int(dif), int(score), int(main),
                                     int(support), float(posted)))
            elif item[0] == "r":
                changes.append(Rename(item[1], item[2]))
    except (ValueError, TypeError, IndexError, KeyError):
        log.warning("ignored a malformed change announcement (%d bytes)", len(text))
        return []
    return changes


def segments(changes):
    """Splits the changes into runs in which no player appears twice, each sorted by player:
    one statement then serves a whole run (no row is touched twice by it), and every
    transaction takes its row locks in one order, so two processes do not deadlock."""
    run, seen = [], set()
    for change in changes:
        if change.pid in seen:
            yield sorted(run, key=lambda c: c.pid)
            run, seen = [], set()
        run.append(change)
        seen.add(change.pid)
    if run:
        yield sorted(run, key=lambda c: c.pid)


class Unavailable(Exception):
    """The database did not answer in time or could not be reached."""


class SqliteStore:
    """One SQLite file; its calls run on one thread beside the event loop. Only one server
    process may use a file (nothing would tell the others of its changes)."""

    errors = (sqlite3.Error,)
    shared = False

    def __init__(self, path, seconds):
        self.path, self.seconds = path, seconds
        self.db = None
        self.loop = None
        self.thread = None

    async def open(self, wait_seconds):
        import concurrent.futures

        self.loop = asyncio.get_running_loop()
        self.thread = concurrent.futures.ThreadPoolExecutor(1, "ranking-sqlite")
        await self.run(self.setup)

    async def run(self, work, *args):
        return await self.loop.run_in_executor(self.thread, work, *args)

    def setup(self):
        self.db = sqlite3.connect(self.path, timeout=self.seconds, isolation_level=None,
                                  check_same_thread=False)
        # Write-ahead logging: a committed transaction is in the log file before commit
        # returns, so it survives a crash of the server.
        self.db.execute("PRAGMA journal_mode = WAL")
        self.db.execute("PRAGMA synchronous = NORMAL")
        self.transaction(lambda: [self.db.execute(s) for s in SCHEMA])

    def transaction(self, work):
        self.db.execute("BEGIN IMMEDIATE")
        try:
            result = work()
            self.db.execute("COMMIT")
            return result
        except BaseException:
            if self.db.in_transaction:
                self.db.execute("ROLLBACK")
            raise

    async def write(self, changes):
        await self.run(self.transaction, lambda: self.apply(changes))

    def apply(self, changes):
        for run in segments(changes):
            players = [(c.pid, c.name) for c in run if not isinstance(c, Request)]
            scores = [(c.pid, c.stage, c.dif, c.score, c.main, c.support, c.posted)
                      for c in run if isinstance(c, Score)]
            requests = [(c.pid, c.name, c.text, c.posted) for c in run if isinstance(c, Request)]
            self.db.executemany(UPSERT_PLAYER, players)
            self.db.executemany(UPSERT_SCORE, scores)
            self.db.executemany(ADD_REQUEST, requests)

    async def load(self, lists):
        """Hands every entry and name to lists (see RankingLists.take_scores), from one
        snapshot. Runs before the server serves, so lists may be filled from this thread."""
        def work():
            self.db.execute("BEGIN")
            try:
                for query, take in ((ALL_SCORES, lists.take_scores),
                                    (ALL_NAMES, lists.take_names)):
                    cursor = self.db.execute(query)
                    while rows := cursor.fetchmany(LOAD_ROWS):
                        take(rows)
            finally:
                self.db.execute("COMMIT")
        await self.run(work)

    async def ping(self):
        await self.run(lambda: self.db.execute("SELECT 1").fetchall())

    async def listen(self, on_changes, on_lost):
        """A single process has nobody else's changes to hear of."""

    async def close(self):
        if self.thread is not None:
            await self.run(lambda: self.db is not None and self.db.close())
            self.thread.shutdown(wait=True)
            self.thread = None


class PostgresStore:
    """A PostgreSQL database shared by any number of server processes, through asyncpg. Each
    statement is bounded by the database's statement_timeout and by a client-side time-out of
    the same length (a stalled server answers nothing at all)."""

    shared = True

    def __init__(self, target, seconds):
        import asyncpg  # only a PostgreSQL deployment needs the package

        self.asyncpg = asyncpg
        self.target, self.seconds = target, seconds
        self.errors = (asyncpg.PostgresError, asyncpg.InterfaceError,
                       asyncpg.InternalClientError, OSError, asyncio.TimeoutError)
        self.retried = (asyncpg.SerializationError, asyncpg.DeadlockDetectedError)
        self.lost = (asyncpg.ConnectionDoesNotExistError, asyncpg.InterfaceError,
                     asyncpg.AdminShutdownError, asyncpg.CannotConnectNowError,
                     # what rolling back on a link just lost reports instead
                     asyncpg.InternalClientError, ConnectionError)
        self.writer = None
        self.pinger = None
        self.listener = None

    async def connect(self):
        return await self.asyncpg.connect(
            self.target, timeout=self.seconds, command_timeout=self.seconds,
            server_settings={"statement_timeout": str(int(self.seconds * 1000)),
                             # The driver's first look at the array types is a query that
                             # the just-in-time compiler makes last a second; nothing here
                             # gains from it.
                             "jit": "off",
                             "application_name": "halvoreen-ranking"})

    async def open(self, wait_seconds):
        """Waits up to wait_seconds for the database to take connections, then makes the
        tables (once, whoever else starts at the same time)."""
        deadline = time.monotonic() + wait_seconds
        told = False
        while True:
            try:
                db = await self.connect()
                break
            except (OSError, asyncio.TimeoutError, self.asyncpg.CannotConnectNowError,
                    self.asyncpg.TooManyConnectionsError) as err:
                if time.monotonic() >= deadline:
                    raise Unavailable("%s (waited %.0f s)" % (one_line(err), wait_seconds))
                if not told:
                    log.warning("waiting for the database at %s: %s", redacted(self.target),
                                one_line(err))
                    told = True
                await asyncio.sleep(0.5)
        try:
            async with db.transaction():
                await db.execute("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK)
                for statement in SCHEMA:
                    await db.execute(statement)
            # Prepared now, so the first upload pays no look-up of the statements' types.
            for statement in (UNNEST_PLAYERS, UNNEST_SCORES, UNNEST_REQUESTS, NOTIFY):
                await db.prepare(statement)
        except BaseException:
            db.terminate()
            raise
        self.writer = db

    async def write(self, changes):
        """Commits the changes in one transaction with their announcement, trying again on a
        serialization failure or deadlock (nothing was kept then)."""
        for attempt in range(WRITE_TRIES):
            if self.writer is not None and self.writer.is_closed():
                # Lost while idle (a restarted database): nothing was sent on it yet.
                self.writer = None
            if self.writer is None:
                self.writer = await self.connect()
            try:
                async with self.writer.transaction():
                    for run in segments(changes):
                        await self.apply(run)
                    texts = announcements(changes)
                    if texts:
                        await self.writer.execute(NOTIFY, CHANNEL, texts)
                return
            except self.retried:
                if attempt + 1 == WRITE_TRIES:
                    raise
            except self.lost as err:
                # A link lost before or during the batch (a restarted database): once more on
                # a new one. Applying a batch twice changes nothing (the better entry stays,
                # the name is the same), so a commit whose answer was lost does no harm.
                self.writer.terminate()
                self.writer = None
                if attempt > 0:
                    raise
                log.warning("database link lost (%s); writing on a new one", one_line(err))
            except BaseException:
                # A time-out leaves the connection in no known state.
                self.writer.terminate()
                self.writer = None
                raise

    async def apply(self, run):
        db = self.writer
        players = [c for c in run if not isinstance(c, Request)]
        scores = [c for c in run if isinstance(c, Score)]
        requests = [c for c in run if isinstance(c, Request)]
        if players:
            await db.execute(UNNEST_PLAYERS, [c.pid for c in players], [c.name for c in players])
        if scores:
            await db.execute(
                UNNEST_SCORES, [c.pid for c in scores], [c.stage for c in scores],
                [c.dif for c in scores],
                [c.score for c in scores], [c.main for c in scores],
                [c.support for c in scores], [c.posted for c in scores])
        if requests:
            await db.execute(
                UNNEST_REQUESTS, [c.pid for c in requests], [c.name for c in requests],
                [c.text for c in requests], [c.posted for c in requests])

    async def load(self, lists):
        """Hands every entry and name to lists, from one snapshot. Loading a large list
        outlasts a statement's time limit, so it runs on a connection of its own without
        one."""
        db = await self.asyncpg.connect(self.target, timeout=self.seconds,
                                        server_settings={"application_name":
                                                         "halvoreen-ranking load",
                                                         "jit": "off"})
        try:
            async with db.transaction(isolation="repeatable_read", readonly=True):
                for query, take in ((ALL_SCORES, lists.take_scores),
                                    (ALL_NAMES, lists.take_names)):
                    cursor = await db.cursor(query)
                    while rows := await cursor.fetch(LOAD_ROWS):
                        take(rows)
        finally:
            await db.close()

    async def ping(self):
        try:
            if self.pinger is None:
                self.pinger = await self.connect()
            await self.pinger.fetchval("SELECT 1")
        except BaseException:
            if self.pinger is not None:
                self.pinger.terminate()
                self.pinger = None
            raise

    async def listen(self, on_changes, on_lost):
        """Hears every committed batch (this process's own included) from now on; on_lost()
        runs when the link breaks, after which the caller listens afresh and reloads."""
        db = await self.connect()

        def heard(_connection, _pid, _channel, payload):
            on_changes(announced(payload))

        await db.add_listener(CHANNEL, heard)
        db.add_termination_listener(lambda _connection: on_lost())
        if self.listener is not None:
            self.listener.terminate()
        self.listener = db

    async def close(self):
        for db in (self.writer, self.pinger, self.listener):
            if db is not None:
                try:
                    await asyncio.wait_for(db.close(), self.seconds)
                except (asyncio.TimeoutError, *self.errors):
                    db.terminate()
        self.writer = self.pinger = self.listener = None


def one_line(err):
    return str(err).strip().split("\n")[0][:200] or type(err).__name__


def open_store(target, seconds):
    """A libpq address (postgresql://... or postgres://...) opens PostgreSQL; anything else is
    the path of an SQLite file. seconds bounds every database call."""
    if target.startswith(("postgresql://", "postgres://")):
        return PostgresStore(target, seconds)
    return SqliteStore(target, seconds)
