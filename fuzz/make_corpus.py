#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: valid messages from the unit
and valid library files. Run from this folder; the output is committed."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def maker(fn, data, model=0x08):
    return [0xF0, 0x7D, 0x30, model, 0x01, 0x0F, fn] + data + [0xF7]


def program(seed):
    name = [(0x21 + (seed * 3 + i) % 40) - 32 for i in range(10)]
    return name + [seed % 3, 0x3F] + [(seed + i) % 20 for i in range(6)] + [(seed * 5 + i) % 31 for i in range(12)] + [0, 0]


def message(m, run_event=False):
    # options: bit 2 closes a system-exclusive message with F7 itself; our messages carry their own F7
    options = 0x03 if run_event else 0x00
    return [options, len(m)] + m


DEV_INQ_REPLY = [0xF0, 0x7E, 0x00, 0x06, 0x02, 0x7D, 0x0F, 0x01, 0x08, 0x00, 0x05, 0x00, 0x01, 0x00, 0xF7]

SEEDS = {
    "device-inquiry-reply": [0x00, 0x00] + message(DEV_INQ_REPLY, True),
    "receive-all-start": [0x01, 0x00] + message(DEV_INQ_REPLY) + message(maker(0x40, program(1))) +
        message(maker(0x4C, [0, 0] + program(2))) + message(maker(0x4C, [0, 1] + program(3))),
    "receive-all-end": [0x03, 199] + message(maker(0x4C, [1, 99] + program(4))) +
        message(maker(0x42, [0x00, 0x00, 0x05]), True),
    "receive-all-retry": [0x03, 17] + message(maker(0x23, [])) + message(maker(0x4C, [0, 17] + program(5))),
    "transmit-all": [0x05, 0] + message(maker(0x21, [])) + message(maker(0x21, [])),
    "transmit-all-end": [0x05, 199] + message(maker(0x21, []), True) + message([0xC0, 0x05]),
    "changed-only": [0x8D, 3] + message(maker(0x21, [])) + message(maker(0x21, [])),
    "param-change": [0x01, 0x00] + message(maker(0x41, [0x01, 24, 0x00, 0x07])) +
        message(maker(0x41, [0x01, 13, 0x00, 25])) + message(maker(0x41, [0x01, 3, 0x00, 0x21])),
    "mode-data": [0x11, 0x00] + message(maker(0x42, [0x00, 0x02, 0x07]), True),
    "mode-data-mode-2": [0x11, 0x00] + message(maker(0x42, [0x02, 0x00, 0x07]), True),
    "write-completed": [0x01, 0x00] + message(maker(0x21, [])),
    "current-program-dump": [0x01, 0x00] + message(maker(0x40, program(9))),
    "program-change": [0x01, 0x00] + message([0xB0, 0x00, 0x01]) + message([0xB0, 0x20, 0x00]) +
        message([0xC0, 0x17], True),
    "factory-program-change": [0x01, 0x00] + message([0xB0, 0x00, 0x02]) + message([0xC0, 0x03], True),
    "echo-of-own-request": [0x11, 0x00] + message(maker(0x12, [])) + message(maker(0x4E, [0x00, 0x00, 0x00])),
}


def library_file(seed):
    data = list(b"ZLFPROG100") + [0] * 22
    for p in range(200):
        data += program(seed + p)
    return bytes(data)


# Typed values: the field (0 dynamics ... 6 gain ... 11 delay time, 12 the name), a type for each
# of the six blocks, a stored value, then the text typed.
TYPED = {
    "gain-midfreq": bytes([6, 15, 0, 0, 0, 0, 0, 10]) + b"5",
    "delay-time": bytes([11, 0, 0, 0, 0, 5, 0, 50]) + b"980",
    "synth-treble": bytes([7, 0, 25, 0, 0, 0, 0, 3]) + b"+2 SIN P",
    "dynamics": bytes([0, 0, 0, 0, 0, 0, 0, 1]) + b"12.5",
    # Field 12 is the program-name field.
    "name": bytes([12, 0, 0, 0, 0, 0, 0, 0]) + "clean toneé~".encode("utf-8"),
}


def main():
    midi = os.path.join(HERE, "corpus", "midi")
    files = os.path.join(HERE, "corpus", "libfile")
    os.makedirs(midi, exist_ok=True)
    os.makedirs(files, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(midi, name), "wb") as f:
            f.write(bytes(data))
    typed = os.path.join(HERE, "corpus", "typed")
    os.makedirs(typed, exist_ok=True)
    for name, data in TYPED.items():
        with open(os.path.join(typed, name), "wb") as f:
            f.write(data)
    # First byte: name choice (low four bits), files already open (next two bits) and
    # the road (top two bits: 0 the start-up file, 1 Open File..., 2 a drop).
    with open(os.path.join(files, "whole-file"), "wb") as f:
        f.write(bytes([0x00]) + library_file(0))
    with open(os.path.join(files, "short-file"), "wb") as f:
        f.write(bytes([0x10]) + library_file(3)[:1000])
    with open(os.path.join(files, "third-file-upper-case"), "wb") as f:
        f.write(bytes([0x21]) + library_file(7))
    with open(os.path.join(files, "longer-file"), "wb") as f:
        f.write(bytes([0x00]) + library_file(5) + bytes(range(256)) * 3)
    with open(os.path.join(files, "open-command"), "wb") as f:
        f.write(bytes([0x40]) + library_file(0))
    with open(os.path.join(files, "dropped"), "wb") as f:
        f.write(bytes([0x90]) + library_file(0))
    with open(os.path.join(files, "dropped-not-zlf"), "wb") as f:
        f.write(bytes([0x82]) + library_file(0))
    with open(os.path.join(files, "header-only"), "wb") as f:
        f.write(bytes([0x02]) + library_file(1)[:32])


if __name__ == "__main__":
    main()
