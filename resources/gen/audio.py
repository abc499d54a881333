"""A small chiptune synthesizer: square, triangle and noise voices with simple
envelopes, mixed into 22.05 kHz mono and encoded to MP3 with lame.

Tracks are short loops written as note strings so that they stay small and
build fast; the loop length is a whole number of bars so the seam is clean."""
import math
import os
import subprocess
import tempfile
from array import array

RATE = 22050

NOTE_INDEX = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def freq(note):
    """'a4', 'c#5', 'eb3' -> Hz."""
    name = note[0]
    rest = note[1:]
    semis = NOTE_INDEX[name]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    n = semis + 12 * (octave + 1)  # midi number
    return 440.0 * 2 ** ((n - 69) / 12)


def _wave(kind, phase):
    if kind == "square":
        return 1.0 if phase < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if phase < 0.25 else -1.0
    if kind == "tri":
        return 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
    if kind == "saw":
        return 2 * phase - 1
    return math.sin(2 * math.pi * phase)


class Mix:
    def __init__(self, seconds):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n

    def tone(self, start, dur, hz, kind="square", vol=0.2, attack=0.005, release=0.05, slide=0.0, vib=0.0):
        """One note; `slide` bends the pitch by that many octaves over the note."""
        i0 = int(start * RATE)
        count = int(dur * RATE)
        rel = max(1, int(release * RATE))
        att = max(1, int(attack * RATE))
        phase = 0.0
        buf = self.buf
        n = self.n
        for k in range(count + rel):
            i = i0 + k
            if i >= n:
                i -= n  # wrap: the tail of a loop's last note rings into its start
            t = k / RATE
            f = hz * (2 ** (slide * min(1.0, k / max(1, count)))) if slide else hz
            if vib:
                f *= 1 + 0.006 * math.sin(2 * math.pi * 5.5 * t)
            phase += f / RATE
            phase -= int(phase)
            if k < att:
                env = k / att
            elif k < count:
                env = 1.0 - 0.3 * (k - att) / max(1, count)
            else:
                env = 0.7 * (1 - (k - count) / rel)
            buf[i] += _wave(kind, phase) * vol * env

    def noise(self, start, dur, vol=0.2, decay=30.0, seed=1, tone=1.0):
        """A noise burst (drums, hits); `tone` < 1 holds each sample longer (lower hiss)."""
        i0 = int(start * RATE)
        count = int(dur * RATE)
        x = seed * 2654435761 % 4294967296 or 1
        hold = max(1, int(1 / max(tone, 0.05)))
        v = 0.0
        for k in range(count):
            if k % hold == 0:
                x ^= (x << 13) & 0xFFFFFFFF
                x ^= x >> 17
                x ^= (x << 5) & 0xFFFFFFFF
                v = (x / 4294967296.0) * 2 - 1
            i = (i0 + k) % self.n
            self.buf[i] += v * vol * math.exp(-decay * k / RATE)

    def pcm(self):
        peak = max(1e-9, max(abs(v) for v in self.buf))
        gain = min(1.0, 0.9 / peak)
        return array("h", (int(max(-1.0, min(1.0, v * gain)) * 32000) for v in self.buf)).tobytes()


# Samples of a loop's own end and start encoded before and after it (see encode).
LOOP_CONTEXT = 1152


def _crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _widen_trim(mp3, lead, tail):
    """Adds `lead` and `tail` samples to the encoder delay and padding in lame's info header, so
    that a decoder drops them too, and renews the header's checksum."""
    tag = next((i for i in range(64) if mp3[i:i + 4] in (b"Xing", b"Info")), -1)
    if tag < 0:
        raise RuntimeError("lame wrote no info header")
    flags = int.from_bytes(mp3[tag + 4:tag + 8], "big")
    # The frame count, byte count, seek table and quality fields are each there when flagged.
    ext = tag + 8 + 4 * (flags & 1) + 4 * (flags >> 1 & 1) + 100 * (flags >> 2 & 1)
    ext += 4 * (flags >> 3 & 1)
    if mp3[ext:ext + 4] != b"LAME":
        raise RuntimeError("lame wrote no encoder delay")
    at = ext + 21  # 12 bits of delay, 12 of padding
    delay = (mp3[at] << 4 | mp3[at + 1] >> 4) + lead
    padding = ((mp3[at + 1] & 15) << 8 | mp3[at + 2]) + tail
    if delay > 4095 or padding > 4095:
        raise RuntimeError("encoder delay or padding too long for the info header")
    out = bytearray(mp3)
    out[at:at + 3] = bytes((delay >> 4, (delay & 15) << 4 | padding >> 8, padding & 255))
    out[ext + 34:ext + 36] = _crc16(out[:ext + 34]).to_bytes(2, "big")
    return bytes(out)


