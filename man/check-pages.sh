#!/bin/sh
# Checks the manual: every page formats without a warning, every program of
# the suite has a page and every page is of a program, and every program that
# the build installs gets its page installed beside it.
#
#   check-pages.sh <man dir> <build dir> <cmake> <bin dir> <man dir> <program>...
#
# The last two directories are relative to the install prefix. Exit status 0
# when all holds, 1 after listing what does not.
pages=$1 build=$2 cmake=$3 bindir=$4 mandir=$5
shift 5
status=0

# groff ends with status 0 on warnings, so any output counts as a failure.
if command -v groff >/dev/null 2>&1; then
  # The terminal device warns about macros that the default device lets pass.
  lint() { groff -mandoc -ww -z "$1" 2>&1; groff -mandoc -ww -z -Tutf8 "$1" 2>&1; }
elif command -v mandoc >/dev/null 2>&1; then
  lint() { mandoc -T lint -W warning "$1" 2>&1; }
else
  echo "neither groff nor mandoc is installed: cannot check the pages"
  exit 1
fi

for program in "$@"; do
  if [ ! -f "$pages/$program.1" ]; then
    echo "$program: no page $pages/$program.1"
    status=1
  fi
done

for page in "$pages"/*.1; do
  [ -f "$page" ] || continue
  name=$(basename "$page" .1)
  listed=no
  for program in "$@"; do [ "$program" = "$name" ] && listed=yes; done
  if [ $listed = no ]; then
    echo "$page: not a program of the suite (add it to MAN_PROGRAMS in man/CMakeLists.txt)"
    status=1
  fi
  messages=$(lint "$page")
  if [ -n "$messages" ]; then
    echo "$page: formatting warnings:"
    echo "$messages"
    status=1
  fi
  # The page names its program in its title and its NAME section.
  title=$(echo "$name" | tr 'a-z' 'A-Z')
  grep -qx "\.Dt $title 1" "$page" || { echo "$page: no \".Dt $title 1\" line"; status=1; }
  grep -qx "\.Nm $name" "$page" || { echo "$page: no \".Nm $name\" line"; status=1; }
done

# Install into a scratch prefix: every program in its bin directory needs its
# page in man1.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/man-check.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
if ! "$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1; then
  echo "cmake --install into a scratch prefix failed:"
  cat "$scratch/install.log"
  exit 1
fi
for program in "$scratch/prefix/$bindir"/*; do
  [ -f "$program" ] || continue
  name=$(basename "$program")
  if [ ! -f "$scratch/prefix/$mandir/man1/$name.1" ]; then
    echo "$name: installed without a page in $mandir/man1"
    status=1
  fi
done
exit $status
