#!/usr/bin/env python3
"""What scripts/suite_results.py says of canned CTest runs, one row per kind of run.

Each row lays out a run as CTest and GoogleTest leave it: the test list (ctest
--show-only=json-v1), CTest's JUnit verdicts (ctest --output-junit), and the XML each
GoogleTest suite wrote, fresh or from before the run. It gives the lines the runner must print
for it: its problems and notes, and the counts. Run: python3 scripts/suite_results_test.py
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape, quoteattr

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "suite_results.py")
STARTED = 1_700_000_000  # when the canned run began; XML written before then is stale
CRASH_NOTE = ("failed in ctest though its results show no failure "
              "(see its output above: a leak or crash at exit, or a skip)")

# GoogleTest's testcase element for each outcome, as it writes them.
CASES = {
    "passed": 'status="run" result="completed" time="0.001" classname="Suite" />',
    "failed": ('status="run" result="completed" time="0.001" classname="Suite">\n'
               '      <failure message="a_test.cpp:12&#x0A;Expected equality" type="">'
               '<![CDATA[a_test.cpp:12\nExpected equality]]></failure>\n    </testcase>'),
    "disabled": 'status="notrun" result="suppressed" time="0" classname="Suite" />',
    "skipped": ('status="run" result="skipped" time="0" classname="Suite">\n'
                '      <skipped message="a_test.cpp:20&#x0A;"><![CDATA[]]></skipped>\n'
                '    </testcase>'),
}


def gtest_xml(outcomes):
    cases = "".join(f'\n    <testcase name="Case{i}" file="a_test.cpp" line="{10 + i}" {CASES[o]}'
                    for i, o in enumerate(outcomes))
    failures = outcomes.count("failed")
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<testsuites tests="{len(outcomes)}" failures="{failures}" disabled="0" errors="0" '
            f'time="0.1" name="AllTests">\n'
            f'  <testsuite name="Suite" tests="{len(outcomes)}" failures="{failures}" '
            f'disabled="0" skipped="0" errors="0" time="0.1">{cases}\n  </testsuite>\n'
            f'</testsuites>\n')


def junit(verdicts, outputs):
    """CTest's JUnit file: one testcase per test it was asked to run, with its output."""
    cases = []
    for name, status in verdicts.items():
        inner = {"fail": '<failure message="Failed"/>',
                 "notrun": '<skipped message="Not Run"/>',
                 "disabled": '<skipped message="Disabled"/>'}.get(status, "")
        cases.append(f'\t<testcase name={quoteattr(name)} classname={quoteattr(name)} '
                     f'time="0.5" status="{status}">{inner}\n'
                     f'\t\t<system-out>{escape(outputs[name])}</system-out>\n\t</testcase>')
    fails = sum(1 for s in verdicts.values() if s == "fail")
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<testsuite name="(empty)"\n'
            f'\ttests="{len(verdicts)}"\n\tfailures="{fails}"\n\tdisabled="0"\n\tskipped="0"\n'
            f'\thostname=""\n\ttime="1"\n\ttimestamp="2024-01-01T00:00:00"\n\t>\n'
            + "\n".join(cases) + "\n</testsuite>\n")


def test_list(folder, tests):
    """ctest --show-only=json-v1: a GoogleTest suite writes XML into its working folder."""
    listed = []
    for name, test in tests.items():
        command = [os.path.join(folder, "bin", name)]
        if test.get("gtest", True):
            command.append(f"--gtest_output=xml:{name}.xml")
        else:
            command = ["/usr/bin/cmake", "-DEXE=corvane.exe", "-P", f"{name}.cmake"]
        listed.append({"backtrace": 1, "command": command, "name": name,
                       "properties": [{"name": "WORKING_DIRECTORY",
                                       "value": os.path.join(folder, "test-results")}]})
    return json.dumps({"backtraceGraph": {"commands": ["add_test"], "files": ["CMakeLists.txt"],
                                          "nodes": [{"file": 0}]},
                       "kind": "ctestInfo", "tests": listed,
                       "version": {"major": 1, "minor": 0}}, indent=2)


# Each test of a run: its CTest verdict (None: CTest never reported it), whether it is a
# GoogleTest suite, the outcomes in the XML it left (None: it left none), whether that XML is
# from an earlier run, and what it printed.
def suite(verdict="run", outcomes=("passed", "passed"), stale=False, gtest=True, output=None):
    return {"verdict": verdict, "outcomes": None if outcomes is None else list(outcomes),
            "stale": stale, "gtest": gtest, "output": output}


CRASH = ("crashed in Suite.Case1: access violation writing 0x00000000 "
         "(exception 0xC0000005 at 0x0040123A)")


