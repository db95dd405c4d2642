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
- the test cases without the static analyzer, those compiled alike (one
  test program's) in one such source, each after its includes in a
  namespace of its own, so that the system's headers are read once for all
  of them; a case that does not go with the others is checked alone.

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
ANY_INCLUDE = re.compile(r"\s*#\s*include\b")
LOCATION = re.compile(r"^(?P<file>/[^:\s]+):(?P<line>\d+):(?P<col>\d+): ")
FINDING = re.compile(r"(warning|error): ")
NOT_COMPILED = "[clang-diagnostic-error]"
GENERATED = re.compile(r"^\d+ warnings?( and \d+ errors?)? generated\.$")


class Written:
    """A source made of others, and for each of its lines the line of the
    source it came from."""

    def __init__(self):
        self.lines, self.origins = [], []

    def directive(self, text):
        self.lines.append(text)
        self.origins.append(None)

    def source(self, path, text, skipped=lambda line: False, namespace=None):
        """Appends a source after a #line that names it, its skipped lines
        left empty; with a namespace, what follows its includes (and the
        conditionals around them) goes into that namespace."""
        # readability-duplicate-include counts each source's includes anew after a macro directive
        self.directive("#undef PELIKON_TIDY_NEXT_SOURCE")
        self.directive(f'#line 1 "{path}"')
        lines = text.splitlines()
        opens = namespace and after_includes(lines)
        for n, line in enumerate(lines):
            if n == opens:
                self.directive(f"namespace {namespace} {{")
                self.directive(f'#line {n + 1} "{path}"')
            self.lines.append("" if skipped(line) else line)
            self.origins.append((path, n + 1))
        if namespace:
            if opens >= len(lines):
                self.directive(f"namespace {namespace} {{")
            self.directive("}")

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.lines) + "\n")
        return self.origins


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def after_includes(lines):
    """The index of the first line after a source's last include and the
    preprocessor conditionals around it."""
    depth, opens, pending = 0, 0, False
    for n, line in enumerate(lines):
        directive = re.match(r"\s*#\s*(\w+)", line)
        if directive and directive.group(1) in ("if", "ifdef", "ifndef"):
            depth += 1
        elif directive and directive.group(1) == "endif":
            depth -= 1
        pending = pending or bool(ANY_INCLUDE.match(line))
        if pending and depth == 0:
            opens, pending = n + 1, False
    return opens


def includes_first(text):
    """Whether every include of a source comes before its code."""
    code = False
    for line in text.splitlines():
        stripped = line.strip()
        if ANY_INCLUDE.match(line):
            if code:
                return False
        elif stripped and not stripped.startswith(("//", "/*", "*", "#")):
            code = True
    return True


def in_include_order(headers):
    """The headers, each after those of them it includes."""
    def includes(header):
        folder = os.path.dirname(header)
        named = [m.group(1) for m in map(INCLUDE.match, read(header).splitlines()) if m]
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


def compiled_alike(entry):
    """What a compile command says but the file it compiles and where to."""
    return re.sub(r" -o \S+", "", entry["command"].replace(entry["file"], ""))


def without_precompiled_header(entry):
    """The entry with the compiler's precompiled header left out, which
    clang cannot read: the header itself is included by the sources."""
    command = re.sub(r" -Winvalid-pch| -include \S+/cmake_pch\.hxx", "", entry["command"])
    return {**entry, "command": command}


