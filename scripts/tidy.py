#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""clang-tidy's checks (.clang-tidy) over the program, its tests and the
benchmark's twin of its window, from the compile commands of a build tree:

- the program's sources a batch at a time, as the tree compiles them, but
  written out one after another into one source, each after a #line: the
  static analyzer then analyses every function of every source of the
  batch, as it does for one source alone (a header's functions where the
  sources call them), and no function of the system's headers, whose
  findings would not be shown;
- the tests' helpers, the headers of tests/, in one such source of their own;
- the test cases one file at a time, as they are compiled, without the
  static analyzer.

Prints what it finds at the line of the source it is in, and exits 1 if it
finds anything.
    tidy.py ROOT BUILD-DIR JOBS"""

import concurrent.futures
import json
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
LOCATION = re.compile(r"^(?P<file>/[^:\s]+):(?P<line>\d+):(?P<col>\d+): ")
FINDING = re.compile(r"(warning|error): ")
GENERATED = re.compile(r"^\d+ warnings? generated\.$")


def join(path, sources, dropped=frozenset()):
    """Writes the sources one after another into path, each after a #line
    that names it, leaving out (as empty lines) the include of a source
    already written and #pragma once; answers where each begins."""
    out, starts = [], []
    for source in sources:
        # readability-duplicate-include counts each source's includes anew after a macro directive
        out.append("#undef PELIKON_TIDY_NEXT_SOURCE")
        out.append(f'#line 1 "{source}"')
        starts.append((len(out) + 1, source))
        folder = os.path.dirname(source)
        with open(source, encoding="utf-8") as f:
            for line in f.read().splitlines():
                included = INCLUDE.match(line)
                if line.strip() == "#pragma once" or (
                        included and os.path.normpath(os.path.join(folder, included.group(1))) in dropped):
                    line = ""
                out.append(line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return starts


def in_include_order(headers):
    """The headers, each after those of them it includes."""
    def includes(header):
        folder = os.path.dirname(header)
        with open(header, encoding="utf-8") as f:
            named = [m.group(1) for m in map(INCLUDE.match, f) if m]
        return [p for p in (os.path.normpath(os.path.join(folder, n)) for n in named) if p in headers]

    ordered, seen = [], set()

    def visit(header):
        if header not in seen:
            seen.add(header)
            for first in includes(header):
                visit(first)
            ordered.append(header)

    for header in sorted(headers):
        visit(header)
    return ordered


def with_file(entry, path, folders):
    """The compile command of entry for another file, which finds the
    quoted includes of its sources in their folders."""
    command = entry["command"].replace(entry["file"], path)
    quoted = " ".join(f"-iquote {folder}" for folder in folders)
    return {"directory": entry["directory"], "file": path, "command": f"{command} {quoted}"}


def plan(root, build):
    """The compile commands to check with, and what to run: (file, with the
    static analyzer), the heaviest first; and where the written sources
    begin."""
    given = json.load(open(os.path.join(build, "compile_commands.json")))
    work = os.path.join(build, "tidy")  # in the tree, where .clang-tidy applies
    os.makedirs(work, exist_ok=True)
    ours = re.compile(re.escape(root) + r"/(src|tests|bench/twin)/")
    batch = re.compile(re.escape(build) + r"/(src|bench/twin)/(.*/)?CMakeFiles/(?P<target>[^/]+)\.dir/"
                       r"Unity/unity_(?P<n>[0-9]+)_cxx\.cxx$")
    case = re.compile(re.escape(root) + r"/tests/(.*/)?test_(?!main\.)[^/]*\.cpp$")
    commands, runs, starts, seen = [], [], {}, set()
    helpers_entry = None
    for entry in given:
        name = entry["file"]
        if name in seen:
            continue
        seen.add(name)
        is_batch = batch.match(name)
        if is_batch:
            with open(name, encoding="utf-8") as f:
                sources = [m.group(1) for m in map(INCLUDE.match, f) if m]
            written = os.path.join(work, f"{is_batch['target']}_{is_batch['n']}.cpp")
            starts[written] = join(written, sources)
            commands.append(with_file(entry, written, sorted({os.path.dirname(s) for s in sources})))
            runs.append((2 * len(sources), written, True))
        elif ours.match(name):
            commands.append(entry)
            analysed = not case.match(name)
            runs.append((1 if analysed else 0, name, analysed))
            if name == f"{root}/tests/test_window.cpp":
                helpers_entry = entry
    if helpers_entry is None:
        sys.exit("tidy.py: no compile command for tests/test_window.cpp, which the helpers are compiled as")
    headers = {os.path.normpath(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(root, "tests"))
               for f in fs if f.endswith(".h")}
    written = os.path.join(work, "test_helpers.cpp")
    starts[written] = join(written, in_include_order(headers), frozenset(headers))
    commands.append(with_file(helpers_entry, written, sorted({os.path.dirname(h) for h in headers})))
    runs.append((10, written, True))
    with open(os.path.join(work, "compile_commands.json"), "w") as f:
        json.dump(commands, f, indent=1)
    # The heaviest first, so that no long one is left running alone at the end.
    runs.sort(key=lambda run: (-run[0], run[1]))
    return work, [(file, analysed) for _, file, analysed in runs], starts


def where(line, starts):
    """A line of clang-tidy's output, its location in a written source
    turned into the source's own."""
    found = LOCATION.match(line)
    if not found or found["file"] not in starts:
        return line
    number = int(found["line"])
    begin, source = max(((b, s) for b, s in starts[found["file"]] if b <= number), default=(1, found["file"]))
    return f"{source}:{number - begin + 1}:{found['col']}: " + line[found.end():]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, build, jobs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    work, runs, starts = plan(root, build)

    def check(run):
        file, analysed = run
        command = ["clang-tidy", "-p", work, "--quiet", file]
        if not analysed:
            command.insert(1, "--checks=-clang-analyzer-*")
        result = subprocess.run(command, cwd=root, capture_output=True, text=True)
        return file, result.returncode, [where(line, starts) for line in (result.stdout + result.stderr).splitlines()]

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for file, status, output in pool.map(check, runs):
            if status != 0 or any(FINDING.search(line) for line in output):
                failed += 1
                print(f"--- clang-tidy {file} (status {status}):")
                print("\n".join(line for line in output if not GENERATED.match(line)))
    if failed:
        print(f"clang-tidy: findings in {failed} of {len(runs)} files, above", file=sys.stderr)
        return 1
    print(f"clang-tidy: {len(runs)} files clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
