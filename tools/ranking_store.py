"""The ranking server's data: players, their best score per stage and difficulty, and request
texts, in SQLite (a file) or PostgreSQL (a libpq connection string). Both stores run the same
SQL; only the connection, the placeholder style and the transaction set-up differ.

Ranks are competition ranks: 1 + the number of entries of the same list with a higher score.
Counting those rows one by one costs the whole list, so every list also keeps `score_counts`:
how many of its entries fall in each score bucket at four levels (the top 8 bits of the score,
the top 16, the top 24, the exact score). The entries above a score are then the sum of at most
255 buckets per level, whatever the size of the list. The buckets change in the same
transaction as the entry they count, so they never drift from it.
"""

import itertools
import sqlite3
import threading
import time
import unicodedata

NAME_CHARS = 20
LEVEL_SHIFTS = (24, 16, 8, 0)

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
    "CREATE TABLE IF NOT EXISTS rank_levels ("
    " level INTEGER PRIMARY KEY, shift INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS score_counts ("
    " stage INTEGER NOT NULL, dif INTEGER NOT NULL, level INTEGER NOT NULL,"
    " bucket INTEGER NOT NULL, n INTEGER NOT NULL, PRIMARY KEY (stage, dif, level, bucket))",
]

FILL_LEVELS = "INSERT INTO rank_levels (level, shift) VALUES (?, ?) ON CONFLICT (level) DO NOTHING"

# A file written before the buckets existed has entries but no counts: count them once.
REBUILD_COUNTS = (
    "INSERT INTO score_counts (stage, dif, level, bucket, n) "
    "SELECT s.stage, s.dif, l.level, s.score >> l.shift, COUNT(*) "
    "FROM scores s CROSS JOIN rank_levels l GROUP BY s.stage, s.dif, l.level, s.score >> l.shift"
)

UPSERT_PLAYER = (
    "INSERT INTO players (id, name) VALUES (?, ?) "
    "ON CONFLICT (id) DO UPDATE SET name = excluded.name"
)

# The three statements of one score upload, in this order, all before the entry changes: take
# the old entry out of its buckets when the new score beats it, put the new score into its
# buckets when it becomes the entry, then keep the better score.
UNCOUNT_OLD = (
    "INSERT INTO score_counts (stage, dif, level, bucket, n) "
    "SELECT s.stage, s.dif, l.level, s.score >> l.shift, -1 "
    "FROM scores s CROSS JOIN rank_levels l "
    "WHERE s.id = ? AND s.stage = ? AND s.dif = ? AND s.score < ? "
    "ON CONFLICT (stage, dif, level, bucket) DO UPDATE SET n = score_counts.n + excluded.n"
)
COUNT_NEW = (
    "INSERT INTO score_counts (stage, dif, level, bucket, n) "
    "SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), l.level, CAST(? AS INTEGER) >> l.shift, 1 "
    "FROM rank_levels l "
    "WHERE NOT EXISTS (SELECT 1 FROM scores s "
    "                  WHERE s.id = ? AND s.stage = ? AND s.dif = ? AND s.score >= ?) "
    "ON CONFLICT (stage, dif, level, bucket) DO UPDATE SET n = score_counts.n + excluded.n"
)
UPSERT_SCORE = (
    "INSERT INTO scores (id, stage, dif, score, pid, sid, posted) VALUES (?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (id, stage, dif) DO UPDATE SET score = excluded.score, pid = excluded.pid, "
    "sid = excluded.sid, posted = excluded.posted WHERE excluded.score > scores.score"
)
ADD_REQUEST = "INSERT INTO requests (id, name, text, posted) VALUES (?, ?, ?, ?)"

# Entries of a list with a score above the given one: per level, the buckets that share the
# score's higher bits and hold a greater digit.
COUNT_ABOVE = "SELECT COALESCE(SUM(n), 0) FROM (%s) AS t" % " UNION ALL ".join(
    "SELECT n FROM score_counts WHERE stage = ? AND dif = ? AND level = %d "
    "AND bucket > ? AND bucket <= ?" % level for level in range(len(LEVEL_SHIFTS)))
