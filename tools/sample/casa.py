#!/usr/bin/env python3
# Seeds a small home in HOME_DIR for looking at quenvar: projects, threads in each state, tasks
# with tags, dates and a recurrence, contacts, references, a plan and cached events.
#   casa.py HOME_DIR [INTERFACE_LANGUAGE]
import json, os, sys
from datetime import datetime, timedelta, timezone

home = sys.argv[1]
idioma = sys.argv[2] if len(sys.argv) > 2 else ""
dados = os.path.join(home, ".quenvar")
config = os.path.join(home, ".config", "quenvar")
os.makedirs(dados)
os.makedirs(config)
agora = datetime.now(timezone.utc).replace(microsecond=0)

def at(minutos):
    return (agora - timedelta(minutes=minutos)).strftime("%Y-%m-%dT%H:%M:%SZ")

def escrever(caminho, valor):
    with open(caminho, "w", encoding="utf-8") as f:
        json.dump(valor, f, ensure_ascii=False, indent=2)

projetos = [("Loja Nova", "shopping-cart", "loja-nova"), ("Site", "globe", "site"),
            ("Casa", "home", "casa")]
registro = []
for nome, icone, pasta in projetos:
    caminho = os.path.join(home, "projects", pasta)
    os.makedirs(caminho)
    registro.append({"name": nome, "icon": icone, "directory": caminho,
                     "flags": "--dangerously-skip-permissions", "branch": "",
                     "category": "personal", "open": False, "id": "prj-" + pasta})
escrever(os.path.join(config, "projects.json"), registro)
# The local API on a free port, named in the log; no agent is asked to route anything. The
# capture hot key on a combination the window manager leaves free (it takes Alt+Space).
escrever(os.path.join(dados, "config.json"), {"debugPort": 0, "capturaHotkey": "ctrl+shift+f8"})
# The quick-access strip open, so its tiles show (and can be clicked).
with open(os.path.join(config, "preferencias.ini"), "w") as f:
    f.write("[General]\nacessoRapidoAberto=true\nagendaAberta=true\n")
    if idioma:
        f.write("idiomaDaInterface=%s\n" % idioma)
# The embedded inbox configured (its item service is the small fake started below, which
# fills in the address), so its capture panel and its window open; item 1 was handed to an
# agent ten minutes ago, on the thread that waits for the user.
import time
inbox = os.path.join(config, "br.com.halvorn.tvxinbox.mac.ini")
enviado = time.time() - 978307200 - 600
with open(inbox, "w") as f:
    f.write("[General]\ntoken=screens\napiUrl=INBOX_URL\n")
    f.write('dictationSent="@ByteArray({\\"1\\":{\\"date\\":%.0f,\\"kind\\":\\"ditado\\",'
            '\\"thread\\":\\"loja-nova-0a01\\"}})"\n' % enviado)
os.chmod(inbox, 0o600)
# Two projects due for review, a week apart from their last look.
for pasta, dias in (("loja-nova", 9), ("site", 8)):
    revisado = (agora - timedelta(days=dias)).strftime("%Y-%m-%dT%H:%M:%SZ")
    escrever(os.path.join(home, "projects", pasta, ".quenvar.json"),
             {"revisao": 7, "revisadoEm": revisado, "criadoEm": at(60 * 24 * 90)})

linhas, revisoes = [], {}

def pedido(minutos, projeto, thread, demanda, texto, titulo=None, fonte="texto", pai=None):
    linhas.append({"at": at(minutos), "transcript": texto, "session": projeto,
                   "title": projeto, "delivered": True, "source": fonte, "parent": pai,
                   "thread": thread, "demandaId": demanda, "tituloDaThread": titulo,
                   "audio": None, "command": [], "exitCode": 0, "output": ""})
    return at(minutos)

def recebido(minutos, projeto, thread, demanda):
    linhas.append({"at": at(minutos), "kind": "ack", "demanda": demanda,
                   "threadDoRelato": thread, "transcript": "recebido", "session": projeto,
                   "title": projeto, "delivered": True, "source": "recebimento"})

def relato(minutos, projeto, thread, demanda, texto, ok=True):
    linhas.append({"at": at(minutos), "kind": "report", "demanda": demanda,
                   "threadDoRelato": thread, "transcript": texto, "session": projeto,
                   "title": projeto, "delivered": ok, "source": "conclusão"})

def manual(minutos, projeto, thread, texto, titulo=None):
    linhas.append({"at": at(minutos), "transcript": texto, "session": projeto,
                   "title": projeto, "delivered": True, "source": "manual", "parent": None,
                   "thread": thread, "demandaId": None, "tituloDaThread": titulo,
                   "audio": None, "command": [], "exitCode": 0,
                   "output": "registro manual — nada foi enviado a agente nenhum"})
    return at(minutos)

