#!/usr/bin/env bash
# Makes the small sound fixtures the sound tests decode, into tests/data/sound/.
# Needs espeak-ng, sox, oggenc and speexenc (scripts/setup.sh installs them).
# usage: tools/sound_fixtures/make_sound_fixtures.sh [OUTDIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../tests/data/sound}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A spoken line, once as Ogg Vorbis and once as Speex: the same words, two codecs.
espeak-ng -w "$tmp/voice_raw.wav" "Hello there, sailor!"
sox "$tmp/voice_raw.wav" -r 16000 -c 1 -b 16 "$tmp/voice.wav"
oggenc -Q -q 0 -o "$out/voice.ogg" "$tmp/voice.wav"
speexenc --quiet --wideband "$tmp/voice.wav" "$out/voice.spx"

# A pure 440 Hz tone of exactly one second: its pitch survives either codec,
# so a decoder that produces garbage is caught.
sox -n -r 8000 -c 1 -b 16 "$tmp/tone.wav" synth 1.0 sine 440 vol 0.5
oggenc -Q -q 0 -o "$out/tone.ogg" "$tmp/tone.wav"
speexenc --quiet "$tmp/tone.wav" "$out/tone.spx"
sox -n -r 8000 -c 2 -b 16 "$tmp/tone_stereo.wav" synth 0.5 sine 440 vol 0.5
speexenc --quiet --stereo "$tmp/tone_stereo.wav" "$out/tone_stereo.spx"

# A short click as plain WAV (effects) and a two-second piece as Ogg (music).
sox -n -r 22050 -c 1 -b 16 "$out/click.wav" synth 0.25 sine 880 vol 0.4 fade 0 0.25 0.1
sox -n -r 22050 -c 2 -b 16 "$tmp/music.wav" synth 2.0 sine 220 sine 330 vol 0.3
oggenc -Q -q 0 -o "$out/music.ogg" "$tmp/music.wav"

# What each fixture should last, for the reader (seconds).
{
  for f in voice.wav tone.wav tone_stereo.wav music.wav; do
    printf '%s %s\n' "${f%.wav}" "$(soxi -D "$tmp/$f")"
  done
  printf 'click %s\n' "$(soxi -D "$out/click.wav")"
} > "$out/lengths.txt"
ls -l "$out"
