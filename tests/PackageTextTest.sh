#!/usr/bin/env bash
# scripts/package's text and file helpers on awkward names: every title, version,
# parameter name and file name below must come through literally.
set -euo pipefail
# shellcheck source=scripts/package-text.sh
. "$(dirname "$0")/../scripts/package-text.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" != "$wanted" ]; then
    printf 'FAIL %s\n  got:    %s\n  wanted: %s\n' "$what" "$got" "$wanted" >&2
    failures=$((failures + 1))
  fi
}

# shellcheck disable=SC2016  # the $ and backquotes are part of the value
awkward=('Rock & Roll' 'A/B 1.0' "it's \"quoted\"" 'back\slash \1 \n' '<b>bold</b>' '&amp;' '@TITLE@ twice' '-n' '*.[ch] $HOME `x`')
for value in "${awkward[@]}"; do
  expect "replace_text: $value" "$(printf 'x @TITLE@ y @TITLE@\n' | replace_text @TITLE@ "$value")" "x $value y $value"
  printf 'first\n%s\nlast\n' "$value" >"$work/inserted"
  expect "replace_line: $value" "$(printf 'a\n@BODY@\nb @BODY@\n' | replace_line @BODY@ "$work/inserted")" \
    "$(printf 'a\nfirst\n%s\nlast\nb @BODY@' "$value")"
  printf '# %s: a comment\nOther: no\n%s: its text & more\n' "$value" "$value" >"$work/texts"
  expect "named_text: $value" "$(named_text "$value" "$work/texts")" "its text & more"
  expect "named_texts: $value" "$(named_texts "$work/texts")" "$(printf 'Other\n%s' "$value")"
done
expect "html_text" "$(html_text "Rock & Roll <b> \"it's\"")" "Rock &amp; Roll &lt;b&gt; &quot;it&apos;s&quot;"
expect "named_text of a name that only starts another" "$(printf 'Rock & Roll 2: no\n' >"$work/texts" &&
  named_text 'Rock & Roll' "$work/texts")" ""
expect "replace_line without its file" "$(replace_line @BODY@ "$work/missing" </dev/null 2>&1 || echo refused)" \
  "package: no file $work/missing
refused"

# Checksums: each file once, by its path, and sha256sum -c reads them back.
folder=$work/release
names=('plain.txt' 'with blank.txt' "it's.txt" '"quoted".txt' 'a&b.txt' 'sub folder/deep/x y.png' '-dash.txt'
  'back\slash.txt' '*star?.txt' 'ü 舞台.txt')
for name in "${names[@]}"; do
  mkdir -p "$folder/$(dirname -- "$name")"
  printf '%s\n' "$name" >"$folder/$name"
done
write_checksums "$folder"
expect "checksum lines" "$(wc -l <"$folder/SHA256SUMS")" "${#names[@]}"
expect "sha256sum -c" "$(cd "$folder" && sha256sum -c --quiet SHA256SUMS 2>&1 && echo ok)" ok
expect "checksums in byte order of the paths" "$(sed 's/^\\//; s/^[0-9a-f]*  //' "$folder/SHA256SUMS" | sed 's/\\\\/\\/g')" \
  "$(printf '%s\n' "${names[@]}" | LC_ALL=C sort)"
write_checksums "$folder"
expect "SHA256SUMS leaves itself out" "$(grep -c ' SHA256SUMS$' "$folder/SHA256SUMS" || true)" 0

[ "$failures" -eq 0 ] || { echo "$failures failed" >&2; exit 1; }
echo "package text helpers: all cases pass"
