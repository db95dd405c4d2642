# SPDX-License-Identifier: MIT
"""Where the program's instructions to the first idle go, against the
plain-Qt twin's: two callgrind profiles (callgrind --separate-recs=1) read
with the standard library only, each part measured in both and shown with
its difference, the rest of the difference last.

    callgrind_compare.py PROGRAM.out TWIN.out

A part is the cost of calls into a set of functions from outside it (their
inclusive cost), or, for the program's own code, its self cost. Qt's
gesture filter has no exported symbol: it is the unnamed Qt Widgets
function QApplication::notify calls, only once some widget grabs a gesture."""

import collections
import re
import sys


class Profile:
    def __init__(self, path):
        names = {}
        self.self_cost = collections.Counter()  # function -> Ir in its own code
        self.edges = collections.defaultdict(lambda: [0, 0])  # (caller, callee) -> [calls, inclusive Ir]
        self.total = 0
        ob = cob = fn = cfn = None
        pending = None

        def ref(kind, text):
            m = re.match(r"\((\d+)\)(?: (.*))?", text)
            if not m:
                return text
            if m.group(2) is not None:
                names[kind, m.group(1)] = m.group(2)
            return names[kind, m.group(1)]

        with open(path) as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                key, _, value = line.partition("=")
                if key == "ob":
                    ob = ref("ob", value)
                elif key == "cob":
                    cob = ref("ob", value)
                elif key in ("fl", "fi", "fe", "cfl", "cfi"):
                    ref("fl", value)
                elif key == "fn":
                    fn, cob = Function(ob, ref("fn", value)), None
                elif key == "cfn":
                    cfn = Function(cob or ob, ref("fn", value))
                elif key == "calls":
                    pending = int(value.split()[0])
                elif line.startswith("summary:"):
                    self.total = int(line.split()[1])
                elif line[0] in "0123456789+-*":
                    fields = line.split()
                    cost = int(fields[1]) if len(fields) > 1 else 0
                    if pending is None:
                        self.self_cost[fn] += cost
                    else:
                        edge = self.edges[fn, cfn]
                        edge[0] += pending
                        edge[1] += cost
                        pending, cob = None, None

    def entered(self, inside, caller=lambda f: True):
        """Calls and inclusive cost of the calls into functions inside() from
        functions outside it (and, if given, caller())."""
        calls = cost = 0
        for (a, b), (n, c) in self.edges.items():
            if inside(b) and not inside(a) and caller(a):
                calls += n
                cost += c
        return calls, cost

    def own(self, inside):
        return sum(c for f, c in self.self_cost.items() if inside(f))


class Function(collections.namedtuple("Function", "object name")):
    @property
    def library(self):
        return (self.object or "").rsplit("/", 1)[-1]


def named(pattern):
    r = re.compile(pattern)
    return lambda f: bool(r.search(f.name))


def in_library(prefix):
    return lambda f: f.library.startswith(prefix)


def in_binary(binaries):
    return lambda f: f.library in binaries


