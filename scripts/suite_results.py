#!/usr/bin/env python3
"""Counts what one preset's CTest run really ran, for scripts/test.

Reads the test list (ctest --show-only=json-v1), CTest's own verdicts (ctest --output-junit)
and the XML each GoogleTest suite wrote, and prints lines for scripts/test to read:
  counts <passed> <failed> <skipped>
  problem <text>
  note <text>
Disabled and skipped tests count as skipped. A suite that CTest reports failed counts as failed
even when its XML shows no failure (a leak or a crash reported at exit). A suite named in
--required that is not there, did not run, or ran no test fails by name; one that a fault ended
before it wrote its XML, by the fault its main named (tests/test_main_win.cpp).
"""
import argparse
import json
import os
import xml.etree.ElementTree as ET


def gtest_xml(test):
    """The XML file a GoogleTest suite writes, or None for any other kind of test."""
    command = test.get("command") or []
    workdir = next((p["value"] for p in test.get("properties", [])
                    if p["name"] == "WORKING_DIRECTORY"), "")
    for arg in command:
        if arg.startswith("--gtest_output=xml:"):
            return os.path.join(workdir, arg[len("--gtest_output=xml:"):])
    return None


def ctest_verdicts(junit):
    """CTest's status of each test it was asked to run (run, fail, notrun or disabled), and the
    test's output."""
    verdicts, outputs = {}, {}
    if os.path.exists(junit):
        for case in ET.parse(junit).getroot().iter("testcase"):
            verdicts[case.get("name")] = case.get("status", "")
            outputs[case.get("name")] = case.findtext("system-out") or ""
    return verdicts, outputs


def crash(output):
    """The line in which a Windows suite's main names the fault that ended it, if it did."""
    return next((line for line in output.splitlines() if line.startswith("crashed in ")),
                None)


def gtest_counts(path):
    """(passed, failed, skipped) over the suite's test cases."""
    passed = failed = skipped = 0
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        elif case.get("status") == "notrun" or case.get("result") in ("skipped", "suppressed"):
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--preset", default="ctest")
    parser.add_argument("--tests", required=True, help="ctest --show-only=json-v1 output")
    parser.add_argument("--junit", required=True, help="ctest --output-junit output")
    parser.add_argument("--since", required=True, help="a file made just before ctest ran")
    parser.add_argument("--required", nargs="*", default=[])
    args = parser.parse_args()

    with open(args.tests) as f:
        tests = json.load(f).get("tests", [])
    verdicts, outputs = ctest_verdicts(args.junit)
    since = os.path.getmtime(args.since)
    passed = failed = skipped = 0
    problems, notes = [], []

    names = [t["name"] for t in tests]
    for name in args.required:
        if name not in names:
            failed += 1
            problems.append(f"{name} is missing: this preset does not have it")

    listed = set(args.required)
    for test in tests:
        name = test["name"]
        if listed and name not in listed:
            notes.append(f"{name} ran, but the table in scripts/test does not list it")
        verdict = verdicts.get(name)
        if verdict == "disabled":
            skipped += 1
            continue
        if verdict not in ("run", "fail"):
            failed += 1
            problems.append(f"{name} did not run")
            continue
        xml = gtest_xml(test)
        if xml is None:
            if verdict == "run":
                passed += 1
            else:
                failed += 1
                problems.append(f"{name} failed")
            continue
        if not os.path.exists(xml) or os.path.getmtime(xml) < since:
            failed += 1
            fault = crash(outputs.get(name, ""))
            problems.append(f"{name} {fault}" if fault else f"{name} left no results")
            continue
        p, f, s = gtest_counts(xml)
        passed, failed, skipped = passed + p, failed + f, skipped + s
        if p + f == 0:
            failed += 1
            problems.append(f"{name} ran no test")
        elif verdict == "fail" and f == 0:
            failed += 1
            problems.append(f"{name} failed in ctest though its results show no failure "
                            "(see its output above: a leak or crash at exit, or a skip)")
        elif f:
            problems.append(f"{name}: {f} failed")

    for text in problems:
        print("problem", f"{args.preset}: {text}")
    for text in notes:
        print("note", f"{args.preset}: {text}")
    print("counts", passed, failed, skipped)


if __name__ == "__main__":
    main()
