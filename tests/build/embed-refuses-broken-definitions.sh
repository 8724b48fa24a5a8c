#!/usr/bin/env bash
# The build's check of the stored definition: ui/Unit1.form as it is embeds, and each fault made
# in a copy of it fails with the file, the line and what is wrong.
#   embed-refuses-broken-definitions.sh [--emulator=WORD...] TOOL SOURCE_DIR PICTURE_DIR
# A tool built for another processor runs through the emulator's command, given a word at a time.
set -euo pipefail
emulator=()
while [[ ${1:-} == --emulator=* ]]; do emulator+=("${1#--emulator=}") && shift; done
tool=$1
source_dir=$2
pictures=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/ui"
cd "$scratch"

embed() { "${emulator[@]}" "$tool" ui/Unit1.form "$pictures" out.cpp 2>&1; }

cp "$source_dir/ui/Unit1.form" ui/Unit1.form
embed || { echo "FAIL: the real definition was refused"; exit 1; }
grep -q 'RegisterFormResource kRegistration("TForm1"' out.cpp || { echo "FAIL: nothing registered"; exit 1; }
grep -qF '.incbin \"'"$scratch"'/out.bytes\"' out.cpp || { echo "FAIL: out.cpp does not read out.bytes"; exit 1; }
grep -qa '^TForm1 Form1 {$' out.bytes || { echo "FAIL: out.bytes does not hold the definition"; exit 1; }

# What to change in ui/Unit1.form (a sed expression), then the one line the tool must say.
cases=(
  's/^  Width = 696/  Widht = 696/'
  'ui/Unit1.form:5: Form1.Widht: unknown property of class TForm'
  "s/^  Caption = 'Form1'/  Caption = 5/"
  'ui/Unit1.form:7: Form1.Caption: expected a string, found an integer'
  's/^  Left = 192/  Left = 32768/'
  'ui/Unit1.form:3: Form1.Left: 32768 is out of range -32768 to 32767'
  's/^  TButton Button1 {/  TButon Button1 {/'
  'ui/Unit1.form:49: unknown class TButon'
  's/^  TImage Image2 {/  TControl Image2 {/'
  'ui/Unit1.form:25: class TControl cannot be placed in a definition'
  's/^  TImage Image2 {/  TForm1 Image2 {/'
  'ui/Unit1.form:25: class TForm1 cannot be placed in a definition'
  's/^  TImage Image4 {/  TImage Image5 {/'
  'ui/Unit1.form:41: no published field Image5 in TForm1'
  's/^  TButton Button3 {/  TImage Button3 {/'
  'ui/Unit1.form:67: the published field Button3 of TForm1 is a TButton, not a TImage'
  's/OnClick = Button2Click/OnClick = Button2Clik/'
  'ui/Unit1.form:65: Button2.OnClick: no published method Button2Clik in TForm1'
  's/    AutoSize = True/    AutoSize = Yes/'
  'ui/Unit1.form:22: Image1.AutoSize: Yes is not one of False, True'
  's/^  Top = 114/  Top = 114 x/'
  "ui/Unit1.form:4: expected the end of the line, found 'x'"
  '/^  TButton Button1 {/a\    TImage Inner {\n    }'
  'ui/Unit1.form:50: Inner: Button1, a TButton, cannot hold a TImage'
  's/@fill_cream/@fill_pink/'
  "ui/Unit1.form:47: the picture 'fill_pink': $pictures/fill_pink.block: cannot open"
)
failures=0
for ((k = 0; k < ${#cases[@]}; k += 2)); do
  sed "${cases[k]}" "$source_dir/ui/Unit1.form" > ui/Unit1.form
  rm -f out.cpp out.bytes
  if said=$(embed); then
    echo "FAIL: accepted after ${cases[k]}"
    failures=$((failures + 1))
  elif [ "$said" != "${cases[k + 1]}" ]; then
    printf 'FAIL: after %s\n  said:     %s\n  expected: %s\n' "${cases[k]}" "$said" "${cases[k + 1]}"
    failures=$((failures + 1))
  elif [ -e out.cpp ] || [ -e out.bytes ]; then
    echo "FAIL: wrote out.cpp or out.bytes after ${cases[k]}"
    failures=$((failures + 1))
  fi
done
echo "$((${#cases[@]} / 2 - failures)) of $((${#cases[@]} / 2)) broken definitions refused as expected"
[ "$failures" -eq 0 ]
