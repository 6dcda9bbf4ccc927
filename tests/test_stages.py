"""The checks of a test script and the stages it runs them in.

Each check that fails is kept, with what it found; run_stages runs each
stage in turn, says after each whether it passed and shows the first of its
failures, then gives the exit status of the whole: 1 when any stage failed.
A stage that raises fails with what it raised, and the stages after it
still run.
"""
import traceback

FAILURES = []
SHOWN_PER_STAGE = 20


def check(condition, what):
    if not condition:
        FAILURES.append(what)
    return condition


def run_stages(stages, *arguments, summary=None):
    """stages: (name, callable) pairs, each called with the arguments;
    summary, if given, is called before the count is printed."""
    passed = failed = 0
    for name, stage in stages:
        before = len(FAILURES)
        try:
            stage(*arguments)
        except Exception as failure:  # a fault of a program must not hide the other stages
            traceback.print_exc()
            check(False, f"{name}: {failure!r}")
        new = FAILURES[before:]
        print(f"{name}: {'ok' if not new else 'FAILED'}")
        for failure in new[:SHOWN_PER_STAGE]:
            print("   ", failure)
        passed += not new
        failed += bool(new)
    if summary is not None:
        summary()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
