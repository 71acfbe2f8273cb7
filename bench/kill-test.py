#!/usr/bin/env python3
"""Kills the application with SIGKILL at random moments while several clients write through
the local API, restarts it each time, and then checks that every write the API answered as
done is in its file.

Run by hand (never part of the tests), after a build:

    bench/kill-test.py --app build/test/src/app/quenvar --kills 50

The clients write acknowledgements (/api/ack), journal records (/api/dia/registro), manual
records (/api/registro) and task changes (/api/tarefas: create, change, complete, delete).
Everything happens in a scratch home folder; the real one is never touched.
"""

import argparse
import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request


def livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Casa:
    """A scratch home with one registered project and the settings the run needs."""

    def __init__(self, porta):
        self.raiz = tempfile.mkdtemp(prefix="quenvar-kill-")
        self.dados = os.path.join(self.raiz, ".quenvar")
        os.makedirs(self.dados)
        os.makedirs(os.path.join(self.raiz, "casa"))
        os.makedirs(os.path.join(self.raiz, ".config", "quenvar"))
        with open(os.path.join(self.dados, "config.json"), "w") as f:
            json.dump(
                {
                    "debugPort": porta,
                    "autoRoute": False,
                    "notifyOnDelivery": False,
                    "hotkey": "",
                    "textHotkey": "",
                    "capturaHotkey": "",
                    "anotacaoHotkey": "",
                    "lancadorHotkey": "",
                    "claudePath": "/bin/false",
                },
                f,
            )
        with open(os.path.join(self.raiz, ".config", "quenvar", "projects.json"), "w") as f:
            json.dump([{"name": "Casa", "directory": os.path.join(self.raiz, "casa")}], f)

    def ambiente(self):
        env = dict(os.environ)
        env["HOME"] = self.raiz
        for nome, pasta in (
            ("XDG_CONFIG_HOME", ".config"),
            ("XDG_DATA_HOME", ".local/share"),
            ("XDG_CACHE_HOME", ".cache"),
            ("XDG_STATE_HOME", ".local/state"),
            ("XDG_RUNTIME_DIR", "run"),
        ):
            caminho = os.path.join(self.raiz, pasta)
            os.makedirs(caminho, mode=0o700, exist_ok=True)
            env[nome] = caminho
        env["QT_QPA_PLATFORM"] = "offscreen"
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # A killed process is the point: ASan has nothing to say about it.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        return env


class Confirmadas:
    """The writes the API answered as done, by kind; and the ones it refused or left open."""

    def __init__(self):
        self.trava = threading.Lock()
        self.acks = set()
        self.dias = set()
        self.registros = set()
        self.tarefas = {}  # id -> expected state: {"titulo":..., "concluida": bool} or None
        self.respostas = {}  # status -> count
        self.nao_feitas = set()  # markers answered 504: never to be found in a file

    def contar(self, status):
        with self.trava:
            self.respostas[status] = self.respostas.get(status, 0) + 1


def pedir(porta, metodo, caminho, corpo=None, prazo=15):
    dados = None if corpo is None else json.dumps(corpo).encode()
    req = urllib.request.Request(
        "http://127.0.0.1:%d%s" % (porta, caminho), data=dados, method=metodo
    )
    if dados is not None:
        req.add_header("Content-Type", "application/json")
    try:
        with urllib.request.urlopen(req, timeout=prazo) as r:
            return r.status, json.loads(r.read() or b"{}")
    except urllib.error.HTTPError as e:
        try:
            return e.code, json.loads(e.read() or b"{}")
        except ValueError:
            return e.code, {}
    except (OSError, ValueError):
        return None, None


