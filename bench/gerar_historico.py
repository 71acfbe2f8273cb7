#!/usr/bin/env python3
"""Writes a generated history.jsonl to standard output: requests spread over threads, most
acknowledged and reported on, some follow-ups, some reports that name only their project.

    gerar_historico.py --linhas 100000 --threads 3000 > history.jsonl
"""
import argparse
import datetime
import json
import random
import sys

PALAVRAS = (
    "corrija o menu da página inicial e rode os testes depois veja se o relatório de vendas "
    "está certo ajuste a cor do botão ação revisão configuração servidor banco dados"
).split()


def slug(nome):
    return "-".join("".join(c if c.isalnum() else " " for c in nome.lower()).split())[:24]


def texto(rng, minimo, maximo):
    alvo = rng.randint(minimo, maximo)
    partes, tamanho = [], 0
    while tamanho < alvo:
        p = rng.choice(PALAVRAS)
        partes.append(p)
        tamanho += len(p) + 1
    return " ".join(partes)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--linhas", type=int, default=100000, help="lines in all")
    ap.add_argument("--threads", type=int, default=3000)
    ap.add_argument("--projetos", type=int, default=150)
    ap.add_argument("--acks", type=float, default=0.9, help="share of requests acknowledged")
    ap.add_argument("--relatos", type=float, default=0.9, help="share of requests reported on")
    ap.add_argument("--semente", type=int, default=20250301)
    a = ap.parse_args()

    rng = random.Random(a.semente)
    t = datetime.datetime(2024, 1, 1, 8, 0, tzinfo=datetime.timezone.utc)
    pedidos = [0] * a.threads
    ultimo = [None] * a.threads
    linhas = 0
    out = sys.stdout

    def data(x):
        return x.strftime("%Y-%m-%dT%H:%M:%SZ")

    def escrever(o):
        nonlocal linhas
        out.write(json.dumps(o, ensure_ascii=False, separators=(",", ":")) + "\n")
        linhas += 1

    while linhas < a.linhas:
        th = rng.randrange(a.threads)
        projeto = "Projeto %d" % (th % a.projetos)
        chave = "%s-%04x" % (slug(projeto), th & 0xFFFF)
        t += datetime.timedelta(seconds=5 + rng.randrange(300))
        pedidos[th] += 1
        n = pedidos[th]
        segue = n > 1 and rng.randrange(4) == 0
        demanda = "%s.%d" % (chave, n)
        at = data(t)
        escrever({
            "at": at, "transcript": texto(rng, 40, 1200), "session": projeto, "title": projeto,
            "delivered": rng.randrange(50) != 0, "source": "detalhe" if segue else "voz",
            "parent": ultimo[th] if segue else None, "thread": chave, "demandaId": demanda,
            "tituloDaThread": None, "audio": None, "command": ["claude", "-p"], "exitCode": 0,
            "output": texto(rng, 0, 2000)})
        ultimo[th] = at
        if linhas < a.linhas and rng.random() < a.acks:
            t += datetime.timedelta(seconds=1 + rng.randrange(20))
            escrever({"at": data(t), "kind": "ack", "demanda": demanda, "threadDoRelato": chave,
                      "transcript": "recebido", "session": projeto, "title": projeto,
                      "delivered": True, "source": "recebimento"})
        if linhas < a.linhas and rng.random() < a.relatos:
            t += datetime.timedelta(seconds=30 + rng.randrange(900))
            nomeia = rng.randrange(8) != 0
            r = {"at": data(t), "kind": "report", "demanda": demanda if nomeia else None,
                 "threadDoRelato": chave if nomeia else None,
                 "transcript": texto(rng, 100, 1500), "session": projeto, "title": projeto,
                 "delivered": rng.randrange(10) != 0, "source": "conclusão"}
            if rng.randrange(3) == 0:
                r["links"] = ["https://exemplo.com/pr/%d" % n]
            escrever(r)


if __name__ == "__main__":
    main()