def plan(root, build):
    """The compile commands to check with; what to run, the heaviest first:
    (file, with the static analyzer, the files to check alone if it does
    not compile); and the origins of the written sources' lines."""
    given = [without_precompiled_header(entry)
             for entry in json.load(open(os.path.join(build, "compile_commands.json")))]
    work = os.path.join(build, "tidy")  # in the tree, where .clang-tidy applies
    os.makedirs(work, exist_ok=True)
    ours = re.compile(re.escape(root) + r"/(src|tests|bench/twin)/")
    batch = re.compile(re.escape(build) + r"/(src|bench/twin)/(.*/)?CMakeFiles/(?P<target>[^/]+)\.dir/"
                       r"Unity/unity_(?P<n>[0-9]+)_cxx\.cxx$")
    case = re.compile(re.escape(root) + r"/tests/(.*/)?test_(?!main\.)[^/]*\.cpp$")
    commands, runs, origins, seen, cases = [], [], {}, set(), {}
    helpers_entry = None
    for entry in given:
        name = entry["file"]
        if name in seen:
            continue
        seen.add(name)
        is_batch = batch.match(name)
        if is_batch:
            sources = [m.group(1) for m in map(INCLUDE.match, read(name).splitlines()) if m]
            written, joined = os.path.join(work, f"{is_batch['target']}_{is_batch['n']}.cpp"), Written()
            for source in sources:
                joined.source(source, read(source))
            origins[written] = joined.write(written)
            commands.append(with_file(entry, written, sorted({os.path.dirname(s) for s in sources})))
            runs.append((2 * len(sources), written, True, []))
        elif case.match(name):
            commands.append(entry)
            cases.setdefault(compiled_alike(entry), []).append(entry)
        elif ours.match(name):
            commands.append(entry)
            runs.append((1, name, True, []))
        if name == f"{root}/tests/test_window.cpp":
            helpers_entry = entry

    for n, alike in enumerate(cases.values()):
        joinable = [e for e in alike if includes_first(read(e["file"]))]
        for entry in alike if len(joinable) < 2 else [e for e in alike if e not in joinable]:
            runs.append((0, entry["file"], False, []))
        if len(joinable) >= 2:
            written, joined = os.path.join(work, f"test_cases_{n}.cpp"), Written()
            for i, entry in enumerate(joinable):
                joined.source(entry["file"], read(entry["file"]), namespace=f"pelikon_tidy_case_{i}")
            origins[written] = joined.write(written)
            commands.append(with_file(joinable[0], written, sorted({os.path.dirname(e["file"]) for e in joinable})))
            runs.append((len(joinable), written, False, [e["file"] for e in joinable]))

    if helpers_entry is None:
        sys.exit("tidy.py: no compile command for tests/test_window.cpp, which the helpers are compiled as")
    headers = {os.path.normpath(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(root, "tests"))
               for f in fs if f.endswith(".h")}
    written, joined = os.path.join(work, "test_helpers.cpp"), Written()
    for header in in_include_order(headers):
        # Their includes of one another are written already; #pragma once has no place in a source.
        joined.source(header, read(header), skipped=lambda line, folder=os.path.dirname(header): (
            line.strip() == "#pragma once" or bool((m := INCLUDE.match(line)) and
                                                   os.path.normpath(os.path.join(folder, m.group(1))) in headers)))
    origins[written] = joined.write(written)
    commands.append(with_file(helpers_entry, written, sorted({os.path.dirname(h) for h in headers})))
    runs.append((10, written, True, []))

    with open(os.path.join(work, "compile_commands.json"), "w") as f:
        json.dump(commands, f, indent=1)
    # The heaviest first, so that no long one is left running alone at the end.
    runs.sort(key=lambda run: (-run[0], run[1]))
    return work, [run[1:] for run in runs], origins


def where(line, origins):
    """A line of clang-tidy's output, its location in a written source
    turned into the source's own."""
    found = LOCATION.match(line)
    if not found or found["file"] not in origins:
        return line
    lines = origins[found["file"]]
    number = int(found["line"])
    origin = next((lines[i] for i in range(min(number, len(lines)) - 1, -1, -1) if lines[i]), None)
    if origin is None:
        return line
    return f"{origin[0]}:{origin[1]}:{found['col']}: " + line[found.end():]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, build, jobs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
    work, runs, origins = plan(root, build)

    def tidy(file, analysed):
        command = ["clang-tidy", "-p", work, "--quiet", file]
        if not analysed:
            command.insert(1, "--checks=-clang-analyzer-*")
        result = subprocess.run(command, cwd=root, capture_output=True, text=True)
        return result.returncode, [where(line, origins) for line in (result.stdout + result.stderr).splitlines()]

    def check(run):
        file, analysed, alone = run
        status, output = tidy(file, analysed)
        if alone and any(NOT_COMPILED in line for line in output):
            # The cases did not go together: each is checked by itself.
            return [(case, *tidy(case, analysed)) for case in alone]
        label = f"{file} ({', '.join(os.path.relpath(case, root) for case in alone)})" if alone else file
        return [(label, status, output)]

    failed = checked = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for results in pool.map(check, runs):
            for file, status, output in results:
                checked += 1
                if status != 0 or any(FINDING.search(line) for line in output):
                    failed += 1
                    print(f"--- clang-tidy {file} (status {status}):")
                    print("\n".join(line for line in output if not GENERATED.match(line)))
    if failed:
        print(f"clang-tidy: findings in {failed} of {checked} files, above", file=sys.stderr)
        return 1
    print(f"clang-tidy: {checked} files clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
