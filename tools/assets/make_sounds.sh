#!/bin/bash
# Synthesises every game sound with sox into data/Sound/<Name>.ogg (mono, 22050 Hz).
# Repeatable: noise comes from sox's fixed random seed (-R), so re-running gives the same
# audio (only the ogg stream serial numbers differ). Needs: sox with ogg/vorbis support.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/data/Sound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
R=(-r 22050 -c 1 -b 16)
n=0

# tone FILE SECONDS SYNTH-ARGS... : a raw tone into the work folder
tone() { local f=$1; shift; sox -R -n "${R[@]}" "$tmp/$f" synth "$@"; }
# silence FILE SECONDS
silence() { sox -n "${R[@]}" "$tmp/$1" trim 0 "$2"; }
# mix OUT IN... : sums inputs at a fixed level (sox -m would divide by their count)
mix() { local o=$1; shift; local a=(); for f in "$@"; do a+=(-v 0.7 "$tmp/$f"); done; sox -m "${a[@]}" "$tmp/$o"; }
# cat OUT IN... : plays inputs one after another
join() { local o=$1; shift; local a=(); for f in "$@"; do a+=("$tmp/$f"); done; sox "${a[@]}" "$tmp/$o"; }
# ship IN NAME EFFECTS... : normalise, apply effects, encode
ship() { local i=$1 name=$2; shift 2; sox "$tmp/$i" -C 4 "$out/$name.ogg" "$@" norm -3; n=$((n + 1)); }
hz() { awk -v m="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ ((m - 69) / 12) }'; }

# --- effects ---------------------------------------------------------------------------
# Wooden knock: a low body resonance (170 Hz) plus a short filtered noise tap, twice.
tone k_body.wav 0.14 sine 165 fade q 0.002 0.14 0.13
tone k_tap.wav 0.14 brownnoise gain -6 lowpass 1100 highpass 140 fade q 0.001 0.14 0.135
mix knock.wav k_body.wav k_tap.wav
silence gap08.wav 0.08
join KnockDoor.wav knock.wav gap08.wav knock.wav
ship KnockDoor.wav KnockDoor

# Lock: two metallic clicks, then a small bright ring as the shackle springs.
tone c1.wav 0.03 whitenoise gain -6 highpass 2800 fade q 0.001 0.03 0.028
tone c2.wav 0.05 sine 2600 sine mix 3900 fade q 0.001 0.05 0.045
tone ring.wav 0.3 sine 1760 sine mix 2637 fade q 0.002 0.3 0.28
mix click2.wav c1.wav c2.wav
silence gap06.wav 0.06
join lock_a.wav c1.wav gap06.wav click2.wav
sox "$tmp/ring.wav" "$tmp/ring_q.wav" vol 0.35
join LockOpen.wav lock_a.wav ring_q.wav
ship LockOpen.wav LockOpen

# Creaky door: a buzzing sawtooth whose pitch wanders up, chopped by fast tremolo (the creak),
# then a soft wooden bump as the door swings wide.
tone creak.wav 0.7 sawtooth 95:150 tremolo 28 85 gain -6 bandpass 900 600h fade q 0.04 0.7 0.15
sox "$tmp/knock.wav" "$tmp/bump.wav" lowpass 600 vol 0.6
join DoorOpen.wav creak.wav bump.wav
ship DoorOpen.wav DoorOpen

# Button: a short, soft rising pop.
tone ButtonUI.wav 0.07 sine 700:1200 fade q 0.003 0.07 0.05
ship ButtonUI.wav ButtonUI

# Baa: a buzzy source at a bleating pitch shaped by two vowel formants (about 800 and 1200 Hz),
# with the quaver of a sheep's voice.
tone baa_src.wav 0.75 sawtooth 290:250 tremolo 11 55
sox "$tmp/baa_src.wav" "$tmp/Sheep1.wav" gain -16 equalizer 800 250h +14 equalizer 1250 300h +10 lowpass 2800 \
  highpass 180 fade q 0.04 0.75 0.3
ship Sheep1.wav Sheep1

# Glassy knock on the sky: a dull thump with a high glassy "tink" on top.
tone ks_thump.wav 0.12 sine 140:90 fade q 0.002 0.12 0.1
tone ks_tink.wav 0.35 sine 1568 sine mix 2349 sine mix 3520 fade q 0.001 0.35 0.33
sox "$tmp/ks_tink.wav" "$tmp/ks_tink_q.wav" vol 0.5
mix KnockSky.wav ks_thump.wav ks_tink_q.wav
ship KnockSky.wav KnockSky

# Sky shatter: a bright noise burst and a scatter of glass pings falling over a second.
tone sb_noise.wav 0.9 whitenoise gain -6 highpass 2200 fade q 0.002 0.9 0.85
sox "$tmp/sb_noise.wav" "$tmp/sb_noise_q.wav" vol 0.5
pings=(sb_noise_q.wav)
i=0
for ping in "0.00 3136" "0.05 2637" "0.11 3951" "0.18 2093" "0.26 3520" "0.35 2794" "0.47 4186" "0.6 2349"; do
  set -- $ping
  tone "p$i.wav" 0.3 sine "$2" fade q 0.001 0.3 0.29
  sox "$tmp/p$i.wav" "$tmp/pp$i.wav" pad "$1" vol 0.45
  pings+=("pp$i.wav")
  i=$((i + 1))
done
mix SkyBroken.wav "${pings[@]}"
ship SkyBroken.wav SkyBroken

# Box break: a low thump and a handful of dry, crunchy splinter cracks.
tone bb_thump.wav 0.15 sine 110:60 fade q 0.002 0.15 0.12
parts=(bb_thump.wav)
i=0
for d in 0.0 0.04 0.09 0.13 0.2 0.28; do
  tone "s$i.wav" 0.06 brownnoise gain -6 highpass 500 lowpass 3500 fade q 0.001 0.06 0.055
  sox "$tmp/s$i.wav" "$tmp/ss$i.wav" pad "$d" vol 0.8
  parts+=("ss$i.wav")
  i=$((i + 1))
done
mix BoxBroken.wav "${parts[@]}"
ship BoxBroken.wav BoxBroken

# Jump: a soft rubbery boing, a sine swept up with a little wobble.
tone Jump.wav 0.28 sine 190:560 tremolo 22 30 fade q 0.005 0.28 0.15
ship Jump.wav Jump

# Bird: two quick upward chirps and a shorter third.
tone ch1.wav 0.07 sine 2600:4200 fade q 0.005 0.07 0.03
tone ch2.wav 0.05 sine 3000:4600 fade q 0.005 0.05 0.025
silence gap05.wav 0.05
join Bird.wav ch1.wav gap05.wav ch1.wav gap05.wav ch2.wav
ship Bird.wav Bird

# Notes for the phrases: note FILE MIDI SECONDS [VOICE]
note() {
  local f=$1 m=$2 d=$3 v=${4:-pluck} h
  h=$(hz "$m")
  case $v in
    pluck) tone "$f" "$d" pluck "$h" fade q 0.005 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.4}')" ;;
    soft) tone "$f" "$d" triangle "$h" fade q 0.02 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.5}')" ;;
    sad) tone "$f" "$d" square "$h" tremolo 6 20 lowpass 1400 fade q 0.02 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.3}')" ;;
  esac
}
phrase() {  # phrase OUT VOICE "midi:seconds"...
  local o=$1 v=$2; shift 2; local files=() k=0
  for e in "$@"; do
    if [ "${e%%:*}" = r ]; then silence "$o.$k.wav" "${e#*:}"; else note "$o.$k.wav" "${e%%:*}" "${e#*:}" "$v"; fi
    files+=("$o.$k.wav"); k=$((k + 1))
  done
  join "$o" "${files[@]}"
}