def cliente(n, porta, parar, conf, contador):
    aleatorio = random.Random(n)
    minhas = []  # ids of tasks this client created and saw confirmed
    while not parar.is_set():
        with contador["trava"]:
            contador["n"] += 1
            marca = "k%d-%d" % (n, contador["n"])
        tipo = aleatorio.choice(["ack", "dia", "registro", "tarefa"])
        if tipo in ("ack", "dia", "registro"):
            caminho, corpo, feitas = {
                "ack": ("/api/ack", {"demanda": marca, "project": "Casa"}, conf.acks),
                "dia": ("/api/dia/registro", {"texto": marca}, conf.dias),
                "registro": ("/api/registro", {"projeto": "Casa", "texto": marca}, conf.registros),
            }[tipo]
            status, resposta = pedir(porta, "POST", caminho, corpo)
            with conf.trava:
                if status == 200 and resposta.get("ok") is True:
                    feitas.add(marca)
                elif status == 504:
                    conf.nao_feitas.add(marca)
        else:
            acao = "criar" if not minhas or aleatorio.random() < 0.5 else aleatorio.choice(
                ["alterar", "concluir", "apagar"]
            )
            if acao == "criar":
                status, corpo = pedir(
                    porta,
                    "POST",
                    "/api/tarefas",
                    {"acao": "criar", "projeto": "Casa", "titulo": marca},
                )
                if status == 200 and corpo.get("ok") is True:
                    minhas.append(corpo["id"])
                    with conf.trava:
                        conf.tarefas[corpo["id"]] = {"titulo": marca, "concluida": False}
                elif status == 504:
                    with conf.trava:
                        conf.nao_feitas.add(marca)
            else:
                alvo = aleatorio.choice(minhas)
                pedido = {"acao": acao, "projeto": "Casa", "id": alvo}
                if acao == "alterar":
                    pedido["titulo"] = marca
                # Until the answer comes, either state may be on disk.
                with conf.trava:
                    antes = conf.tarefas.get(alvo)
                    conf.tarefas[alvo] = ("incerta", antes, acao, marca)
                status, corpo = pedir(porta, "POST", "/api/tarefas", pedido)
                with conf.trava:
                    if status == 200 and corpo.get("ok") is True:
                        if acao == "apagar":
                            conf.tarefas[alvo] = None
                            minhas.remove(alvo)
                        elif acao == "alterar":
                            conf.tarefas[alvo] = dict(antes, titulo=marca)
                        else:
                            conf.tarefas[alvo] = dict(antes, concluida=True)
                    elif status is not None and (status == 504 or status < 500):
                        # A refusal, or a 504: nothing was done.
                        conf.tarefas[alvo] = antes
                    else:
                        # Refused or cut off by the kill: either state may be on disk, and
                        # the next change of this task takes its word from the file.
                        if alvo in minhas:
                            minhas.remove(alvo)
        if status is None and parar.is_set():
            break  # cut off by the kill
        conf.contar(status)


def esperar_servidor(porta, processo, prazo=60):
    fim = time.time() + prazo
    while time.time() < fim:
        if processo.poll() is not None:
            return False
        status, _ = pedir(porta, "GET", "/api/threads/status?ids=x", prazo=2)
        if status == 200:
            return True
        time.sleep(0.05)
    return False


def linhas_do_historico(caminho):
    linhas, estragadas = [], 0
    if not os.path.exists(caminho):
        return linhas, estragadas
    with open(caminho, "rb") as f:
        conteudo = f.read()
    partes = conteudo.split(b"\n")
    for i, linha in enumerate(partes):
        if not linha.strip():
            continue
        try:
            linhas.append(json.loads(linha))
        except ValueError:
            # Only an unfinished last line may be cut by a kill.
            if i != len(partes) - 1:
                estragadas += 1
    return linhas, estragadas


def conferir(casa, conf):
    historico, estragadas = linhas_do_historico(os.path.join(casa.dados, "history.jsonl"))
    acks = {l.get("demanda") for l in historico if l.get("kind") == "ack"}
    textos = {l.get("transcript") for l in historico if l.get("source") == "manual"}
    faltam = {
        "ack": sorted(conf.acks - acks),
        "dia": sorted(conf.dias - textos),
        "registro": sorted(conf.registros - textos),
        "tarefa": [],
        "504 feito mesmo assim": [],
    }
    caminho = os.path.join(casa.dados, "tarefas.json")
    tarefas_ilegivel = False
    no_arquivo = {}
    if os.path.exists(caminho):
        try:
            with open(caminho, "rb") as f:
                mapa = json.loads(f.read() or b"{}")
            for lista in mapa.values():
                for t in lista:
                    no_arquivo[t.get("id")] = t
        except ValueError:
            tarefas_ilegivel = True
    for id_, esperado in conf.tarefas.items():
        if isinstance(esperado, tuple):
            continue  # the answer never came
        t = no_arquivo.get(id_)
        if esperado is None:
            if t is not None:
                faltam["tarefa"].append(id_ + " (apagada, ainda lá)")
            continue
        if t is None:
            faltam["tarefa"].append(id_ + " (sumiu)")
            continue
        if t.get("titulo") != esperado["titulo"]:
            faltam["tarefa"].append("%s (título %r, esperado %r)" % (id_, t.get("titulo"), esperado["titulo"]))
        if esperado["concluida"] and not t.get("concluidaEm"):
            faltam["tarefa"].append(id_ + " (não concluída)")
    titulos = {t.get("titulo") for t in no_arquivo.values()}
    faltam["504 feito mesmo assim"] = sorted(conf.nao_feitas & (acks | textos | titulos))
    return faltam, estragadas, tarefas_ilegivel


