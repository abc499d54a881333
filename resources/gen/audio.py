"""A small chiptune synthesizer: square, triangle and noise voices with simple
envelopes, mixed into 44.1 kHz mono and encoded to MP3 with lame.

Tracks are short loops written as note strings so that they stay small and
build fast; the loop length is a whole number of bars so the seam is clean.
Every track is brought to one loudness, measured as a player's ear weighs it
(integrated loudness with K-weighting and gating), and every effect to a level
a few loudness units above the music, with room left for hits stacked over the
loudest passage of any track."""
import math
import os
import subprocess
import tempfile

import numpy as np

# The device rate: nothing is resampled on the way out, and the band reaches 16 kHz.
RATE = 44100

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
        return np.where(phase < 0.5, 1.0, -1.0)
    if kind == "pulse":
        return np.where(phase < 0.25, 1.0, -1.0)
    if kind == "tri":
        return np.where(phase < 0.5, 4 * phase - 1, 3 - 4 * phase)
    if kind == "saw":
        return 2 * phase - 1
    return np.sin(2 * np.pi * phase)


def _xorshift(seed, count):
    """`count` noise values in -1..1 from a 32-bit xorshift seeded by `seed`."""
    x = seed * 2654435761 % 4294967296 or 1
    out = np.empty(count)
    for j in range(count):
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        out[j] = x
    return out / 4294967296.0 * 2 - 1