# Lose: the classic sad slide down, four notes, the last one long and wavering.
phrase Lose.wav sad 64:0.22 63:0.22 62:0.22 61:0.7
ship Lose.wav Lose

# Success: a bright rising arpeggio ending on a held chord tone.
phrase Success.wav pluck 72:0.12 76:0.12 79:0.12 84:0.5
tone suc_chord.wav 0.5 sine "$(hz 72)" sine mix "$(hz 76)" sine mix "$(hz 79)" fade q 0.01 0.5 0.4
sox "$tmp/suc_chord.wav" "$tmp/suc_chord_d.wav" pad 0.36 vol 0.25
mix Success_m.wav Success.wav suc_chord_d.wav
ship Success_m.wav Success

# Failed: two low, soft falling notes.
phrase Failed.wav soft 55:0.35 50:0.8
ship Failed.wav Failed

# Locked: a latch that will not give, two dull rattles, the second lower.
tone lk_a.wav 0.07 sine 230:180 fade q 0.002 0.07 0.06
tone lk_r.wav 0.07 brownnoise gain -8 lowpass 900 highpass 160 fade q 0.001 0.07 0.065
mix lk_1.wav lk_a.wav lk_r.wav
sox "$tmp/lk_1.wav" "$tmp/lk_2.wav" pitch -300 vol 0.8
silence gap04.wav 0.04
join Locked.wav lk_1.wav gap04.wav lk_2.wav
ship Locked.wav Locked

