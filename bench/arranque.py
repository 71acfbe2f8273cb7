#!/usr/bin/env python3
"""Times the real application from its start to the local API listening, in a scratch home
with an empty history and with a generated one, several runs each. Aim: 300 ms, whatever
the history's size.

    bench/arranque.py build/bench/src/app/quenvar [--linhas 100000] [--vezes 5]
"""
import argparse
import json
import os
import pathlib
import socket
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = pathlib.Path(__file__).resolve().parent


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def uma_vez(binario, casa):
    porta = porta_livre()
    dados = casa / ".quenvar"
    dados.mkdir(parents=True, exist_ok=True)
    (dados / "config.json").write_text(json.dumps({"debugPort": porta}))
    ambiente = dict(os.environ, HOME=str(casa), XDG_RUNTIME_DIR=str(casa / "run"),
                    XDG_CONFIG_HOME=str(casa / ".config"), XDG_DATA_HOME=str(casa / ".local/share"),
                    QT_QPA_PLATFORM="offscreen")
    (casa / "run").mkdir(mode=0o700, exist_ok=True)
    inicio = time.monotonic()
    processo = subprocess.Popen([binario], env=ambiente, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - inicio < 60:
            try:
                with socket.create_connection(("127.0.0.1", porta), timeout=0.05):
                    return (time.monotonic() - inicio) * 1000
            except OSError:
                time.sleep(0.002)
        return float("nan")
    finally:
        processo.kill()
        processo.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binario")
    ap.add_argument("--linhas", type=int, default=100000)
    ap.add_argument("--vezes", type=int, default=5)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as vazia, tempfile.TemporaryDirectory() as cheia:
        historico = pathlib.Path(cheia) / ".quenvar" / "history.jsonl"
        historico.parent.mkdir(parents=True)
        with open(historico, "w") as f:
            subprocess.run([sys.executable, str(AQUI / "gerar_historico.py"),
                            "--linhas", str(a.linhas)], stdout=f, check=True)
        for nome, casa in (("empty home", vazia), ("%d lines" % a.linhas, cheia)):
            tempos = [uma_vez(a.binario, pathlib.Path(casa)) for _ in range(a.vezes)]
            print("start-up to the API listening, %s: median %.0f ms, max %.0f ms "
                  "(aim <= 300 ms) over %d runs" % (nome, statistics.median(tempos), max(tempos),
                                                     a.vezes))


if __name__ == "__main__":
    main()