class Mix:
    """A mono mix in floating point. A `loop` wraps what rings past its end into its start (the
    loop plays on into itself); a one-shot sound grows to hold its last release instead."""

    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.loop = loop
        self.buf = np.zeros(self.n)

    def _add(self, i0, values):
        if self.loop:
            np.add.at(self.buf, (i0 + np.arange(len(values))) % self.n, values)
            return
        end = i0 + len(values)
        if end > len(self.buf):
            self.buf = np.concatenate([self.buf, np.zeros(end - len(self.buf))])
        self.buf[i0:end] += values

    def tone(self, start, dur, hz, kind="square", vol=0.2, attack=0.005, release=0.05, slide=0.0, vib=0.0):
        """One note; `slide` bends the pitch by that many octaves over the note."""
        i0 = int(start * RATE)
        count = int(dur * RATE)
        rel = max(1, int(release * RATE))
        att = max(1, int(attack * RATE))
        k = np.arange(max(0, count + rel))
        t = k / RATE
        f = hz * 2 ** (slide * np.minimum(1.0, k / max(1, count))) if slide else np.full(len(k), float(hz))
        if vib:
            f = f * (1 + 0.006 * np.sin(2 * np.pi * 5.5 * t))
        phase = np.cumsum(f / RATE) % 1.0
        env = np.where(k < att, k / att,
                       np.where(k < count, 1.0 - 0.3 * (k - att) / max(1, count), 0.7 * (1 - (k - count) / rel)))
        self._add(i0, _wave(kind, phase) * vol * env)

    def noise(self, start, dur, vol=0.2, decay=30.0, seed=1, tone=1.0):
        """A noise burst (drums, hits); `tone` < 1 holds each value longer (a lower hiss)."""
        i0 = int(start * RATE)
        count = int(dur * RATE)
        hold = 1 if tone >= 1 else max(1, int(round(2 / max(tone, 0.05))))
        values = np.repeat(_xorshift(seed, -(-count // hold)), hold)[:count]
        self._add(i0, values * vol * np.exp(-decay * np.arange(count) / RATE))


# ---- Loudness (integrated loudness after K-weighting and gating, in LUFS of the mono signal) ----

def _k_weighting(n, fs):
    """The K-weighting filter pair (a high shelf for the head, a high pass for the low end) as a
    response on the bins of an n-point real FFT."""
    z = np.exp(-2j * np.pi * np.fft.rfftfreq(n, 1.0 / fs) / fs)

    def biquad(b, a):
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    k = math.tan(math.pi * 1681.974450955533 / fs)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = biquad(((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0),
                   (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    k = math.tan(math.pi * 38.13547087602444 / fs)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    high_pass = biquad((1.0, -2.0, 1.0), (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    return shelf * high_pass


def _block_powers(x, fs, periodic):
    """Mean squares of the K-weighted signal over 400 ms blocks, 100 ms apart. A periodic signal
    (a loop) is filtered and cut as the endless repetition it is; a one-shot sound is followed by
    silence, and is at least one block long."""
    block = int(0.4 * fs)
    step = int(0.1 * fs)
    if periodic:
        n = len(x)
        y = np.fft.irfft(np.fft.rfft(x) * _k_weighting(n, fs), n)
        y = np.concatenate([y, y[:block]])
        starts = np.arange(0, n, step)
    else:
        x = np.concatenate([x, np.zeros(max(fs, block))])  # room for the filters to ring out
        n = len(x)
        y = np.fft.irfft(np.fft.rfft(x) * _k_weighting(n, fs), n)
        starts = np.arange(0, max(1, len(x) - block - fs + block // 2), step // 10)  # 10 ms apart
    energy = np.concatenate([[0.0], np.cumsum(y * y)])
    return (energy[starts + block] - energy[starts]) / block


def heard_band(x, top=16000.0, fs=RATE):
    """The signal without what lies above `top`, which the encoder drops: the loudness a level is
    set by is the loudness that is heard."""
    spectrum = np.fft.rfft(x)
    spectrum[np.fft.rfftfreq(len(x), 1.0 / fs) > top] = 0
    return np.fft.irfft(spectrum, len(x))


def _lufs(power):
    return -0.691 + 10 * math.log10(max(power, 1e-20))


def integrated_loudness(x, fs=RATE, periodic=True):
    """Integrated loudness in LUFS: blocks under -70 LUFS are dropped, then those more than
    10 LU under the mean of the rest."""
    z = _block_powers(np.asarray(x, dtype=float), fs, periodic)
    z = z[z > 10 ** ((-70 + 0.691) / 10)]
    if len(z) == 0:
        return -70.0
    gate = _lufs(z.mean()) - 10
    kept = z[z > 10 ** ((gate + 0.691) / 10)]
    return _lufs(kept.mean())


def momentary_max(x, fs=RATE):
    """The loudest 400 ms of a short sound, in LUFS: how loud it stands out where it is heard."""
    return _lufs(_block_powers(np.asarray(x, dtype=float), fs, periodic=False).max())


def true_peak(x, periodic=True):
    """The peak of the signal between its samples too (4 times oversampled), as a share of full
    scale."""
    x = np.asarray(x, dtype=float)
    if not periodic:
        x = np.concatenate([x, np.zeros(4096)])
    spectrum = np.fft.rfft(x)
    up = np.fft.irfft(spectrum, 4 * len(x)) * 4
    return float(np.abs(up).max())


def db(v):
    return 20 * math.log10(max(v, 1e-12))


# ---- Levels ----

# Every track's integrated loudness. The files are mono and the game plays them on both
# channels, which a loudness meter of the two channels reads 3 LU louder (-23 LUFS).
MUSIC_LUFS = -26.0
# Effects stand this far above the music, measured over their loudest 400 ms.
EFFECT_LIFT = 4.0
# What the loudest moment of any track plus two hits landing together (the same hit twice, so
# their peaks add up) may reach, as a share of full scale: under it, with room for the peaks the
# encoder adds.
STACK_CEILING = 0.85
STACKED_HITS = 2


# The tracks' peaks are held under this (-12 dBFS): a few kick drums landing on a loud bass note
# would otherwise reach up to 3 dB higher and leave the hits less room.
MUSIC_PEAK = 0.25


def _sliding_min(g, reach):
    """The least value within `reach` samples either side, around a loop."""
    m = g
    width = 1
    while width < 2 * reach + 1:
        m = np.minimum(m, np.roll(m, -width))
        width *= 2
    return np.roll(m, reach)


def _limit(x, ceiling, reach=96):
    """A gentle peak limiter for a loop: the gain each sample needs, held over `reach` samples
    either side and smoothed over as many, so it bends the waveform instead of clipping it."""
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    held = _sliding_min(need, reach)
    box = np.concatenate([held[-reach:], held, held[:reach]])
    total = np.concatenate([[0.0], np.cumsum(box)])
    smooth = (total[2 * reach:] - total[:-2 * reach])[:len(x)] / (2 * reach)
    return x * smooth


_LEVELLED = {}


def _at_music_level(name):
    """One loop of the track at the music's loudness, its peaks under the music's ceiling."""
    if name not in _LEVELLED:
        x = _track_mix(name)
        for _ in range(3):
            x = x * 10 ** ((MUSIC_LUFS - integrated_loudness(heard_band(x))) / 20)
            x = _limit(x, MUSIC_PEAK * 0.95)
        _LEVELLED[name] = x
    return _LEVELLED[name]


def music_peak_ceiling():
    """The highest true peak of any track at its level."""
    return max(true_peak(_at_music_level(n)) for n in TRACKS)


def _effect_gain(name, x):
    gain = 10 ** ((MUSIC_LUFS + EFFECT_LIFT - momentary_max(heard_band(x))) / 20)
    if name == "hit":
        room = (STACK_CEILING - music_peak_ceiling()) / STACKED_HITS
        gain = min(gain, room / true_peak(x, periodic=False))
    return gain


def _to_pcm(x):
    return (np.clip(np.round(x * 32767), -32767, 32767)).astype("<i2").tobytes()


# ---- Encoding ----

# Samples of a loop's own end and start encoded before and after it (see encode).
LOOP_CONTEXT = 1152
# Tracks at an average of 80 kbit/s with the band cut at 16 kHz. Measured on the stage 0 track
# (decoded again and compared with the source): of the source's energy between 12 and 16 kHz,
# 56 % survives at 48 kbit/s, 79 % at 64, 90 % at 80, and no more at 96 or 128, which only grow
# the file (about 9.5 KiB a second at 80).
MUSIC_KBPS = 80
# Effects at a constant 96 kbit/s: a first frame large enough for lame's info header, so that a
# decoder trims the encoder's delay and an effect's first sample is its attack.
EFFECT_KBPS = 96
# Silence after an effect: the mixer's MP3 loader can drop up to the last 512 decoded samples of
# a file (it does when it converts the rate), and lame pads the last frame; this keeps every
# audible sample clear of both.
EFFECT_TAIL = 2048


def _crc16(data):
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _info_tag(mp3):
    """The offset of lame's LAME extension in the info header of the first frame, or -1."""
    tag = next((i for i in range(64) if mp3[i:i + 4] in (b"Xing", b"Info")), -1)
    if tag < 0:
        return -1
    flags = int.from_bytes(mp3[tag + 4:tag + 8], "big")
    # The frame count, byte count, seek table and quality fields are each there when flagged.
    ext = tag + 8 + 4 * (flags & 1) + 4 * (flags >> 1 & 1) + 100 * (flags >> 2 & 1)
    ext += 4 * (flags >> 3 & 1)
    return ext if mp3[ext:ext + 4] == b"LAME" else -1


def _widen_trim(mp3, lead, tail):
    """Adds `lead` and `tail` samples to the encoder delay and padding in lame's info header, so
    that a decoder drops them too, and renews the header's checksum."""
    ext = _info_tag(mp3)
    if ext < 0:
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


def encode(pcm, loop=False):
    """MP3 bytes of 44.1 kHz mono PCM: a loop at the music's bit rate, a one-shot at the effects'.

    lame's info header records the encoder's delay and padding and so the exact sample count,
    which a decoder trims: without it every sound starts late by the delay (about 25 ms here).
    lame writes that header only into a file it can seek back in, and only when the first frame
    can hold it; both rates here give frames large enough. A `loop` plays without a gap. An
    encoder that sees silence before a loop's start and after its end smears its coding noise
    over those edges, a click at every loop point; so the loop is encoded with its own end before
    it and its own start after it, and the header's delay and padding cover those too."""
    if loop:
        edge = LOOP_CONTEXT * 2  # bytes of 16-bit samples
        pcm = pcm[-edge:] + pcm + pcm[:edge]
        rate = ["--abr", str(MUSIC_KBPS), "--lowpass", "16"]
    else:
        rate = ["--cbr", "-b", str(EFFECT_KBPS)]
    cmd = ["lame", "--quiet", "-r", "-s", "44.1", "--bitwidth", "16", "--signed", "--little-endian",
           "-m", "m", *rate, "--noreplaygain", "-"]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.mp3")
        run = subprocess.run(cmd + [out], input=pcm, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        data = open(out, "rb").read() if run.returncode == 0 and os.path.exists(out) else b""
    if not data:
        raise RuntimeError("lame failed: " + run.stderr.decode(errors="replace"))
    if loop:
        return _widen_trim(data, LOOP_CONTEXT, LOOP_CONTEXT)
    if _info_tag(data) < 0:
        raise RuntimeError("lame wrote no encoder delay: the effect would start late")
    return data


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


def _track_mix(name):
    """One loop of the track before its level is set."""
    spec = TRACKS[name]
    step, seconds, reps = _timing(spec)
    mix = Mix(seconds * reps, loop=True)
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
    return mix.buf


# What was measured of each file made in this process, for the generator's table.
REPORT = {}


def track(name):
    x = _at_music_level(name)
    data = encode(_to_pcm(x), loop=True)
    REPORT[name + ".mp3"] = (f"{integrated_loudness(heard_band(x)):6.1f} LUFS integrated, true peak {db(true_peak(x)):5.1f} dBFS,"
                             f" {MUSIC_KBPS} kbit/s, {len(data) // 1024} KiB")
    return data


EFFECTS = ("decide", "decide_big", "cancel", "page_flick", "hit")


def _effect_mix(name):
    """The effect before its level is set: a one-shot that ends when its last release does."""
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
    return m.buf


def effect(name):
    x = _effect_mix(name)
    x = x * _effect_gain(name, x)
    data = encode(_to_pcm(np.concatenate([x, np.zeros(EFFECT_TAIL)])))
    REPORT[name + ".mp3"] = (f"{momentary_max(heard_band(x)):6.1f} LUFS loudest 400 ms, true peak "
                             f"{db(true_peak(x, periodic=False)):5.1f} dBFS, {len(data) // 1024} KiB")
    return data


def loudness_of_recording(path, channels=2, fs=RATE):
    """The integrated loudness of one loop recorded from the game's output (16-bit samples,
    interleaved), read from its first channel so that it compares with the mono files."""
    x = np.fromfile(path, dtype="<i2")[::channels] / 32767.0
    return integrated_loudness(x, fs)


def moment_of_recording(path, channels=2, fs=RATE):
    """The loudest 400 ms of a recorded effect, from its first channel."""
    x = np.fromfile(path, dtype="<i2")[::channels] / 32767.0
    return momentary_max(x, fs)
