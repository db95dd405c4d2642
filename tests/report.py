# SPDX-License-Identifier: MIT
"""The end-to-end and desktop tests' verdicts: a PASS or FAIL line per check,
and the closing count."""


class Report:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"PASS: {name}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL: {name}" + (f" ({detail})" if detail else ""), flush=True)
        return ok

    def finish(self):
        """The count; the exit status: 1 if a check failed or none ran."""
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 1 if self.failed or not self.passed else 0