def main():
    aqui = os.path.dirname(os.path.abspath(__file__))
    args = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    args.add_argument("--app", default=os.path.join(aqui, "..", "build", "test", "src", "app", "quenvar"))
    args.add_argument("--kills", type=int, default=50)
    args.add_argument("--clients", type=int, default=4)
    args.add_argument("--min", type=float, default=0.3, help="shortest life before a kill, s")
    args.add_argument("--max", type=float, default=2.0, help="longest life before a kill, s")
    args.add_argument("--seed", type=int, default=None)
    args.add_argument("--keep", action="store_true", help="keep the scratch home")
    args.add_argument("--verbose", action="store_true", help="one line per life")
    opcoes = args.parse_args()
    random.seed(opcoes.seed)

    porta = livre()
    casa = Casa(porta)
    conf = Confirmadas()
    contador = {"n": 0, "trava": threading.Lock()}
    partidas_falhas = 0
    inicio = time.time()
    print("casa: %s, porta %d" % (casa.raiz, porta), flush=True)
    for rodada in range(opcoes.kills):
        processo = subprocess.Popen(
            [opcoes.app],
            env=casa.ambiente(),
            cwd=casa.raiz,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        partida = time.time()
        ok = esperar_servidor(porta, processo)
        subiu = time.time()
        if not ok:
            partidas_falhas += 1
            processo.kill()
            processo.wait()
            print("rodada %d: o servidor não subiu" % rodada, flush=True)
            continue
        parar = threading.Event()
        clientes = [
            threading.Thread(target=cliente, args=(rodada * 100 + c, porta, parar, conf, contador))
            for c in range(opcoes.clients)
        ]
        for c in clientes:
            c.start()
        vida = random.uniform(opcoes.min, opcoes.max)
        time.sleep(vida)
        processo.send_signal(signal.SIGKILL)
        # Requests in flight now are cut off; none starts after the kill.
        parar.set()
        processo.wait()
        for c in clientes:
            c.join()
        if opcoes.verbose:
            print("rodada %d: subiu em %.1f s, viveu %.1f s, %d pedidos até agora" % (
                rodada, subiu - partida, vida, contador["n"]), flush=True)
        if (rodada + 1) % 10 == 0:
            print("%d mortes, %d pedidos" % (rodada + 1, contador["n"]), flush=True)

    faltam, estragadas, ilegivel = conferir(casa, conf)
    duracao = time.time() - inicio
    print()
    print("mortes: %d (%d partidas falharam), %.0f s" % (opcoes.kills, partidas_falhas, duracao))
    print("pedidos enviados: %d; respostas por status: %s" % (
        contador["n"], ", ".join("%s=%d" % (k, v) for k, v in sorted(conf.respostas.items(), key=str))))
    confirmadas_tarefas = sum(1 for v in conf.tarefas.values() if not isinstance(v, tuple))
    print("confirmadas: %d acks, %d registros do dia, %d registros, %d tarefas" % (
        len(conf.acks), len(conf.dias), len(conf.registros), confirmadas_tarefas))
    total = 0
    for tipo, lista in faltam.items():
        total += len(lista)
        print("faltam (%s): %d %s" % (tipo, len(lista), " ".join(lista[:10])))
    print("linhas estragadas no histórico: %d; tarefas.json ilegível: %s" % (estragadas, ilegivel))
    if not opcoes.keep:
        shutil.rmtree(casa.raiz, ignore_errors=True)
    sys.exit(1 if total or estragadas or ilegivel else 0)


if __name__ == "__main__":
    main()