COUNT_EQUAL = (
    "SELECT COALESCE(SUM(n), 0) FROM score_counts "
    "WHERE stage = ? AND dif = ? AND level = %d AND bucket = ?" % (len(LEVEL_SHIFTS) - 1)
)

ENTRY = "SELECT score, pid, sid, posted FROM scores WHERE id = ? AND stage = ? AND dif = ?"

# The first rows of a list are ranked among themselves: every entry with a higher score lies
# before them, so the rank over the prefix is the rank over the list.
TOP = (
    "SELECT COALESCE(p.name, '') AS name, RANK() OVER (ORDER BY t.score DESC) AS rank, "
    "t.score, t.pid, t.sid FROM "
    "(SELECT id, score, pid, sid, posted FROM scores WHERE stage = ? AND dif = ? "
    " ORDER BY score DESC, posted, id LIMIT ?) AS t "
    "LEFT JOIN players p ON p.id = t.id ORDER BY t.score DESC, t.posted, t.id"
)

# The rows just before and just after one entry in list order, nearest first. Each part walks
# the list index from the entry outward, so only the rows asked for are read.
ROW = "SELECT id, score, pid, sid, posted FROM scores WHERE stage = ? AND dif = ? AND "
BEFORE = "SELECT * FROM (%s) AS u ORDER BY score, posted DESC, id DESC LIMIT ?" % " UNION ALL ".join(
    "SELECT * FROM (%s) AS %s" % (ROW + cond + " LIMIT ?", alias) for cond, alias in [
        ("score = ? AND posted = ? AND id < ? ORDER BY id DESC", "a"),
        ("score = ? AND posted < ? ORDER BY posted DESC, id DESC", "b"),
        ("score > ? ORDER BY score, posted DESC, id DESC", "c"),
    ])
AFTER = "SELECT * FROM (%s) AS u ORDER BY score DESC, posted, id LIMIT ?" % " UNION ALL ".join(
    "SELECT * FROM (%s) AS %s" % (ROW + cond + " LIMIT ?", alias) for cond, alias in [
        ("score = ? AND posted = ? AND id > ? ORDER BY id", "a"),
        ("score = ? AND posted > ? ORDER BY posted, id", "b"),
        ("score < ? ORDER BY score DESC, posted, id", "c"),
    ])


def clean_name(raw):
    """The game's own rule for a ranking name: no control characters, no "," or "@" (the
    separators of a reply), no bytes that were not UTF-8 (decoded as lone surrogates), and at
    most NAME_CHARS characters. A longer name is cut, never refused."""
    kept = (c for c in raw
            if c not in ",@" and unicodedata.category(c) not in ("Cc", "Cs"))
    return "".join(itertools.islice(kept, NAME_CHARS))


def bucket_ranges(score):
    """Per level: (first bucket above the score's own, last bucket sharing its higher bits)."""
    ranges = []
    for shift in LEVEL_SHIFTS:
        own = score >> shift
        ranges.append((own, own | 0xFF))
    return ranges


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


