#!/bin/sh
# Saves pictures of the reference-material screen over a fixture project (files, a link, a
# contact, a manual thread), drawn under Xvfb: <name>-lista.png and <name>-texto.png.
# Usage: tests/gui/references/captura-dos-anexos.sh [build folder] [image file]
set -eu
build="${1:-build/test}"
saida="$(realpath -m "${2:-anexos.png}")"
QUENVAR_CAPTURA="$saida" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1440x900x24" \
    "$build/tests/quenvar_gui_tests" --gtest_filter='AnexosNaJanela.CapturaDosAnexos*'
echo "${saida%.png}-lista.png ${saida%.png}-texto.png"
