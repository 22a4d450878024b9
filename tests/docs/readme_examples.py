#!/usr/bin/env python3
"""Runs every example of the README and compares its output with the text shown.

An example is a code block (indented by four spaces, or fenced by ```) holding
lines that begin with `$ `. Each such line is a command; the lines under it, up
to the next command or the end of the block, are what it prints, standard
output and standard error together as a terminal shows them. The commands of
one section (the text under one heading) run in order, with sh, in a fresh
scratch directory holding `examples/` (a read-only copy of the bundled data)
and with the programs of the build first on PATH, so a section can build on
the files its earlier blocks made. A command must exit with status 0 and print
exactly the lines shown. A block after a line that begins with the comment
`<!-- not run by the doc test: <why> -->` is skipped.

Usage: readme_examples.py README.md examples-dir bin-dir
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP_MARK = re.compile(r"^<!--\s*not run by the doc test\b")
TIMEOUT_SECONDS = 120


def blocks(lines):
    """Yields (section, skipped, [(line number, text), ...]) for every code
    block, section being the number of headings above it."""
    section = 0
    i = 0
    skip_next = False
    previous_blank = True
    while i < len(lines):
        line = lines[i]
        if SKIP_MARK.search(line):
            skip_next = True
            i += 1
            continue
        if line.startswith("```"):
            body = []
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                body.append((i + 1, lines[i]))
                i += 1
            i += 1
            yield section, skip_next, body
            skip_next = False
            previous_blank = False
            continue
        if line.startswith("    ") and previous_blank:
            body = []
            while i < len(lines) and (lines[i].startswith("    ") or lines[i] == ""):
                body.append((i + 1, lines[i][4:]))
                i += 1
            while body and body[-1][1] == "":
                body.pop()
            yield section, skip_next, body
            skip_next = False
            previous_blank = True
            continue
        if line.startswith("#"):
            section += 1
        if line.strip():
            # Prose between a skip mark and its block cancels nothing: the mark
            # stays for the next block.
            previous_blank = False
        else:
            previous_blank = True
        i += 1


def examples(body):
    """Splits a block into (line number, command, expected lines)."""
    runs = []
    for number, text in body:
        if text.startswith("$ "):
            runs.append((number, text[2:], []))
        elif runs:
            runs[-1][2].append(text)
    return runs


def main():
    readme, examples_dir, bin_dir = sys.argv[1:4]
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")

    env = dict(os.environ)
    env["PATH"] = os.path.abspath(bin_dir) + os.pathsep + env.get("PATH", "")
    env["LC_ALL"] = "C"

    failures = 0
    commands = 0
    skipped = 0
    with tempfile.TemporaryDirectory(prefix="readme-examples-") as scratch:
        data = os.path.join(scratch, "examples")
        shutil.copytree(examples_dir, data)
        for root, dirs, files in os.walk(data):
            for name in files:
                os.chmod(os.path.join(root, name), 0o444)
        broken = set()
        for section, skip, body in blocks(lines):
            runs = examples(body)
            if not runs:
                continue
            if skip:
                skipped += len(runs)
                continue
            if section in broken:
                continue
            work = os.path.join(scratch, "section%d" % section)
            if not os.path.isdir(work):
                os.mkdir(work)
                os.symlink(data, os.path.join(work, "examples"))
            for number, command, expected in runs:
                commands += 1
                where = "%s:%d: $ %s" % (os.path.basename(readme), number, command)
                try:
                    done = subprocess.run(["sh", "-c", command], cwd=work, env=env,
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                          timeout=TIMEOUT_SECONDS)
                except subprocess.TimeoutExpired:
                    print("%s\n  did not finish in %d s" % (where, TIMEOUT_SECONDS))
                    failures += 1
                    broken.add(section)
                    break
                got = done.stdout.decode("utf-8", "replace").split("\n")
                if got and got[-1] == "":
                    got.pop()
                if got != expected or done.returncode != 0:
                    failures += 1
                    print(where)
                    if done.returncode != 0:
                        print("  exit status %d" % done.returncode)
                    for diff in difflib.unified_diff(expected, got, "shown", "printed", lineterm="", n=2):
                        print("  " + diff)
                    # Later commands of the section depend on this one.
                    broken.add(section)
                    break
    print("%d README commands run, %d failed, %d not run (marked)" % (commands, failures, skipped))
    if commands == 0:
        print("no README command found: the examples are not being read")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