class Store:
    """One connection per thread. Writes come in batches that commit as one transaction, so a
    batch is either wholly kept or wholly absent after a crash; a caller reports a write as done
    only once write() has returned."""

    errors = ()  # the database module's error types, set by each store

    def __init__(self):
        self.local = threading.local()
        self.all_connections = []
        self.lock = threading.Lock()
        db = self.connection()
        self.begin(db, write=True)
        try:
            cur = db.cursor()
            for statement in SCHEMA:
                cur.execute(self.sql(statement))
            cur.executemany(self.sql(FILL_LEVELS), list(enumerate(LEVEL_SHIFTS)))
            cur.execute("SELECT COUNT(*) FROM score_counts")
            no_counts = cur.fetchone()[0] == 0
            cur.execute("SELECT COUNT(*) FROM scores")
            if no_counts and cur.fetchone()[0] > 0:
                cur.execute(self.sql(REBUILD_COUNTS))
            self.commit(db)
        except BaseException:
            self.rollback(db)
            raise

    def connect(self):
        raise NotImplementedError

    def sql(self, text):
        return text

    def connection(self):
        db = getattr(self.local, "db", None)
        if db is None:
            db = self.connect()
            self.local.db = db
            with self.lock:
                self.all_connections.append(db)
        return db

    def forget_connection(self):
        """After an error the connection may be broken (a restarted database, a lost link): the
        next call on this thread opens a new one instead of failing forever."""
        db = getattr(self.local, "db", None)
        self.local.db = None
        if db is not None:
            with self.lock:
                if db in self.all_connections:
                    self.all_connections.remove(db)
            try:
                db.close()
            except self.errors:
                pass

    def close(self):
        with self.lock:
            connections, self.all_connections = self.all_connections, []
        for db in connections:
            try:
                db.close()
            except self.errors:
                pass

    def write(self, changes):
        """Applies the changes in order, in one transaction."""
        db = self.connection()
        try:
            self.begin(db, write=True)
            cur = db.cursor()
            for segment in self.segments(changes):
                self.apply(cur, segment)
            self.commit(db)
        except BaseException:
            self.rollback(db)
            self.forget_connection()
            raise

    @staticmethod
    def segments(changes):
        """Splits the changes into runs in which no player appears twice. Within such a run the
        statements of one kind can run for all changes at once: each statement touches only its
        own player's rows, and the bucket counts only add up."""
        run, seen = [], set()
        for change in changes:
            if change.pid in seen:
                yield run
                run, seen = [], set()
            run.append(change)
            seen.add(change.pid)
        if run:
            yield run

    def apply(self, cur, changes):
        players = [(c.pid, c.name) for c in changes if not isinstance(c, Request)]
        scores = [c for c in changes if isinstance(c, Score)]
        requests = [(c.pid, c.name, c.text, c.posted) for c in changes if isinstance(c, Request)]
        if players:
            cur.executemany(self.sql(UPSERT_PLAYER), players)
        if scores:
            cur.executemany(self.sql(UNCOUNT_OLD),
                            [(s.pid, s.stage, s.dif, s.score) for s in scores])
            cur.executemany(self.sql(COUNT_NEW),
                            [(s.stage, s.dif, s.score, s.pid, s.stage, s.dif, s.score)
                             for s in scores])
            cur.executemany(self.sql(UPSERT_SCORE),
                            [(s.pid, s.stage, s.dif, s.score, s.main, s.support, s.posted)
                             for s in scores])
        if requests:
            cur.executemany(self.sql(ADD_REQUEST), requests)

    def read(self, work):
        """Runs work(cursor) in one read transaction, so that all its queries see one state."""
        db = self.connection()
        try:
            self.begin(db, write=False)
            result = work(db.cursor())
            self.commit(db)
            return result
        except BaseException:
            self.rollback(db)
            self.forget_connection()
            raise

    def count_above(self, cur, stage, dif, score):
        args = []
        for low, high in bucket_ranges(score):
            args += [stage, dif, low, high]
        cur.execute(self.sql(COUNT_ABOVE), args)
        return int(cur.fetchone()[0])

    def count_equal(self, cur, stage, dif, score):
        cur.execute(self.sql(COUNT_EQUAL), (stage, dif, score))
        return int(cur.fetchone()[0])

    def top(self, pid, stage, dif, rows):
        """(own rank, own score, rows): rank 0 and score 0 for a player without an entry; each
        row a dict of name, rank, score, pid, sid."""
        def work(cur):
            cur.execute(self.sql(ENTRY), (pid, stage, dif))
            own = cur.fetchone()
            rank, score = 0, 0
            if own is not None:
                score = own[0]
                rank = self.count_above(cur, stage, dif, score) + 1
            cur.execute(self.sql(TOP), (stage, dif, rows))
            keys = ("name", "rank", "score", "pid", "sid")
            return rank, score, [dict(zip(keys, r)) for r in cur.fetchall()]
        return self.read(work)

    def near(self, pid, stage, dif, span):
        """The player's entry with up to span rows before and after it, ranked; [] for a player
        without an entry."""
        def work(cur):
            cur.execute(self.sql(ENTRY), (pid, stage, dif))
            own = cur.fetchone()
            if own is None:
                return []
            score, main, support, posted = own
            cur.execute(self.sql(BEFORE), (stage, dif, score, posted, pid, span,
                                           stage, dif, score, posted, span,
                                           stage, dif, score, span, span))
            before = cur.fetchall()
            cur.execute(self.sql(AFTER), (stage, dif, score, posted, pid, span,
                                          stage, dif, score, posted, span,
                                          stage, dif, score, span, span))
            window = before[::-1] + [(pid, score, main, support, posted)] + cur.fetchall()
            return self.ranked_window(cur, stage, dif, window)
        return self.read(work)

    def ranked_window(self, cur, stage, dif, window):
        # Every entry above the window's first score lies before the window; every entry with a
        # score between the first one and a lower one in the window lies inside it.
        first = window[0][1]
        above_first = self.count_above(cur, stage, dif, first)
        down_to_first = above_first + self.count_equal(cur, stage, dif, first)
        ids = [r[0] for r in window]
        cur.execute(self.sql("SELECT id, name FROM players WHERE id IN (%s)"
                             % ", ".join("?" * len(ids))), ids)
        names = dict(cur.fetchall())
        ranked = []
        for row_id, score, main, support, _ in window:
            if score == first:
                rank = above_first + 1
            else:
                rank = down_to_first + 1 + sum(1 for r in window if score < r[1] < first)
            ranked.append({"name": names.get(row_id, ""), "rank": rank, "score": score,
                           "pid": main, "sid": support})
        return ranked

    def begin(self, db, write):
        raise NotImplementedError

    def commit(self, db):
        db.commit()

    def rollback(self, db):
        try:
            db.rollback()
        except self.errors:
            pass