# Waiting for the user: a report on its request.
pedido(190, "Loja Nova", "loja-nova-0a01", "LN-1",
       "O carrinho perde os itens quando a pessoa volta da página de pagamento.",
       "Carrinho perde itens")
recebido(188, "Loja Nova", "loja-nova-0a01", "LN-1")
relato(70, "Loja Nova", "loja-nova-0a01", "LN-1",
       "Corrigi: o carrinho agora fica no armazenamento da sessão.\n\n"
       "- [x] guardar os itens ao sair\n- [x] restaurar ao voltar\n- [ ] testar no celular\n\n"
       "Veja `src/carrinho.js`.")
# The agent still working.
pedido(25, "Loja Nova", "loja-nova-0a02", "LN-2",
       "Mostrar o frete antes do pagamento.", "Frete antes do pagamento")
recebido(24, "Loja Nova", "loja-nova-0a02", "LN-2")
# Approved.
aprovado = pedido(60 * 30, "Site", "site-0b01", "SI-1", "Trocar a foto da capa por uma mais clara.",
                  "Foto da capa")
relato(60 * 29, "Site", "site-0b01", "SI-1", "Troquei a foto da capa.")
revisoes[aprovado] = {"estado": "aprovado", "revisadoEm": at(60 * 28)}
# Rework sent, then the agent's second report.
primeiro = pedido(60 * 6, "Site", "site-0b02", "SI-2", "Formulário de contato com validação.",
                  "Formulário de contato")
relato(60 * 5, "Site", "site-0b02", "SI-2", "Formulário pronto.")
revisoes[primeiro] = {"estado": "reprovado", "retrabalho": "Falta validar o e-mail.",
                      "revisadoEm": at(60 * 4)}
pedido(60 * 4, "Site", "site-0b02", "SI-3", "Falta validar o e-mail.", pai=primeiro)
relato(60 * 3, "Site", "site-0b02", "SI-3", "Agora o e-mail é validado.")
# A closed thread.
pedido(60 * 50, "Site", "site-0b03", "SI-4", "Atualizar o rodapé.", "Rodapé")
relato(60 * 49, "Site", "site-0b03", "SI-4", "Rodapé atualizado.")
revisoes["site-0b03"] = {"estado": "encerrada", "revisadoEm": at(60 * 48)}
# Manual records, and today's journal day.
manual(60 * 8, "Casa", "casa-0c01", "Liguei para o técnico do aquecedor.", "Conserto do aquecedor")
manual(60 * 2, "Casa", "casa-0c01", "O técnico vem na quinta às 9h.")
# A research mission kept in the thread, as the missions panel writes it: the timeline shows
# its read-only board.
missao_guardada = {"missao": "Orçamento do aquecedor", "id": "g-aq", "status": "ativo",
    "itens": [{"id": "c1", "com": "Aquecetudo", "status": "concluido",
               "resumo": "Troca da resistência por **R$ 380**, em 2 dias.",
               "apurado": {"preço": "380", "prazo": "2 dias"}, "atualizadoEm": at(60 * 3),
               "abrir": "https://orvessa.example/c/c1"},
              {"id": "c2", "com": "Casa dos Boilers", "status": "ativo",
               "resumo": "Pediu uma foto da placa do aparelho.", "atualizadoEm": at(60 * 26)}]}