# --- music -----------------------------------------------------------------------------
# Eight bars at 80 bpm (0.75 s a beat): exactly 24 s. Every note fades out inside its own
# length and the tune ends on a rest, so the file loops without a seam.
B=0.75
beats() { awk -v b="$1" -v B="$B" 'BEGIN { printf "%.4f", b * B }'; }
melody=(76:1 79:1 76:1 72:1  69:1.5 72:0.5 76:1 74:1  72:1 77:1 81:1 79:1  77:0.5 76:0.5 74:1 71:1 74:1
        79:1.5 76:0.5 72:1 76:1  81:1 79:1 76:1 72:1  74:1 77:1 76:0.5 74:0.5 72:1  74:1 71:1 72:1 r:1)
args=()
for e in "${melody[@]}"; do args+=("${e%%:*}:$(beats "${e#*:}")"); done
phrase mel.wav pluck "${args[@]}"
args=()
for root in 48 45 41 43 48 45 41 43; do args+=("$root:$(beats 2)" "$root:$(beats 2)"); done
phrase bass.wav soft "${args[@]}"
pads=()
k=0
for chord in "60 64 67" "57 60 64" "53 57 60" "55 59 62" "60 64 67" "57 60 64" "53 57 60" "55 59 62"; do
  set -- $chord
  tone "pad$k.wav" "$(beats 4)" sine "$(hz "$1")" sine mix "$(hz "$2")" sine mix "$(hz "$3")" \
    fade q 0.4 "$(beats 4)" 0.6
  pads+=("pad$k.wav"); k=$((k + 1))
done
join pad.wav "${pads[@]}"
sox "$tmp/mel.wav" "$tmp/mel_q.wav" vol 0.8
sox "$tmp/bass.wav" "$tmp/bass_q.wav" vol 0.5
sox "$tmp/pad.wav" "$tmp/pad_q.wav" vol 0.12
mix BGM.wav mel_q.wav bass_q.wav pad_q.wav
sox "$tmp/BGM.wav" -C 3 "$out/BGM.ogg" trim 0 24 norm -4
n=$((n + 1))

# --- the run chapter: the wolf and the dusk road --------------------------------------
# Wolf: a rough growl under a howl that rises, holds and falls away.
tone w_howl.wav 1.1 sine 330-520 fade q 0.15 1.1 0.5
tone w_tail.wav 0.6 sine 520-300 fade q 0.01 0.6 0.55
join w_voice.wav w_howl.wav w_tail.wav
tone w_growl.wav 1.7 brownnoise gain -4 lowpass 380 tremolo 23 80 fade q 0.05 1.7 0.6
mix Wolf_m.wav w_voice.wav w_growl.wav
ship Wolf_m.wav Wolf

# Dusk music: eight bars of a slow minor walk at 90 bpm (0.6667 s a beat, 32 beats = 21.33 s),
# low plucks over a soft bass; every note ends inside its length, so the loop has no seam.
B=0.66667
dusk=(69:1 72:1 76:2  74:1 72:1 69:2  65:1 69:1 72:2  71:1 68:1 64:2
      69:1 72:1 76:1 79:1  77:1 76:1 74:2  72:1 71:1 69:1 68:1  69:3 r:1)
args=()
for e in "${dusk[@]}"; do args+=("${e%%:*}:$(beats "${e#*:}")"); done
phrase dmel.wav pluck "${args[@]}"
args=()
for root in 45 43 41 40 45 41 40 45; do args+=("$root:$(beats 2)" "$root:$(beats 2)"); done
phrase dbass.wav soft "${args[@]}"
sox "$tmp/dmel.wav" "$tmp/dmel_q.wav" vol 0.7
sox "$tmp/dbass.wav" "$tmp/dbass_q.wav" vol 0.55
mix BGM_Dusk.wav dmel_q.wav dbass_q.wav
sox "$tmp/BGM_Dusk.wav" -C 3 "$out/BGM_Dusk.ogg" trim 0 21.3333 norm -4
n=$((n + 1))

echo "wrote $n sounds to data/Sound"
