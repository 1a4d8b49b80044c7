#!/usr/bin/env bash
# Runs the given QTest program (test_printqueue) inside a CUPS of the test's own whose default
# queue writes PDF files into a temporary folder. Exit 77 skips without CUPS.
set -euo pipefail
program=${1:?usage: print_queue.sh TEST_PROGRAM}
src=${MOQIAN_SOURCE_DIR:?}
work=$(mktemp -d)
source "$src/tests/lib/private_cups.sh"
trap 'stop_private_cups; rm -rf "$work"' EXIT
start_private_cups "$work/pdf"
MOQIAN_PRINT_OUT="$work/pdf" QT_QPA_PLATFORM=offscreen "$program"
