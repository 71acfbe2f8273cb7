#!/bin/sh
# Saves a screenshot of the main window over a small fixture history, drawn under Xvfb.
# Usage: tests/gui/mainwindow/captura-da-janela.sh [build folder] [image file]
set -eu
build="${1:-build/test}"
saida="$(realpath -m "${2:-janela.png}")"
QUENVAR_CAPTURA="$saida" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    xvfb-run -a -s "-screen 0 1440x900x24" \
    "$build/tests/quenvar_gui_tests" --gtest_filter='CapturaDaJanelaTest.*'
echo "$saida"