def encode(pcm, kbps=32, loop=False):
    """MP3 bytes of 22.05 kHz mono PCM.

    A `loop` plays without a gap. lame's info header records the encoder's delay and padding and
    so the exact sample count, which a decoder trims. lame writes that header only into a file it
    can seek back in, and only when the first frame can hold it, which at this rate takes more than
    32 kbit/s: loops are therefore encoded at an average bit rate, whose header frame is a larger
    one. An encoder that sees silence before a loop's start and after its end smears its coding
    noise over those edges, a click at every loop point; so the loop is encoded with its own end
    before it and its own start after it, and the header's delay and padding cover those too."""
    rate = ["--abr", str(kbps)] if loop else ["--cbr", "-b", str(kbps)]
    if loop:
        edge = LOOP_CONTEXT * 2  # bytes of 16-bit samples
        pcm = pcm[-edge:] + pcm + pcm[:edge]
    cmd = ["lame", "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed", "--little-endian",
           "-m", "m", *rate, "--noreplaygain", "-"]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.mp3")
        run = subprocess.run(cmd + [out], input=pcm, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        data = open(out, "rb").read() if run.returncode == 0 and os.path.exists(out) else b""
    if not data:
        raise RuntimeError("lame failed: " + run.stderr.decode(errors="replace"))
    return _widen_trim(data, LOOP_CONTEXT, LOOP_CONTEXT) if loop else data


def _seq(mix, notes, step, kind, vol, start=0.0, gate=0.85, until=None, **kw):
    """Plays a space-separated note string: '-' holds the previous note, '.' rests.

    With `until`, the end of a loop, the last note sounds on until its release ends right there:
    the loop point falls neither into a rest of every voice at once (a gap) nor into a ringing
    note (a track that starts with a step out of silence)."""
    toks = notes.split()
    i = 0
    while i < len(toks):
        tok = toks[i]
        length = 1
        while i + length < len(toks) and toks[i + length] == "-":
            length += 1
        if tok not in (".", "-"):
            t = start + i * step
            dur = step * length * gate
            if until is not None and i + length == len(toks):
                dur = until - t - kw.get("release", 0.05)
            mix.tone(t, dur, freq(tok), kind, vol, **kw)
        i += length


def _drums(mix, pattern, step, bars, bar_len, vol=0.25, start=0.0):
    for b in range(bars):
        for i, ch in enumerate(pattern):
            t = start + b * bar_len + i * step
            if ch == "k":
                mix.tone(t, 0.09, 110, "sine", vol * 1.6, release=0.03, slide=-1.5)
            elif ch == "s":
                mix.noise(t, 0.12, vol, decay=25, seed=b * 31 + i)
            elif ch == "h":
                mix.noise(t, 0.03, vol * 0.45, decay=90, seed=b * 17 + i + 7)


# Each track: tempo (steps per second), lead, bass, drum pattern (one bar of 16 steps).
TRACKS = {
    "m706_title": dict(
        bpm=96, lead_kind="pulse",
        lead="e5 - g5 - a5 - - - g5 - e5 - d5 - - - e5 - g5 - c6 - b5 - a5 - - - g5 - - - "
             "e5 - g5 - a5 - - - b5 - c6 - d6 - - - e6 - d6 - c6 - b5 - a5 - - - - - - - ",
        bass="a2 - - - e3 - - - f2 - - - c3 - - - d2 - - - a2 - - - e2 - - - b2 - - - "
             "a2 - - - e3 - - - f2 - - - c3 - - - d2 - - - e2 - - - a2 - - - - - - - ",
        drums="k...h...s...h..."),
    "m707_ranking": dict(
        bpm=120, lead_kind="square",
        lead="c5 e5 g5 e5 c5 e5 g5 c6 b4 d5 g5 d5 b4 d5 g5 b5 a4 c5 e5 c5 a4 c5 e5 a5 f4 a4 c5 f5 g4 b4 d5 g5",
        bass="c3 - c3 - c3 - c3 - g2 - g2 - g2 - g2 - a2 - a2 - a2 - a2 - f2 - f2 - g2 - g2 -",
        drums="k.h.s.h.k.h.s.hh"),
    "m730_boss": dict(
        bpm=150, lead_kind="saw",
        lead="a4 a4 c5 a4 d5 a4 e5 d5 a4 a4 c5 a4 g5 f5 e5 d5 f4 f4 a4 f4 c5 f4 d5 c5 e4 e4 g#4 b4 e5 d5 c5 b4",
        bass="a2 a2 a3 a2 a2 a2 a3 a2 a2 a2 a3 a2 a2 a2 a3 a2 f2 f2 f3 f2 f2 f2 f3 f2 e2 e2 e3 e2 e2 e2 e3 e2",
        drums="k.hkskh.k.hksk.s"),
    "m710_story": dict(
        bpm=96, lead_kind="tri",
        lead="c5 - - - e5 - - - g5 - - - e5 - - - f5 - - - a5 - - - g5 - - - - - - - "
             "e5 - - - d5 - - - c5 - - - d5 - - - e5 - - - d5 - - - c5 - - - - - - - ",
        bass="c3 - - - g3 - - - a2 - - - e3 - - - f2 - - - c3 - - - g2 - - - d3 - - - "
             "a2 - - - e3 - - - f2 - - - c3 - - - g2 - - - g2 - - - c3 - - - - - - - ",
        drums="................"),
    "m720_stage0": dict(
        bpm=132, lead_kind="pulse",
        lead="g4 . b4 d5 g5 . d5 b4 c5 . e5 g5 e5 . c5 . a4 . c5 e5 a5 . e5 c5 d5 . f#5 a5 d5 . . . "
             "g4 . b4 d5 g5 . a5 b5 c6 . b5 a5 g5 . e5 . f#5 . e5 d5 c5 . b4 a4 g4 . . . g4 . . .",
        bass="g2 . g3 . g2 . g3 . c3 . c4 . c3 . c4 . a2 . a3 . a2 . a3 . d3 . d4 . d3 . d4 . "
             "g2 . g3 . g2 . g3 . c3 . c4 . c3 . c4 . d3 . d4 . d3 . d4 . g2 . g3 . g2 . g3 -",
        drums="k.h.s.h.k.hks.h."),
    "m721_stage1": dict(
        bpm=126, lead_kind="tri",
        lead="e5 . b4 . e5 f#5 g5 . f#5 . e5 . d5 . b4 . c5 . g4 . c5 d5 e5 . d5 . c5 . b4 . . . "
             "a4 . c5 . e5 . a5 . g5 . e5 . c5 . e5 . f#5 . e5 . d#5 . b4 . e5 . . . . . . .",
        bass="e2 . e3 . b2 . e3 . e2 . e3 . b2 . e3 . c2 . c3 . g2 . c3 . g2 . g3 . b2 . d3 . "
             "a2 . a3 . e3 . a3 . c3 . c4 . g3 . c4 . b2 . b3 . f#3 . b3 . e2 . e3 . b2 . e3 -",
        drums="k...s..hk.k.s..h"),
    "m722_stage2": dict(
        bpm=138, lead_kind="square",
        lead="d5 . f5 . a5 . g5 f5 e5 . c#5 . a4 . . . d5 . f5 . a5 . d6 . c6 . a5 . f5 . . . "
             "bb4 . d5 . f5 . e5 d5 c5 . e5 . g5 . . . a4 . c#5 . e5 . g5 . f5 . e5 . d5 . . .",
        bass="d2 d3 . d2 d3 . d2 . a2 a3 . a2 a3 . a2 . d2 d3 . d2 d3 . d2 . f2 f3 . f2 g2 . a2 . "
             "bb2 bb3 . bb2 bb3 . bb2 . c3 c4 . c3 c4 . c3 . a2 a3 . a2 a3 . a2 . d2 d3 . d2 d3 . d2 -",
        drums="k.hsk.hsk.hsk.ss"),
    "m723_stage3": dict(
        bpm=144, lead_kind="saw",
        lead="b4 . d5 . f#5 . b5 . a5 . f#5 . d5 . e5 . g5 . b5 . e6 . d6 . b5 . g5 . a5 . f#5 . "
             "b4 . d5 . f#5 . b5 . c#6 . b5 . a5 . g5 . f#5 . e5 . d5 . c#5 . b4 . . . . . . .",
        bass="b2 b2 b3 b2 b2 b2 b3 b2 b2 b2 b3 b2 b2 b2 b3 b2 e2 e2 e3 e2 e2 e2 e3 e2 d2 d2 d3 d2 f#2 f#2 f#3 f#2 "
             "g2 g2 g3 g2 g2 g2 g3 g2 a2 a2 a3 a2 a2 a2 a3 a2 f#2 f#2 f#3 f#2 f#2 f#2 f#3 f#2 b2 b2 b3 b2 b2 b2 b3 b2",
        drums="kkhskkhskkhskshs"),
}


def _timing(spec):
    """(step, seconds of one pass of the notes, passes in one loop)."""
    step = 60.0 / spec["bpm"] / 2  # eighth notes
    steps = max(len(spec["lead"].split()), len(spec["bass"].split()))
    seconds = steps * step
    return step, seconds, max(1, int(14 // seconds))  # loops of at least ~14 s


def loop_samples(name):
    """The number of samples in one loop of the track: what a gapless decoder must give back."""
    _, seconds, reps = _timing(TRACKS[name])
    return Mix(seconds * reps).n


def track(name):
    spec = TRACKS[name]
    step, seconds, reps = _timing(spec)
    mix = Mix(seconds * reps)
    for r in range(reps):
        t0 = r * seconds
        end = t0 + seconds
        lead, bass = spec["lead"], spec["bass"]
        _seq(mix, lead, step, spec["lead_kind"], 0.16, start=t0, until=end, vib=1.0, release=0.06)
        _seq(mix, lead, step, "tri", 0.05, start=t0 + step * 0.5, until=end, release=0.04)  # echo
        _seq(mix, bass, step, "tri", 0.22, start=t0, gate=0.9, until=end, release=0.02)
        bar = step * 16
        if spec["drums"].strip("."):
            _drums(mix, spec["drums"], step, int(round(seconds / bar)), bar, vol=0.18, start=t0)
    return encode(mix.pcm(), kbps=32, loop=True)


def effect(name):
    if name == "decide":
        m = Mix(0.25)
        m.tone(0.0, 0.05, freq("e6"), "square", 0.3, release=0.02)
        m.tone(0.06, 0.12, freq("b6"), "square", 0.3, release=0.06)
    elif name == "decide_big":
        m = Mix(0.7)
        for i, n in enumerate(("c5", "e5", "g5", "c6")):
            m.tone(i * 0.07, 0.08, freq(n), "square", 0.25, release=0.03)
        m.tone(0.28, 0.3, freq("c6"), "pulse", 0.3, release=0.15, vib=1.0)
        m.noise(0.28, 0.3, 0.08, decay=12)
    elif name == "cancel":
        m = Mix(0.3)
        m.tone(0.0, 0.07, freq("g5"), "square", 0.28, release=0.02)
        m.tone(0.08, 0.12, freq("c5"), "square", 0.28, release=0.06)
    elif name == "page_flick":
        m = Mix(0.2)
        m.noise(0.0, 0.15, 0.25, decay=35, tone=0.5)
        m.tone(0.0, 0.08, freq("a5"), "tri", 0.2, slide=0.8, release=0.03)
    elif name == "hit":
        m = Mix(0.35)
        m.noise(0.0, 0.3, 0.45, decay=14, tone=0.3)
        m.tone(0.0, 0.2, 220, "square", 0.3, slide=-1.2, release=0.05)
    else:
        raise KeyError(name)
    return encode(m.pcm(), kbps=48)
