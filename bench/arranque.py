#!/usr/bin/env python3
"""Times the real application from its start to the local API listening, in a scratch home
with an empty history and with a generated one, several runs each: wall time and the CPU time
of all the process's threads (which a busy machine disturbs less), and the shared libraries
mapped when the API answers, with the load beside them. Aim: 150 ms, whatever the history's size. Given two executables, runs them in turn, so the
two are measured under the same load.

    bench/arranque.py build/rel/src/app/quenvar [other/quenvar] [--linhas 100000] [--vezes 20]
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


def cpu_ms(pid):
    """CPU time so far of the main thread and of every thread of the process, from the
    scheduler's nanoseconds."""
    total = principal = 0
    for tarefa in pathlib.Path("/proc/%d/task" % pid).iterdir():
        try:
            ns = int((tarefa / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            continue
        total += ns
        if tarefa.name == str(pid):
            principal = ns
    return principal / 1e6, total / 1e6


def bibliotecas(pid):
    """How many shared objects the process has mapped."""
    try:
        with open("/proc/%d/maps" % pid) as mapas:
            return len({linha.split()[-1] for linha in mapas if ".so" in linha})
    except OSError:
        return float("nan")


def p99(valores):
    ordenados = sorted(valores)
    return ordenados[min(len(ordenados) - 1, int(0.99 * len(ordenados)))]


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
                    parede = (time.monotonic() - inicio) * 1000
                    return (parede,) + cpu_ms(processo.pid) + (bibliotecas(processo.pid),)
            except OSError:
                time.sleep(0.002)
        return float("nan"), float("nan"), float("nan"), float("nan")
    finally:
        processo.kill()
        processo.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binarios", nargs="+")
    ap.add_argument("--linhas", type=int, default=100000)
    # Twenty runs or more, so the p99 is not simply the one slowest start.
    ap.add_argument("--vezes", type=int, default=20)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as vazia, tempfile.TemporaryDirectory() as cheia:
        historico = pathlib.Path(cheia) / ".quenvar" / "history.jsonl"
        historico.parent.mkdir(parents=True)
        with open(historico, "w") as f:
            subprocess.run([sys.executable, str(AQUI / "gerar_historico.py"),
                            "--linhas", str(a.linhas)], stdout=f, check=True)
        for nome, casa in (("empty home", vazia), ("%d lines" % a.linhas, cheia)):
            medidas = {b: [] for b in a.binarios}
            cargas = []
            for _ in range(a.vezes):
                for b in a.binarios:
                    cargas.append(os.getloadavg()[0])
                    medidas[b].append(uma_vez(b, pathlib.Path(casa)))
            for b in a.binarios:
                paredes = [m[0] for m in medidas[b]]
                principais = [m[1] for m in medidas[b]]
                cpus = [m[2] for m in medidas[b]]
                libs = [m[3] for m in medidas[b]]
                print("start-up to the API listening, %s, %s: wall median %.0f ms, p99 %.0f ms; "
                      "main-thread CPU median %.0f ms, p99 %.0f ms; all threads' CPU median %.0f ms "
                      "(aim <= 150 ms); %.0f shared libraries; over %d runs, load %.1f-%.1f"
                      % (nome, b, statistics.median(paredes), p99(paredes),
                         statistics.median(principais), p99(principais), statistics.median(cpus),
                         statistics.median(libs), a.vezes, min(cargas), max(cargas)))


if __name__ == "__main__":
    main()
