"""HttpConnection: the server's HTTP/1.1 on one connection, with the limits that keep a public
service whole: what a hostile client can make the server hold is bounded per connection, and a
connection that does not move within its time limits is dropped.

- A request (line, headers and body) must arrive whole within `request_seconds` of its first
  byte, the head within MAX_HEAD bytes, the body within MAX_BODY bytes.
- Requests on one connection are served one at a time, in order. Bytes a client sends ahead
  (pipelining) are read up to READ_AHEAD; past that the connection is not read until the server
  has caught up, so a client that sends and never reads holds at most that much.
- A reply the client does not take keeps at most the transport's WRITE_HIGH bytes buffered; if
  the client takes none of it for `write_seconds`, the connection is dropped.
- Between requests a connection is kept `keepalive_seconds`.

The protocol is the plain part the game speaks: Content-Length or chunked bodies, keep-alive,
"Expect: 100-continue". Anything ambiguous (two lengths, a length beside chunking, folded
headers) is refused rather than guessed at.
"""

import asyncio
import time

MAX_HEAD = 8 * 1024
MAX_HEADERS = 64
MAX_BODY = 64 * 1024
# More than the largest request, so a buffer this full always holds a whole one to answer.
READ_AHEAD = MAX_HEAD + MAX_BODY + 1024
WRITE_HIGH = 64 * 1024
# After a refusal the server half-closes and throws away what the client still sends, for at
# most this long or this much, so that the client reads the refusal rather than a reset.
LINGER_SECONDS = 2.0
LINGER_BYTES = 1024 * 1024
# Requests sent ahead that one connection answers before the others get their turn.
PIPELINE_TURN = 8
# Every read lands here and is copied at once into its connection's buffer: one read never
# brings in more than this, and the buffer is not read into past READ_AHEAD. (The loop calls
# get_buffer and buffer_updated back to back for one connection, so all may share it.)
READ_SIZE = 16 * 1024
SCRATCH = bytearray(READ_SIZE)
SCRATCH_VIEW = memoryview(SCRATCH)

REASONS = {100: "Continue", 200: "OK", 400: "Bad Request", 404: "Not Found",
           405: "Method Not Allowed", 413: "Payload Too Large", 500: "Internal Server Error",
           501: "Not Implemented", 503: "Service Unavailable"}
TOKEN = frozenset(b"!#$%&'*+-.^_`|~0123456789abcdefghijklmnopqrstuvwxyz"
                  b"ABCDEFGHIJKLMNOPQRSTUVWXYZ")


class Request:
    __slots__ = ("method", "target", "path", "headers", "body", "close", "peer", "started")

    def __init__(self, method, target, headers, close, peer):
        self.method, self.target, self.headers, self.close = method, target, headers, close
        self.path = target.split("?", 1)[0]
        self.body = b""
        self.peer = peer
        self.started = time.monotonic()


class Refusal(Exception):
    def __init__(self, status, text):
        super().__init__(text)
        self.status = status


def reply_bytes(status, body, content_type, close, head_only=False):
    head = ("HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\n%s\r\n"
            % (status, REASONS.get(status, "Unknown"), content_type, len(body),
               "Connection: close\r\n" if close else ""))
    # A reply to HEAD has no body, whatever its length says.
    return head.encode("ascii") + (b"" if head_only else body)


def parse_head(head, peer):
    """The request of a head (without its final blank line); Refusal when it is not HTTP the
    server takes."""
    lines = head.split(b"\r\n")
    parts = lines[0].split(b" ")
    if (len(parts) != 3 or not parts[0] or not set(parts[0]) <= TOKEN
            or not parts[1].startswith(b"/") or parts[2] not in (b"HTTP/1.1", b"HTTP/1.0")):
        raise Refusal(400, "not an HTTP request")
    if len(lines) - 1 > MAX_HEADERS:
        raise Refusal(400, "too many headers")
    headers = {}
    for line in lines[1:]:
        name, colon, value = line.partition(b":")
        if not colon or not name or not set(name) <= TOKEN or b"\r" in value or b"\n" in value:
            raise Refusal(400, "malformed header")
        key = name.decode("ascii").lower()
        value = value.strip(b" \t").decode("latin-1")
        if key in headers:
            if key == "content-length" and headers[key] != value:
                raise Refusal(400, "two lengths")
            if key in ("content-length", "transfer-encoding", "host"):
                continue
            value = headers[key] + ", " + value
        headers[key] = value
    try:
        target = parts[1].decode("ascii")
    except UnicodeDecodeError:
        raise Refusal(400, "target not ASCII")
    connection = headers.get("connection", "").lower()
    if parts[2] == b"HTTP/1.0":
        close = "keep-alive" not in connection
    else:
        close = "close" in connection
    return Request(parts[0].decode("ascii"), target, headers, close, peer)