class SqliteStore(Store):
    errors = (sqlite3.Error,)

    def __init__(self, path):
        self.path = path
        super().__init__()

    def connect(self):
        db = sqlite3.connect(self.path, timeout=10, isolation_level=None,
                             check_same_thread=False)
        # Write-ahead logging: readers never wait for the writer, and a committed transaction
        # is in the log file before commit returns, so it survives a crash of the server.
        db.execute("PRAGMA journal_mode = WAL")
        db.execute("PRAGMA synchronous = NORMAL")
        return db

    def begin(self, db, write):
        db.execute("BEGIN IMMEDIATE" if write else "BEGIN")

    def commit(self, db):
        db.execute("COMMIT")

    def rollback(self, db):
        try:
            if db.in_transaction:
                db.execute("ROLLBACK")
        except self.errors:
            pass


class PostgresStore(Store):
    def __init__(self, conninfo):
        import psycopg  # only a PostgreSQL deployment needs the package

        self.psycopg = psycopg
        self.conninfo = conninfo
        self.errors = (psycopg.Error,)
        super().__init__()

    def connect(self):
        db = self.psycopg.connect(self.conninfo, connect_timeout=10)
        # One snapshot per read: the ranks and the rows of a reply agree with each other.
        db.isolation_level = self.psycopg.IsolationLevel.REPEATABLE_READ
        return db

    def sql(self, text):
        return text.replace("?", "%s")

    def begin(self, db, write):
        # psycopg opens the transaction with the first statement; writes come from one thread
        # of one server, so the default isolation suffices for them.
        pass


def open_store(target):
    """A libpq connection string (postgresql://... or postgres://...) opens PostgreSQL;
    anything else is the path of an SQLite file."""
    if target.startswith(("postgresql://", "postgres://")):
        return PostgresStore(target)
    return SqliteStore(target)