bloco = ("<!--missao-tobrin\n"
         + json.dumps(missao_guardada, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
         + "\n-->\n**Missão do Tobrin: Orçamento do aquecedor**\n"
         + "- Aquecetudo — Troca da resistência por **R$ 380**, em 2 dias.\n"
         + "- Casa dos Boilers — Pediu uma foto da placa do aparelho.")
manual(60, "Casa", "casa-0c01", bloco)
hoje = datetime.now().strftime("%Y-%m-%d")
manual(30, "Diário", "dia-" + hoje, "Reunião com a equipe da loja às 15h.")

with open(os.path.join(dados, "history.jsonl"), "w", encoding="utf-8") as f:
    for linha in linhas:
        f.write(json.dumps(linha, ensure_ascii=False, separators=(",", ":")) + "\n")
escrever(os.path.join(dados, "reviews.json"), revisoes)

def data(dias, hora=0, minuto=0):
    d = datetime.now().replace(hour=hora, minute=minuto, second=0, microsecond=0) + timedelta(days=dias)
    return d.astimezone(timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")

criada = at(60 * 48)
tarefas = {
    "Loja Nova": [
        {"id": "tar-1a2b", "titulo": "Revisar os preços da vitrine", "ordem": 1, "criadaEm": criada,
         "tags": ["loja"], "vence": data(0)},
        {"id": "tar-2b3c", "titulo": "Enviar o orçamento ao fornecedor", "ordem": 2,
         "criadaEm": criada, "vence": data(-1), "tags": ["cliente", "urgente"]},
        {"id": "tar-3c4d", "titulo": "Backup da base", "ordem": 3, "criadaEm": criada,
         "vence": data(1), "repeticaoTipo": "absolute",
         "repeticaoPadrao": "{\"type\":\"days\",\"interval\":1}"},
        {"id": "tar-4d5e", "titulo": "Depois do lançamento", "ordem": 4, "criadaEm": criada,
         "tipo": "cabecalho"},
        {"id": "tar-5e6f", "titulo": "Medir as visitas", "ordem": 5, "criadaEm": criada},
        {"id": "tar-6f70", "titulo": "Ligar para a transportadora", "ordem": 6,
         "criadaEm": criada, "vence": data(0, 23, 30), "comHora": True},
    ],
    "Site": [
        {"id": "tar-7a81", "titulo": "Trocar a fonte dos títulos", "ordem": 1, "criadaEm": criada,
         "tags": ["design"]},
        {"id": "tar-8b92", "titulo": "Publicar a página de contato", "ordem": 2,
         "criadaEm": criada, "concluidaEm": at(60)},
    ],
}
with open(os.path.join(dados, "tarefas.json"), "w", encoding="utf-8") as f:
    json.dump(tarefas, f, ensure_ascii=False, indent=2)
escrever(os.path.join(dados, "etiquetas-descricoes.json"),
         {"loja": "Tudo o que é da vitrine e dos pedidos da loja.",
          "urgente": "Precisa sair hoje; o agente põe no topo do dia."})

# Calendar events linked to a project by hand: its agenda card shows them beside its tasks.
def evento(id, resumo, inicio, fim, **mais):
    return dict({"id": id, "summary": resumo, "allDay": len(inicio) == 10, "start": inicio,
                 "end": fim}, **mais)

dia = lambda n: (datetime.now() + timedelta(days=n)).strftime("%Y-%m-%d")
ligados = [
    evento("vitrine_%s" % dia(1).replace("-", ""), "Reunião da vitrine", data(1, 10),
           data(1, 11), selfResponseStatus="accepted", calendarName="Trabalho"),
    evento("entrega", "Entrega do fornecedor", dia(2), dia(3)),
    evento("fotos", "Sessão de fotos", data(3, 14, 30), data(3, 16),
           selfResponseStatus="declined"),
]
# The references strip of "Loja Nova": two contacts and three files of its reference/ folder.
referencias = os.path.join(home, "projects", "loja-nova", "reference")
os.makedirs(referencias)
for nome, texto in [("links.md", "# Links\n"), ("briefing-da-campanha-de-inverno-versao-final.pdf", "%PDF"),
                    ("fornecedores.md", "- Transportes Rápidos\n")]:
    with open(os.path.join(referencias, nome), "w", encoding="utf-8") as f:
        f.write(texto)
contato = lambda id, nome, canal, **mais: dict({"id": id, "nome": nome, "canal": canal,
                                               "projetos": ["Loja Nova"], "notas": "",
                                               "origem": ["quenvar"], "criadoEm": criada}, **mais)
escrever(os.path.join(dados, "contatos.json"), {"versao": 1, "contatos": [
    contato("ctt-0a1b2c3d", "Marina Fornecedora", "whatsapp", telefone="+5511987654321"),
    contato("ctt-1b2c3d4e", "Equipe da loja", "gchat", endereco="https://chat.example.org/loja"),
]})

# Today's calendar day as the client caches it (no key is seeded, so nothing is fetched and
# the journal day's list says so above the cached events).
hoje_eventos = [
    evento("feriado", "Aniversário da loja", dia(0), dia(1)),
    evento("cafe", "Café com o fornecedor", data(0, 0, 5), data(0, 0, 35)),
    evento("vitrine-hoje", "Reunião da vitrine", data(0, 23, 0), data(0, 23, 45),
           selfResponseStatus="accepted", calendarName="Trabalho"),
]
escrever(os.path.join(dados, "agenda-cache.json"),
         {dia(0): {"eventos": hoje_eventos, "buscadoEm": agora.strftime("%Y-%m-%dT%H:%M:%SZ")}})

# Today's plan: a task and a plan-only item on the grid (the second one still to be sent),
# and a task set aside for another day.
os.makedirs(os.path.join(dados, "planejamento"))
escrever(os.path.join(dados, "planejamento", dia(0) + ".json"),
         {"blocos": [{"tarefa": "tar-1a2b", "inicio": 9 * 60, "duracao": 60},
                     {"tarefa": "plano-0a1b2c3d", "inicio": 23 * 60, "duracao": 30,
                      "naAgenda": ""}],
          "itens": [{"id": "plano-0a1b2c3d", "titulo": "Separar as caixas da entrega"}],
          "foraDeHoje": ["tar-2b3c"]})

escrever(os.path.join(dados, "eventos-dos-projetos.json"),
         {e["id"].split("_")[0]: {"projeto": "Loja Nova", "titulo": e["summary"], "evento": e}
          for e in ligados})
