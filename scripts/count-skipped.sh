#!/usr/bin/env bash
# Prints how many tests a ctest run skipped, read from its JUnit report, and fails when any did:
# a green run means every test ran.
set -euo pipefail
report="$1"
if [ ! -s "$report" ]; then
  echo "no test report at $report" >&2
  exit 1
fi
skipped=$(grep -o 'skipped="[0-9]*"' "$report" | head -n 1 | grep -o '[0-9]*')
echo "skipped tests: ${skipped:-unknown}"
if [ "${skipped:-1}" != "0" ]; then
  grep -o '<testcase name="[^"]*"[^>]*status="notrun"' "$report" | sed 's/^/  /' >&2 || true
  exit 1
fi
