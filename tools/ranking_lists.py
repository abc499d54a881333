"""RankingLists: every ranking list of the server held in memory, so that a top list or the
list around a player is answered without a database round trip.

The database stays the record; this is a copy that each server process loads at start and then
keeps current from the changes that commit: its own as soon as they commit, and every process's
(its own again among them) in commit order as the database announces them. Applying a change is
idempotent and the better of two scores does not depend on which arrives first (a higher score
wins; of equal scores the earlier posting), so a copy that has seen the same changes holds the
same lists, in whatever order they came. Names follow the last change in commit order.

Ranks are competition ranks: 1 + the number of entries of the same list with a higher score.
The list order is best score first, the earlier entry first among equal scores, then the id.
"""

import itertools

from sortedcontainers import SortedList

import ranking_store

# The rows of a top list; the server asks for no more.
TOP_ROWS = 100
# Versions are unique across all lists ever made, so a list loaded afresh never matches a
# text kept from the one it replaces.
VERSIONS = itertools.count()


class RankList:
    """One stage and difficulty: id -> (score, posted, main, support), and the same entries as
    sort keys (-score, posted, id) in list order. `version` changes whenever the first
    TOP_ROWS rows may have, so their text can be kept between changes."""

    __slots__ = ("entries", "order", "version")

    def __init__(self):
        self.entries = {}
        self.order = SortedList()
        self.version = next(VERSIONS)

    def in_top(self, key):
        return len(self.order) <= TOP_ROWS or key <= self.order[TOP_ROWS - 1]

    def put(self, pid, score, posted, main, support):
        """Keeps the entry when it beats the player's current one; True when it did."""
        old = self.entries.get(pid)
        if old is not None:
            if not ranking_store.better(score, posted, old[0], old[1]):
                return False
            if self.in_top((-old[0], old[1], pid)):
                self.version = next(VERSIONS)
            self.order.remove((-old[0], old[1], pid))
        self.entries[pid] = (score, posted, main, support)
        key = (-score, posted, pid)
        self.order.add(key)
        if self.in_top(key):
            self.version = next(VERSIONS)
        return True

    def above(self, score):
        """How many entries have a higher score."""
        return self.order.bisect_left((-score,))

    def __len__(self):
        return len(self.entries)


class RankingLists:
    def __init__(self):
        self.lists = {}
        self.names = {}

    def list(self, stage, dif):
        key = (stage, dif)
        ranks = self.lists.get(key)
        if ranks is None:
            ranks = self.lists[key] = RankList()
        return ranks

    def apply(self, change):
        if isinstance(change, ranking_store.Score):
            if self.names.get(change.pid) != change.name:
                self.renamed(change.pid)
            self.names[change.pid] = change.name
            self.list(change.stage, change.dif).put(change.pid, change.score, change.posted,
                                                    change.main, change.support)
        elif isinstance(change, ranking_store.Rename):
            if self.names.get(change.pid) != change.name:
                self.renamed(change.pid)
            self.names[change.pid] = change.name

    def renamed(self, pid):
        for ranks in self.lists.values():
            own = ranks.entries.get(pid)
            if own is not None and ranks.in_top((-own[0], own[1], pid)):
                ranks.version = next(VERSIONS)

    def version(self, stage, dif):
        ranks = self.lists.get((stage, dif))
        return -1 if ranks is None else ranks.version

    # Loading an empty copy from the store, a part of the rows at a time, so that the rows
    # of a large store never lie in memory all at once beside the lists made of them.

    def take_scores(self, rows):
        """Rows of (id, stage, dif, score, posted, main, support)."""
        keys = self.loading = getattr(self, "loading", {})
        for pid, stage, dif, score, posted, main, support in rows:
            ranks = self.list(stage, dif)
            ranks.entries[pid] = (score, posted, main, support)
            keys.setdefault((stage, dif), []).append((-score, posted, pid))

    def take_names(self, rows):
        """Rows of (id, name)."""
        for pid, name in rows:
            self.names[pid] = name

    def finish_loading(self):
        for key, keys in getattr(self, "loading", {}).items():
            ranks = self.lists[key]
            ranks.order = SortedList(keys)
            ranks.version = next(VERSIONS)
        self.loading = {}

    def row(self, pid, rank, entry):
        return {"name": self.names.get(pid, ""), "rank": rank, "score": entry[0],
                "pid": entry[2], "sid": entry[3]}

    def own(self, pid, stage, dif):
        """(rank, score) of the player, (0, 0) without an entry."""
        ranks = self.lists.get((stage, dif))
        own = None if ranks is None else ranks.entries.get(pid)
        return (0, 0) if own is None else (ranks.above(own[0]) + 1, own[0])

    def top(self, pid, stage, dif, count=TOP_ROWS):
        """(own rank, own score, rows): rank 0 and score 0 for a player without an entry; the
        first count rows of the list, each a dict of name, rank, score, pid, sid."""
        ranks = self.lists.get((stage, dif))
        if ranks is None:
            return 0, 0, []
        rank, score = self.own(pid, stage, dif)
        rows = []
        last_score, last_rank = None, 0
        # The first rows are ranked among themselves: every higher score lies before them.
        for place, (negative, _, row_id) in enumerate(ranks.order.islice(0, count)):
            if -negative != last_score:
                last_score, last_rank = -negative, place + 1
            rows.append(self.row(row_id, last_rank, ranks.entries[row_id]))
        return rank, score, rows

    def near(self, pid, stage, dif, span):
        """The player's entry with up to span rows before and after it, ranked; [] for a
        player without an entry."""
        ranks = self.lists.get((stage, dif))
        own = None if ranks is None else ranks.entries.get(pid)
        if own is None:
            return []
        where = ranks.order.index((-own[0], own[1], pid))
        rows = []
        for negative, _, row_id in ranks.order.islice(max(0, where - span), where + span + 1):
            rows.append(self.row(row_id, ranks.above(-negative) + 1, ranks.entries[row_id]))
        return rows