PARSE = r"^(CompiledFormResource|ParseFormResource|TResourceObject::|\(anonymous namespace\)::Parser::)|<TResource"
SCROLL_AREA = r"^Q(Abstract)?ScrollArea(Private)?::"
EVENT_FILTERS = r"^QCoreApplicationPrivate::sendThrough(Object|Application)EventFilters"
# The widgets made, and the calls the form library makes on each.
PER_WIDGET = (r"^(Q(Widget|PushButton|Label|Frame|LineEdit|MenuBar|Menu|Action)::Q|QMenuBar::addMenu|QWidget::addAction|"
              r"QMenu::addAction|QObject::(setProperty|installEventFilter|connectImpl)|QWidget::(setFont|setPalette|setGeometry|"
              r"setAttribute|setAccessibleName|setVisible|hide|setTabOrder|setAutoFillBackground|setEnabled|resize|move)|"
              r"QPalette::|QBrush::|QFont::|QColor::|QVariant::|QString::(fromUtf8|replace)|QLineEdit::set(MaxLength|"
              r"Validator|Alignment)|QValidator::|QAbstractButton::setText|QPushButton::setAutoDefault|QLabel::set|"
              r"QAction::set)")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, twin = Profile(sys.argv[1]), Profile(sys.argv[2])
    binaries = {f.library for p in (program, twin) for f in p.self_cost if f.name == "main"}
    binary = in_binary(binaries)
    runtime = lambda f: f.library.startswith(("libc.so", "libstdc++", "libm.so", "libgcc_s"))  # noqa: E731
    parse = named(PARSE)
    widgets = lambda f: in_library("libQt6")(f) and named(PER_WIDGET)(f)  # noqa: E731
    gesture = lambda f: f.library.startswith("libQt6Widgets") and f.name.startswith("0x")  # noqa: E731
    from_notify = named(r"^QApplication::notify\(")
    filters_own = lambda f: binary(f) and bool(re.search(r"eventFilter|::notify\(", f.name))  # noqa: E731
    start = named(r"^(\(below main\)|_start)$")
    library_code = lambda f: binary(f) and not parse(f) and not filters_own(f) and not start(f)  # noqa: E731

    def parts(p):
        return [
            ("before main: the libraries loaded and relocated", p.entered(named(r"^_dl_start$"))[1]),
            ("the form resource: read from the resources, parsed, freed", p.entered(parse)[1]),
            ("the scroll area (QScrollArea, QAbstractScrollArea), entered from outside",
             p.entered(named(SCROLL_AREA))[1]),
            ("the gesture filter on every event (QGestureManager::filterEvent)",
             p.entered(gesture, from_notify)[1]),
            ("event filters and the event net (key preview, mouse events, notify)",
             p.entered(named(EVENT_FILTERS))[1] + p.own(lambda f: binary(f) and f.name.endswith(
                 "PlatformApplication::notify(QObject*, QEvent*)"))),
            ("the form library's own code building the window (property reads, binding, lookups)",
             p.own(library_code)),
            ("... and its C and C++ runtime calls (string compares, new/delete, dynamic_cast)",
             p.entered(runtime, lambda f: library_code(f))[1]),
            ("Qt calls making the widgets and setting each up (geometry, font, palette, texts, properties, filters)",
             p.entered(widgets, binary)[1]),
        ]

    a, b = parts(program), parts(twin)
    m = lambda v: f"{v / 1e6:.2f} M"  # noqa: E731
    print(f"| part | program | twin | difference |\n|---|---|---|---|")
    explained = 0
    for (name, x), (_, y) in zip(a, b):
        explained += x - y
        print(f"| {name} | {m(x)} | {m(y)} | {(x - y) / 1e6:+.2f} M |")
    rest = program.total - twin.total - explained
    print(f"| the rest (Qt's work done at another call, more events; less where the parts overlap) | | | "
          f"{rest / 1e6:+.2f} M |")
    print(f"| total to the first idle | {m(program.total)} | {m(twin.total)} | {(program.total - twin.total) / 1e6:+.2f} M "
          f"({100 * (program.total / twin.total - 1):+.1f} %) |")

    print("\nThe Qt calls by function (calls from the program's code / the twin's; inclusive Ir):\n")
    print("| function | calls | Ir | difference |\n|---|---|---|---|")
    rows = collections.defaultdict(lambda: [0, 0, 0, 0])
    for which, p in ((0, program), (1, twin)):
        for (caller, callee), (n, c) in p.edges.items():
            if binary(caller) and widgets(callee):
                key = re.sub(r"\(.*", "", callee.name)
                rows[key][which] += n
                rows[key][2 + which] += c
    for key, (n1, n2, c1, c2) in sorted(rows.items(), key=lambda kv: -(kv[1][2] - kv[1][3])):
        if abs(c1 - c2) >= 5000:
            print(f"| {key} | {n1} / {n2} | {c1:,} / {c2:,} | {c1 - c2:+,} |")
    notify_calls = [p.entered(named(r"^QApplication::notify\("))[0] for p in (program, twin)]
    gesture_calls = [p.entered(gesture, from_notify)[0] for p in (program, twin)]
    print(f"\nEvents through QApplication::notify: {notify_calls[0]} / {notify_calls[1]}; "
          f"through the gesture filter: {gesture_calls[0]} / {gesture_calls[1]}")


if __name__ == "__main__":
    main()
