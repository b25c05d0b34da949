#!/usr/bin/python3
"""Music (sox synth), effects (sox) and voice lines (espeak-ng), encoded as small
mono Ogg Vorbis (oggenc) or Speex (speexenc). Repeatable: sox runs with -R and
every Ogg stream gets a fixed serial number."""
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

from gfx import out_path
from oggfix import set_serial

RATE = 22050
TMP = tempfile.mkdtemp(prefix="garvo_audio_")

# ---------------------------------------------------------------- helpers
NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(n):
    """'C5', 'F#4', 'Bb3' -> Hz (A4 = 440)."""
    semi = NOTE[n[0]]
    rest = n[1:]
    if rest.startswith("#"):
        semi, rest = semi + 1, rest[1:]
    elif rest.startswith("b"):
        semi, rest = semi - 1, rest[1:]
    return 440.0 * 2 ** ((semi + 12 * (int(rest) - 4)) / 12.0)


def sox(*args):
    subprocess.run(["sox", "-R"] + [str(a) for a in args], check=True)


def tmp(name):
    return os.path.join(TMP, name)


def serial_for(rel):
    return zlib.crc32(rel.encode()) & 0x7FFFFFFF


def encode_ogg(wav, rel, quality=0):
    path = out_path(rel)
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial_for(rel)), "-o", path, wav], check=True)
    set_serial(path, serial_for(rel))
    return rel


def encode_spx(wav, rel):
    path = out_path(rel)
    w16 = tmp("spx16.wav")
    sox(wav, "-r", 16000, "-c", 1, "-b", 16, w16)
    subprocess.run(["speexenc", "--quiet", "--wideband", "--quality", "6", w16, path], check=True)
    set_serial(path, serial_for(rel))
    return rel


def track(notes, eighth, voice, gain, name):
    """Renders a note list [(note or None, eighths)] as one wav with sox synth."""
    parts = []
    for i, (n, count) in enumerate(notes):
        d = eighth * count
        p = tmp("%s_%03d.wav" % (name, i))
        if n is None:
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, "trim", 0, "%.4f" % d)
        elif voice == "pluck":
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, "synth", "%.4f" % d, "pluck", "%.2f" % freq(n),
                "fade", 0, "%.4f" % d, "%.4f" % min(0.08, d / 3), "gain", gain)
        else:  # a soft round bass: sine plus a quieter octave
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, p, "synth", "%.4f" % d, "sine", "%.2f" % freq(n),
                "sine", "%.2f" % (2 * freq(n)), "remix", "1,2", "fade", "0.01", "%.4f" % d, "%.4f" % (d * 0.6),
                "gain", gain)
        parts.append(p)
    out = tmp(name + ".wav")
    sox(*parts, out)
    return out


def song(rel, melody, bass, eighth, extra=()):
    mel = track(melody, eighth, "pluck", -4, "mel")
    bas = track(bass, eighth, "bass", -10, "bass")
    mixed = tmp("mix.wav")
    sox("-m", mel, bas, mixed, "reverb", 25, *extra, "norm", -2)
    return encode_ogg(mixed, rel)


def bar_bass(chords, octave=3):
    """Two dotted-quarter bass notes a bar (6/8): root, then fifth."""
    fifth = {"C": "G", "F": "C", "G": "D", "A": "E", "D": "A", "E": "B"}
    out = []
    for ch in chords:
        out.append((ch + str(octave if ch in "CDE" else octave - 1), 3))
        f = fifth[ch]
        out.append((f + str(octave - 1 if f in "GAB" else octave), 3))
    return out


