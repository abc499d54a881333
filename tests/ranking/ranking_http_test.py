#!/usr/bin/python3
"""The ranking server's HTTP reader (tools/ranking_http.py) on its own, fed through a stand-in
transport: a request reads the same however the network cuts it into pieces, and no damaged
or hostile input makes it raise, answer twice or answer what it should refuse.

  ranking_http_test.py
"""

import asyncio
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools"))
import ranking_http  # noqa: E402


class Transport:
    def __init__(self):
        self.sent = bytearray()
        self.closed = False
        self.eof = False

    def get_extra_info(self, key):
        return ("127.0.0.1", 4000) if key == "peername" else None

    def set_write_buffer_limits(self, high):
        pass

    def write(self, data):
        assert not self.closed and not self.eof, "written after close"
        self.sent += data

    def can_write_eof(self):
        return True

    def write_eof(self):
        self.eof = True

    def close(self):
        self.closed = True

    abort = close

    def pause_reading(self):
        pass

    def resume_reading(self):
        pass


class Service:
    """Echoes each request as "METHOD PATH BODY"."""

    request_seconds = keepalive_seconds = write_seconds = 5.0
    stopping = False

    def __init__(self, loop):
        self.loop = loop
        self.handled = []

    def admit(self, conn):
        return True

    def leave(self, conn):
        pass

    def answered(self, request, status, size):
        pass

    def handle(self, request):
        self.handled.append(request)
        return 200, ("%s %s %s" % (request.method, request.path, request.body.decode(
            "latin-1"))).encode("latin-1"), "text/plain"

    class Counter:
        def add(self):
            pass

    dropped_slow = dropped_unread = Counter()


HEAD = b"POST /app/halvoreen/setscore.php HTTP/1.1\r\nHost: x\r\n"
BODY = b"id=a%26b&name=n&stage=2&dif=4&score=5&pid=1&sid=0"
VALID = [
    HEAD + b"Content-Length: %d\r\n\r\n" % len(BODY) + BODY,
    HEAD + b"Transfer-Encoding: chunked\r\n\r\n5\r\nid=a%\r\n" + b"%x\r\n" % (len(BODY) - 5)
    + BODY[5:] + b"\r\n0\r\n\r\n",
    b"GET /app/halvoreen/data.json HTTP/1.1\r\nHost: x\r\n\r\n",
    b"GET /healthz?x=1 HTTP/1.0\r\nConnection: keep-alive\r\n\r\n",
]


class HttpReaderTest(unittest.TestCase):
    def setUp(self):
        self.loop = asyncio.new_event_loop()

    def tearDown(self):
        self.loop.close()

    def feed(self, pieces):
        service = Service(self.loop)
        transport = Transport()
        conn = ranking_http.HttpConnection(service)
        conn.connection_made(transport)
        for piece in pieces:
            if transport.closed:
                break
            conn.data_received(piece)
        conn.disarm()
        return service, transport

    def test_a_request_reads_the_same_however_it_is_cut(self):
        whole = b"".join(VALID)
        expected_service, expected = self.feed([whole])
        self.assertEqual(len(expected_service.handled), len(VALID))
        self.assertEqual(expected.sent.count(b"HTTP/1.1 200 OK\r\n"), len(VALID))
        self.assertIn(b"POST /app/halvoreen/setscore.php " + BODY, expected.sent)
        for cut in range(1, len(whole)):
            with self.subTest(cut=cut):
                service, transport = self.feed([whole[:cut], whole[cut:]])
                self.assertEqual(transport.sent, expected.sent)
        # And one byte at a time.
        service, transport = self.feed([whole[i:i + 1] for i in range(len(whole))])
        self.assertEqual(transport.sent, expected.sent)

    def test_ambiguous_or_oversized_requests_are_refused_not_guessed(self):
        cases = [
            (HEAD + b"Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", b" 400 "),
            (HEAD + b"Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
             b" 400 "),
            (HEAD + b"Transfer-Encoding: gzip\r\n\r\n", b" 501 "),
            (HEAD + b"Content-Length: -1\r\n\r\n", b" 400 "),
            (HEAD + b"Content-Length: 0x10\r\n\r\n", b" 400 "),
            (HEAD + b" folded: header\r\n\r\n", b" 400 "),
            (HEAD + b"Bad Name: x\r\n\r\n", b" 400 "),
            (HEAD + b"Transfer-Encoding: chunked\r\n\r\n-5\r\nabcde\r\n0\r\n\r\n", b" 400 "),
            (HEAD + b"Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", b" 400 "),
            (HEAD + b"Content-Length: %d\r\n\r\n" % (ranking_http.MAX_BODY + 1), b" 413 "),
            (b"POST http://elsewhere/x HTTP/1.1\r\n\r\n", b" 400 "),
            (b"POST /x HTTP/2.0\r\n\r\n", b" 400 "),
            (b"GET /" + b"x" * ranking_http.MAX_HEAD + b" HTTP/1.1\r\n\r\n", b" 400 "),
        ]
        for data, status in cases:
            with self.subTest(data=data[-60:]):
                service, transport = self.feed([data])
                self.assertEqual(service.handled, [])
                self.assertIn(status, transport.sent.split(b"\r\n", 1)[0])
                self.assertEqual(transport.sent.count(b"HTTP/1.1 "), 1)

    def test_damaged_requests_never_raise_nor_answer_twice(self):
        draw = random.Random(27)
        for case in range(3000):
            data = bytearray(draw.choice(VALID))
            for _ in range(draw.randint(1, 6)):
                where = draw.randrange(len(data))
                kind = draw.randrange(3)
                if kind == 0:
                    data[where] = draw.randrange(256)
                elif kind == 1:
                    del data[where:where + draw.randint(1, 8)]
                else:
                    data[where:where] = draw.choice([b"\r\n", b":", b" ", b"0", b";", b"\x00"])
            cut = draw.randint(0, len(data))
            with self.subTest(case=case):
                service, transport = self.feed([bytes(data[:cut]), bytes(data[cut:])])
                replies = transport.sent.count(b"HTTP/1.1 ")
                self.assertLessEqual(len(service.handled), replies)
                self.assertLessEqual(replies, len(service.handled) + 1)


if __name__ == "__main__":
    unittest.main(verbosity=1)