ROWS = [
    {"row": "a clean run",
     "tests": {"core_tests": suite(), "exe_imports": suite(outcomes=None, gtest=False)},
     "required": ["core_tests", "exe_imports"],
     "lines": ["counts 3 0 0"]},
    {"row": "a crash after the XML was written",
     "tests": {"core_tests": suite(verdict="fail")},
     "required": ["core_tests"],
     "lines": [f"problem windows: core_tests {CRASH_NOTE}", "counts 2 1 0"]},
    {"row": "a suite that ran no test",
     "tests": {"core_tests": suite(outcomes=())},
     "required": ["core_tests"],
     "lines": ["problem windows: core_tests ran no test", "counts 0 1 0"]},
    {"row": "a suite whose every test is disabled ran no test",
     "tests": {"core_tests": suite(outcomes=("disabled",))},
     "required": ["core_tests"],
     "lines": ["problem windows: core_tests ran no test", "counts 0 1 1"]},
    {"row": "a stale XML from an earlier run",
     "tests": {"core_tests": suite(stale=True)},
     "required": ["core_tests"],
     "lines": ["problem windows: core_tests left no results", "counts 0 1 0"]},
    {"row": "a suite that a fault ended before it wrote its XML, fresh or stale",
     "tests": {"core_tests": suite(verdict="fail", outcomes=None,
                                   output=f"[ RUN      ] Suite.Case1\n\n{CRASH}\n"),
               "gui_tests": suite(verdict="fail", stale=True, output=f"{CRASH}\n")},
     "required": ["core_tests", "gui_tests"],
     "lines": [f"problem windows: core_tests {CRASH}", f"problem windows: gui_tests {CRASH}",
               "counts 0 2 0"]},
    {"row": "a suite that left no XML",
     "tests": {"core_tests": suite(outcomes=None)},
     "required": ["core_tests"],
     "lines": ["problem windows: core_tests left no results", "counts 0 1 0"]},
    {"row": "a disabled test in a suite",
     "tests": {"core_tests": suite(outcomes=("passed", "disabled", "skipped"))},
     "required": ["core_tests"],
     "lines": ["counts 1 0 2"]},
    {"row": "a test CTest has disabled",
     "tests": {"core_tests": suite(), "fuzz_smoke": suite(verdict="disabled", outcomes=None)},
     "required": ["core_tests", "fuzz_smoke"],
     "lines": ["counts 2 0 1"]},
    {"row": "a suite that is missing",
     "tests": {"core_tests": suite()},
     "required": ["core_tests", "gui_tests"],
     "lines": ["problem windows: gui_tests is missing: this preset does not have it",
               "counts 2 1 0"]},
    {"row": "a suite CTest did not run",
     "tests": {"core_tests": suite(verdict="notrun", outcomes=None),
               "gui_tests": suite(verdict=None, outcomes=None)},
     "required": ["core_tests", "gui_tests"],
     "lines": ["problem windows: core_tests did not run", "problem windows: gui_tests did not run",
               "counts 0 2 0"]},
    {"row": "a suite with a failed test",
     "tests": {"core_tests": suite(verdict="fail", outcomes=("passed", "failed", "failed"))},
     "required": ["core_tests"],
     "lines": ["problem windows: core_tests: 2 failed", "counts 1 2 0"]},
    {"row": "a failed test that is no GoogleTest suite",
     "tests": {"exe_imports": suite(verdict="fail", outcomes=None, gtest=False)},
     "required": ["exe_imports"],
     "lines": ["problem windows: exe_imports failed", "counts 0 1 0"]},
    {"row": "a suite the table does not list",
     "tests": {"core_tests": suite(), "new_tests": suite(outcomes=("passed",))},
     "required": ["core_tests"],
     "lines": ["note windows: new_tests ran, but the table in scripts/test does not list it",
               "counts 3 0 0"]},
]


def lay_out(folder, row):
    """Writes the row's run into `folder` and returns the runner's arguments for it."""
    results = os.path.join(folder, "test-results")
    os.makedirs(results)
    since = os.path.join(folder, "ctest-started")
    open(since, "w").close()
    os.utime(since, (STARTED, STARTED))
    verdicts, outputs = {}, {}
    for name, test in row["tests"].items():
        if test["verdict"] is not None:
            verdicts[name] = test["verdict"]
            outputs[name] = test["output"] or f"output of {name}"
        if test["outcomes"] is not None:
            xml = os.path.join(results, f"{name}.xml")
            with open(xml, "w") as f:
                f.write(gtest_xml(test["outcomes"]))
            written = STARTED - 3600 if test["stale"] else STARTED + 5
            os.utime(xml, (written, written))
    paths = {"tests": os.path.join(folder, "ctest-tests.json"),
             "junit": os.path.join(folder, "ctest-results.xml")}
    with open(paths["tests"], "w") as f:
        f.write(test_list(folder, row["tests"]))
    with open(paths["junit"], "w") as f:
        f.write(junit(verdicts, outputs))
    return ["--preset", "windows", "--tests", paths["tests"], "--junit", paths["junit"],
            "--since", since, "--required", *row["required"]]


class SuiteResults(unittest.TestCase):
    def test_each_kind_of_run(self):
        for row in ROWS:
            with self.subTest(row["row"]), tempfile.TemporaryDirectory() as folder:
                run = subprocess.run([sys.executable, SCRIPT, *lay_out(folder, row)],
                                     capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.splitlines(), row["lines"])


if __name__ == "__main__":
    unittest.main()