# ---------------------------------------------------------------- music
def music():
    theme = [
        ("G4", 2), ("C5", 1), ("C5", 2), ("D5", 1), ("E5", 2), ("D5", 1), ("C5", 2), ("E5", 1),
        ("D5", 2), ("B4", 1), ("G4", 2), ("B4", 1), ("C5", 3), ("G4", 3),
        ("G4", 2), ("C5", 1), ("C5", 2), ("D5", 1), ("E5", 2), ("F5", 1), ("G5", 2), ("E5", 1),
        ("D5", 2), ("C5", 1), ("B4", 2), ("D5", 1), ("C5", 6),
        ("E5", 2), ("E5", 1), ("F5", 2), ("E5", 1), ("D5", 2), ("C5", 1), ("B4", 2), ("G4", 1),
        ("A4", 2), ("B4", 1), ("C5", 2), ("D5", 1), ("E5", 3), ("D5", 3),
        ("G4", 2), ("C5", 1), ("C5", 2), ("D5", 1), ("E5", 2), ("G5", 1), ("E5", 2), ("D5", 1),
        ("C5", 2), ("D5", 1), ("B4", 2), ("G4", 1), ("C5", 6),
    ]
    chords = "CCGC" "CCGC" "CGFC" "CCGC"
    files = [song("audio/music/mainmenumusic.ogg", theme, bar_bass(chords), 0.2)]

    fanfare = [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 3), ("E5", 1), ("G5", 5), ("C5", 6)]
    files.append(song("audio/music/mainmenumusic_intro.ogg", fanfare, bar_bass("CGC"), 0.2))

    # The final movie: the fanfare, slower, with a long last chord.
    ending = [("G4", 1), ("C5", 1), ("E5", 1), ("G5", 3), ("A5", 2), ("G5", 1), ("E5", 3), ("F5", 2), ("D5", 1),
              ("C5", 6), (None, 3)]
    files.append(song("movies/ending.ogg", ending, bar_bass("CFGC") + [(None, 3)], 0.3))

    island = [
        ("E5", 3), ("G5", 2), ("E5", 1), ("D5", 3), ("C5", 3), ("A4", 3), ("C5", 2), ("D5", 1), ("E5", 6),
        ("E5", 3), ("G5", 2), ("A5", 1), ("G5", 3), ("E5", 3), ("D5", 2), ("E5", 1), ("D5", 3), ("C5", 6),
    ]
    files.append(song("audio/music/island.ogg", island, bar_bass("CFCC" "CCGC"), 0.26))
    return files


# ---------------------------------------------------------------- effects
def sfx():
    S = ["-n", "-r", RATE, "-c", 1, "-b", 16]
    made = []

    def fx(rel, *effect):
        w = tmp("fx.wav")
        sox(*S, w, *effect)
        made.append(encode_ogg(w, rel))

    fx("audio/sfx/button_rollover.ogg", "synth", 0.07, "sine", "900-1300", "fade", 0, 0.07, 0.04, "gain", -8)
    fx("audio/sfx/button_click.ogg", "synth", 0.05, "square", 1400, "gain", -10, "lowpass", 3000, "fade", 0, 0.05, 0.04)
    fx("audio/sfx/button_rollover_music.ogg", "synth", 0.35, "pluck", freq("C5"), "pluck", freq("E5"),
       "remix", "1,2", "fade", 0, 0.35, 0.2, "gain", -6)
    # The voice slider's release sound is a word in the voice group.
    raw, w = tmp("ahoy_raw.wav"), tmp("ahoy.wav")
    subprocess.run(["espeak-ng"] + VOICES["garvo"] + ["-w", raw, "Ahoy!"], check=True)
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, w, "norm", -4)
    made.append(encode_ogg(w, "audio/sfx/button_rollover_vox.ogg"))
    fx("audio/sfx/inv_rollover.ogg", "synth", 0.15, "pluck", freq("G5"), "fade", 0, 0.15, 0.1, "gain", -6)
    fx("audio/sfx/clicksound_ground_edge.ogg", "synth", 0.12, "brownnoise", "gain", -8, "lowpass", 600,
       "fade", 0.005, 0.12, 0.09, "norm", -3)
    fx("audio/sfx/dialog_slide.ogg", "synth", 0.35, "pinknoise", "sinc", "600-3000", "fade", "q", 0.15, 0.35, 0.2,
       "norm", -8)
    fx("audio/sfx/window_in.ogg", "synth", 0.25, "pinknoise", "bandpass", 1800, 2, "fade", "t", 0.2, 0.25, 0.05,
       "norm", -8)
    fx("audio/sfx/window_out.ogg", "synth", 0.25, "pinknoise", "bandpass", 900, 2, "fade", "t", 0.03, 0.25, 0.2,
       "norm", -8)
    for i, f in enumerate((2600, 3100, 2300, 2900), start=1):
        fx("audio/sfx/sfx_typing_%02d.ogg" % i, "synth", 0.03, "whitenoise", "bandpass", f, 3,
           "fade", 0, 0.03, 0.025, "norm", -8)
    fx("audio/sfx/pickup.ogg", "synth", 0.3, "sine", "%d-%d" % (freq("C5"), freq("C6")), "fade", 0, 0.3, 0.15,
       "gain", -6)
    fx("audio/sfx/coin.ogg", "synth", 0.4, "sine", 2093, "sine", 3136, "remix", "1,2", "fade", 0, 0.4, 0.35,
       "gain", -8)
    fx("audio/sfx/chest_open.ogg", "synth", 0.8, "sawtooth", "90-60", "tremolo", 22, 70, "gain", -8, "lowpass", 1200,
       "fade", 0.05, 0.8, 0.3, "norm", -4)
    fx("audio/sfx/door_knock.ogg", "synth", 0.08, "brownnoise", "gain", -8, "lowpass", 400, "fade", 0, 0.08, 0.07,
       "pad", 0, 0.12, "repeat", 2, "norm", -3)
    fx("audio/sfx/trampoline.ogg", "synth", 0.6, "sine", "180-520", "tremolo", 14, 60, "fade", 0, 0.6, 0.3,
       "gain", -6)
    fx("audio/sfx/award.ogg", "synth", 0.9, "pluck", freq("C5"), "pluck", freq("E5"), "pluck", freq("G5"),
       "delay", 0, 0.12, 0.24, "remix", "1,2,3", "fade", 0, 0.9, 0.4, "gain", -4)
    fx("audio/sfx/splash.ogg", "synth", 0.6, "whitenoise", "gain", -6, "lowpass", 2500, "fade", "q", 0.01, 0.6, 0.5)

    # Ambient loops: the noise is shaped so the start and end meet quietly.
    fx("audio/sfx/waterfall_loop.ogg", "synth", 3.0, "pinknoise", "gain", -6, "lowpass", 1800, "tremolo", 0.67, 15,
       "norm", -8)
    fx("audio/sfx/waves_loop.ogg", "synth", 4.0, "brownnoise", "gain", -8, "lowpass", 900, "tremolo", 0.25, 80, "norm", -6)
    return made


