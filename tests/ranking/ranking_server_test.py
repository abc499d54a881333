#!/usr/bin/env python3
"""Runs tools/ranking_server.py on a free loopback port and checks its six paths over HTTP."""

import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.parse
import urllib.request

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "tools", "ranking_server.py")


def encode(**fields):
    return "&".join("%s=%s" % (k, urllib.parse.quote(str(v), safe="-._~"))
                    for k, v in fields.items()).encode("ascii")


class RankingServerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.db = os.path.join(self.dir.name, "ranking.sqlite3")
        self.proc = subprocess.Popen([sys.executable, SERVER, "--port", "0", "--db", self.db],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        self.assertTrue(line.startswith("listening on 127.0.0.1:"), line)
        self.base = "http://127.0.0.1:%d/app/halvoreen/" % int(line.rsplit(":", 1)[1])

    def tearDown(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)
        self.proc.stdout.close()
        self.dir.cleanup()

    def call(self, path, body=None):
        try:
            with urllib.request.urlopen(self.base + path, data=body, timeout=10) as reply:
                return reply.status, reply.read().decode("utf-8")
        except urllib.error.HTTPError as err:
            return err.code, err.read().decode("utf-8")

    def score(self, pid, name, score, stage=2, dif=4, main=1, support=0):
        status, _ = self.call("setscore.php", encode(id=pid, name=name, stage=stage, dif=dif,
                                                     score=score, pid=main, sid=support))
        self.assertEqual(status, 200)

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

    def test_names_are_stored_as_sent_but_never_break_a_reply(self):
        hostile = "x,9,9@evil,1'); DROP TABLE scores;-- あ"
        self.score("h", hostile, 50)
        self.score("o", "other", 40)
        with sqlite3.connect(self.db) as db:
            stored = db.execute("SELECT name FROM players WHERE id = 'h'").fetchone()[0]
        self.assertEqual(stored, hostile)
        _, text = self.call("getscore.php", encode(id="o", stage=2, dif=4))
        records = text.split("@")
        self.assertEqual(len(records), 3)
        self.assertEqual(records[1].split(","),
                         ["x99evil1'); DROP TABLE scores;-- あ", "1", "50", "1", "0"])
        self.assertEqual(records[2], "other,2,40,1,0")

    def test_rename_and_request_are_kept(self):
        self.score("r", "before", 10)
        self.assertEqual(self.call("rename.php", encode(id="r", name="after & more"))[0], 200)
        self.assertEqual(self.call("request.php",
                                   encode(id="r", name="after", text="more\nstages+"))[0], 200)
        _, text = self.call("getscore.php", encode(id="r", stage=2, dif=4))
        self.assertEqual(text, "2,4,1,10@after & more,1,10,1,0")
        with sqlite3.connect(self.db) as db:
            self.assertEqual(db.execute("SELECT id, name, text FROM requests").fetchall(),
                             [("r", "after", "more\nstages+")])

    def test_bad_requests_are_refused_without_harm(self):
        cases = [
            ("getscore.php", encode(id="a", stage=9, dif=0), 400),
            ("getscore.php", encode(id="a", stage="x", dif=0), 400),
            ("getscore.php", encode(id="a", stage=0), 400),
            ("setscore.php", encode(id="a", name="n", stage=0, dif=0, score=1, pid=7, sid=0), 400),
            ("setscore.php", b"id=%FF&name=n&stage=0&dif=0&score=1&pid=0&sid=0", 400),
            ("nothing.php", encode(id="a"), 404),
            ("setscore.php", b"x" * (70 * 1024), 413),
        ]
        for path, body, expected in cases:
            with self.subTest(path=path, body=body[:60]):
                self.assertEqual(self.call(path, body)[0], expected)
        self.assertEqual(self.call("data.json")[0], 200)


if __name__ == "__main__":
    unittest.main(verbosity=1)