class HttpConnection(asyncio.BufferedProtocol):
    """One client connection. `service` answers requests and owns the limits shared by all
    connections (see RankingServer): admit()/leave() for the caps, handle() for a reply, the
    time limits, the throttled counters of dropped connections."""

    def __init__(self, service):
        self.service = service
        self.transport = None
        self.peer = None
        self.buffer = bytearray()
        self.timer = None
        self.request = None       # the request whose body is being read
        self.body_needed = None   # Content-Length still awaited, or None for a chunked body
        self.chunks = None
        self.busy = False         # a request is being answered
        self.write_paused = False
        self.read_paused = False
        self.lingering = False
        self.discarded = 0
        self.idle_since = None
        self.advancing = False

    # --- life of the connection ----------------------------------------------------------

    def connection_made(self, transport):
        peer = transport.get_extra_info("peername")
        self.peer = peer[0] if peer else "?"
        if not self.service.admit(self):
            self.transport = None
            transport.abort()
            return
        self.transport = transport
        transport.set_write_buffer_limits(high=WRITE_HIGH)
        # The first request must come within the request limit of the opening.
        self.arm(self.service.request_seconds, self.overdue)

    def connection_lost(self, exc):
        if self.transport is None:
            return
        self.disarm()
        self.service.leave(self)
        self.transport = None

    def arm(self, seconds, action):
        self.disarm()
        self.timer = self.service.loop.call_later(seconds, action)

    def disarm(self):
        if self.timer is not None:
            self.timer.cancel()
            self.timer = None

    def overdue(self):
        self.timer = None
        self.service.dropped_slow.add()
        self.abort()

    def idle_over(self):
        self.timer = None
        self.close()

    def abort(self):
        if self.transport is not None:
            self.transport.abort()

    def close(self):
        if self.transport is not None:
            self.transport.close()

    @property
    def idle(self):
        """No request begun, none being answered: closing now loses nothing."""
        return not self.busy and not self.buffer and self.request is None

    # --- reading -------------------------------------------------------------------------

    def get_buffer(self, sizehint):
        return SCRATCH_VIEW

    def buffer_updated(self, nbytes):
        self.data_received(SCRATCH_VIEW[:nbytes])

    def data_received(self, data):
        if self.transport is None:
            return
        if self.lingering:
            self.discarded += len(data)
            if self.discarded > LINGER_BYTES:
                self.abort()
            return
        if not self.buffer and self.request is None and not self.busy:
            # The first byte of a request: its whole-request clock starts.
            self.idle_since = None
            self.arm(self.service.request_seconds, self.overdue)
        self.buffer += data
        if len(self.buffer) >= READ_AHEAD and not self.read_paused:
            self.read_paused = True
            self.transport.pause_reading()
        self.advance()

    def eof_received(self):
        if self.lingering:
            self.close()
            return False
        # A client that is done sending still gets the replies to what it sent.
        return self.busy or bool(self.buffer)

    def advance(self):
        """Takes the next request off the buffer, as far as it has arrived."""
        if self.advancing:
            return  # a reply given inside the loop below: the loop goes on by itself
        self.advancing = True
        try:
            self.take_requests()
        finally:
            self.advancing = False

    def take_requests(self):
        taken = 0
        while self.transport is not None and not self.busy and not self.lingering \
                and not self.write_paused:
            if taken == PIPELINE_TURN:
                # The others' turn: one client sending ahead does not hold the loop.
                self.service.loop.call_soon(self.advance)
                return
            taken += 1
            try:
                request = self.take_request()
            except Refusal as refusal:
                self.refuse(refusal.status, "bad request: %s" % refusal)
                return
            if request is None:
                break
            self.dispatch(request)
        if self.read_paused and len(self.buffer) < READ_AHEAD and self.transport is not None:
            self.read_paused = False
            self.transport.resume_reading()

    def take_request(self):
        if self.request is None:
            end = self.buffer.find(b"\r\n\r\n")
            if end < 0:
                if len(self.buffer) > MAX_HEAD:
                    raise Refusal(400, "header too long")
                return None
            if end > MAX_HEAD:
                raise Refusal(400, "header too long")
            request = parse_head(bytes(self.buffer[:end]), self.peer)
            del self.buffer[:end + 4]
            self.start_body(request)
        request = self.request
        if self.body_needed is not None:
            if len(self.buffer) < self.body_needed:
                return None
            request.body = bytes(self.buffer[:self.body_needed])
            del self.buffer[:self.body_needed]
        elif not self.take_chunks():
            return None
        self.request = None
        return request

    def start_body(self, request):
        headers = request.headers
        encoding = headers.get("transfer-encoding")
        length = headers.get("content-length")
        if encoding is not None:
            if length is not None:
                raise Refusal(400, "a length beside chunking")
            if encoding.lower() != "chunked":
                raise Refusal(501, "transfer encoding")
            self.body_needed, self.chunks = None, []
        else:
            if length is None:
                length = "0"
            if not length.isdigit() or len(length) > 12:
                raise Refusal(400, "bad length")
            if int(length) > MAX_BODY:
                self.request = request
                raise Refusal(413, "body too long")
            self.body_needed = int(length)
        self.request = request
        if "100-continue" in headers.get("expect", "").lower() and \
                (self.body_needed is None or len(self.buffer) < self.body_needed):
            self.transport.write(b"HTTP/1.1 100 Continue\r\n\r\n")

    def take_chunks(self):
        """Moves whole chunks from the buffer into the body; True once the last has come."""
        while True:
            end = self.buffer.find(b"\r\n")
            if end < 0:
                if len(self.buffer) > 1024:
                    raise Refusal(400, "bad chunk")
                return False
            size_text = bytes(self.buffer[:end]).split(b";", 1)[0].strip()
            try:
                size = int(size_text, 16)
            except ValueError:
                raise Refusal(400, "bad chunk")
            if size < 0 or size_text.startswith((b"-", b"+", b"0x", b"0X")):
                raise Refusal(400, "bad chunk")
            if size == 0:
                trailer_end = self.buffer.find(b"\r\n\r\n", end)
                if trailer_end < 0:
                    if len(self.buffer) > MAX_HEAD:
                        raise Refusal(400, "trailer too long")
                    return False
                del self.buffer[:trailer_end + 4]
                self.request.body = b"".join(self.chunks)
                self.chunks = None
                return True
            if sum(map(len, self.chunks)) + size > MAX_BODY:
                raise Refusal(413, "body too long")
            if len(self.buffer) < end + 2 + size + 2:
                return False
            if self.buffer[end + 2 + size:end + 4 + size] != b"\r\n":
                raise Refusal(400, "bad chunk")
            self.chunks.append(bytes(self.buffer[end + 2:end + 2 + size]))
            del self.buffer[:end + 4 + size]

    # --- answering -----------------------------------------------------------------------

    def dispatch(self, request):
        self.disarm()
        self.busy = True
        outcome = self.service.handle(request)
        if asyncio.iscoroutine(outcome):
            task = self.service.loop.create_task(outcome)
            task.add_done_callback(lambda t: self.answer(request, *self.result(t)))
        else:
            self.answer(request, *outcome)

    @staticmethod
    def result(task):
        if task.cancelled():
            return 503, b"server stopping", "text/plain; charset=utf-8"
        return task.result()

    def answer(self, request, status, body, content_type):
        self.busy = False
        self.service.answered(request, status, len(body))
        if self.transport is None:
            return
        close = request.close or self.service.stopping
        self.transport.write(reply_bytes(status, body, content_type, close,
                                         request.method == "HEAD"))
        if close:
            self.transport.close()
            self.transport = None
            self.service.leave(self)
            return
        if self.write_paused:
            return  # the write clock runs; resume_writing goes on from here
        if self.buffer or self.read_paused:
            # The next request was sent ahead: its clock runs from now.
            self.arm(self.service.request_seconds, self.overdue)
            self.advance()
        else:
            self.idle_since = time.monotonic()
            self.arm(self.service.keepalive_seconds, self.idle_over)

    def refuse(self, status, text):
        """Replies once, half-closes, and reads away what the client still sends."""
        self.disarm()
        self.busy = False
        self.request = None
        self.buffer.clear()
        self.lingering = True
        self.service.answered(None, status, 0)
        self.transport.write(reply_bytes(status, text.encode("utf-8"),
                                         "text/plain; charset=utf-8", True))
        if self.read_paused:
            self.read_paused = False
            self.transport.resume_reading()
        if self.transport.can_write_eof():
            self.transport.write_eof()
        self.arm(LINGER_SECONDS, self.abort)

    def pause_writing(self):
        self.write_paused = True
        self.arm(self.service.write_seconds, self.write_overdue)

    def resume_writing(self):
        self.write_paused = False
        self.disarm()
        if self.transport is not None and not self.busy:
            if self.buffer:
                self.arm(self.service.request_seconds, self.overdue)
                self.advance()
            else:
                self.arm(self.service.keepalive_seconds, self.idle_over)

    def write_overdue(self):
        self.timer = None
        self.service.dropped_unread.add()
        self.abort()