# ---------------------------------------------------------------- voices
VOICES = {
    "garvo": ["-v", "en-gb+m3", "-p", "55", "-s", "150"],
    "parrot": ["-v", "en-us+klatt4", "-p", "95", "-s", "190"],
    "keeper": ["-v", "en-gb-scotland+m7", "-p", "25", "-s", "140"],
}

# (id, speaker, text, codec). Ids are the scene strings' labels as well.
LINES = [
    ("garvo_wake", "garvo", "Where am I? Oh, right. Shipwrecked. Again.", "ogg"),
    ("garvo_want_ship", "garvo", "A pirate without a ship is just a man with a hat.", "ogg"),
    ("garvo_rock", "garvo", "A fine rock. Very rocky.", "ogg"),
    ("garvo_crackers", "garvo", "Crackers! Somebody will love these.", "ogg"),
    ("garvo_coin", "garvo", "A piece of eight! Shiny.", "ogg"),
    ("garvo_rope", "garvo", "A good length of rope.", "ogg"),
    ("garvo_cant", "garvo", "I can't use that here.", "ogg"),
    ("garvo_trampoline", "garvo", "With a bit of rope, I can make a trampoline!", "ogg"),
    ("garvo_chest", "garvo", "Locked. Maybe the dials need the right numbers.", "ogg"),
    ("garvo_flag", "garvo", "Got the flag! Now I'm a proper pirate.", "ogg"),
    ("garvo_sail", "garvo", "Set sail! Adventure awaits!", "ogg"),
    ("garvo_ask_ship", "garvo", "I'm looking for a ship. Got one?", "ogg"),
    ("garvo_compass", "garvo", "The needle says: find a ship. Thank you, needle.", "ogg"),
    ("garvo_pinched", "garvo", "Ouch! Mind the claws!", "ogg"),
    ("garvo_sign", "garvo", "The sign keeps count of my visits. Flattering.", "ogg"),
    ("garvo_statue", "garvo", "A stone turtle. It must have sat still for ages.", "ogg"),
    ("garvo_look", "garvo", "Sand, sea, and a suspicious crab.", "ogg"),
    ("garvo_where_was_i", "garvo", "Now, where was I?", "ogg"),
    ("keeper_hello", "keeper", "Welcome to the Salty Barnacle. What'll it be?", "ogg"),
    ("keeper_noship", "keeper", "A ship? Not without gold, matey.", "ogg"),
    ("keeper_deal", "keeper", "Ten pieces of eight and she's yours.", "ogg"),
    ("keeper_mutter", "keeper", "Barnacles, barnacles, always barnacles.", "ogg"),
    ("parrot_hello", "parrot", "Squawk! Crackers! Crackers!", "spx"),
    ("parrot_thanks", "parrot", "Squawk! Thank you, sailor!", "spx"),
    ("parrot_hint", "parrot", "Squawk! The flag is on the mast!", "spx"),
]


def voices():
    made = []
    for vid, who, text, codec in LINES:
        raw = tmp("vox_raw.wav")
        subprocess.run(["espeak-ng"] + VOICES[who] + ["-w", raw, text], check=True)
        w = tmp("vox.wav")
        sox(raw, "-r", RATE, "-c", 1, "-b", 16, w, "norm", -4)
        if codec == "ogg":
            made.append(encode_ogg(w, "audio/vox/%s.ogg" % vid))
        else:
            made.append(encode_spx(w, "audio/vox/%s.spx" % vid))
    return made


def main():
    try:
        files = music() + sfx() + voices()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    for f in files:
        print(f)


if __name__ == "__main__":
    sys.exit(main())
