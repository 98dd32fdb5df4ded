# shellcheck shell=bash
# Text and file helpers of scripts/package, sourced by it and by its test
# (tests/PackageTextTest.sh). Names and values are taken literally: blanks,
# quotes, slashes, ampersands and backslashes in a title, a version, a parameter's
# name or a file's name are never read as sed, regex or shell syntax.

# Standard input to standard output with every KEY replaced by VALUE.
replace_text() {
  KEY=$1 VALUE=$2 awk 'BEGIN { key = ENVIRON["KEY"]; value = ENVIRON["VALUE"] }
    { rest = $0; out = ""
      while ((at = index(rest, key)) > 0) { out = out substr(rest, 1, at - 1) value; rest = substr(rest, at + length(key)) }
      print out rest }'
}

# Standard input to standard output with each line that is exactly KEY replaced by
# the lines of FILE.
replace_line() {
  [ -f "$2" ] || { echo "package: no file $2" >&2; return 1; }
  KEY=$1 FILE=$2 awk 'BEGIN { key = ENVIRON["KEY"]; file = ENVIRON["FILE"] }
    $0 == key { while ((getline line < file) > 0) print line; close(file); next }
    { print }'
}

# TEXT with &, <, >, ' and " written as HTML character references.
html_text() {
  printf '%s\n' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e "s/'/\\&apos;/g" -e 's/"/\&quot;/g'
}

# From a texts file of "NAME: text" lines (# starts a comment line), the text of
# NAME; nothing when there is none.
named_text() {
  NAME=$1 awk 'BEGIN { prefix = ENVIRON["NAME"] ":" }
    !/^#/ && index($0, prefix) == 1 { text = substr($0, length(prefix) + 1); sub(/^ +/, "", text); print text; exit }' "$2"
}

# The names a texts file gives a text to, one a line.
named_texts() {
  awk '!/^#/ && index($0, ":") > 0 { print substr($0, 1, index($0, ":") - 1) }' "$1"
}

# FOLDER/SHA256SUMS: the SHA-256 of every other file under FOLDER by its path from
# there, in byte order of the paths (sha256sum's own format, which escapes a
# backslash or a line break in a name).
write_checksums() {
  (cd "$1" && find . -type f ! -path ./SHA256SUMS -printf '%P\0' | LC_ALL=C sort -z |
    xargs -0r sha256sum -- >SHA256SUMS)
}
