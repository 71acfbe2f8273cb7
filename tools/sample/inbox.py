#!/usr/bin/env python3
# A fake inbox item service on a free loopback port: six items of every kind, and their files.
# Writes the port to SCRATCH/inbox.port once it listens.
#   inbox.py SCRATCH
import http.server, json, os, socketserver, struct, sys, zlib
from datetime import datetime, timedelta, timezone

scratch = sys.argv[1]
def png(width, height):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows += bytes((40 + x * 180 // width, 90 + y * 120 // height, 200 - x * 120 // width))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(rows))) + chunk(b'IEND', b''))
agora = datetime.now(timezone.utc)
def at(minutos):
    return (agora - timedelta(minutes=minutos)).strftime("%Y-%m-%dT%H:%M:%SZ")
itens = [
    {"id": 1, "kind": "text", "text": "Comprar pão e café para o escritório antes da reunião de sexta",
     "captured_at": at(12), "source_app": "Notas", "client_platform": "iOS"},
    {"id": 2, "kind": "url", "text": "https://exemplo.com/artigos/como-organizar-agentes-de-codigo-em-projetos",
     "captured_at": at(40), "source_app": "Safari"},
    {"id": 3, "kind": "image", "text": "Esboço da tela nova do painel", "file_name": "quadro.png",
     "display_name": "quadro.png", "mime_type": "image/png", "size_bytes": 48213, "captured_at": at(90)},
    {"id": 4, "kind": "audio", "file_name": "nota.m4a", "display_name": "nota.m4a",
     "transcription": "Lembrar de revisar o orçamento do site com a equipe", "mime_type": "audio/mp4",
     "size_bytes": 120400, "captured_at": at(200), "client_platform": "watchOS"},
    {"id": 5, "kind": "file", "file_name": "contrato.pdf", "display_name": "contrato.pdf",
     "mime_type": "application/pdf", "size_bytes": 234567, "received_at": at(600)},
    {"id": 6, "kind": "video", "file_name": "demo.mov", "display_name": "demo.mov",
     "mime_type": "video/quicktime", "size_bytes": 5300000, "received_at": at(900)},
]
arquivos = {1: None, 3: png(640, 400), 4: b"\0" * 64, 5: b"%PDF-1.4\n" + b"x" * 2000, 6: b"\0" * 64}
class Servico(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def responder(self, status, corpo, tipo="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        self.end_headers()
        self.wfile.write(corpo)
    def do_GET(self):
        partes = self.path.split("?")[0].strip("/").split("/")
        if partes == ["api", "items"]:
            return self.responder(200, json.dumps(itens).encode())
        if len(partes) == 4 and partes[:2] == ["api", "items"] and partes[3] == "file":
            dados = arquivos.get(int(partes[2]))
            if dados:
                return self.responder(200, dados, "application/octet-stream")
        self.responder(404, b"{}")
    def do_DELETE(self):
        self.responder(200, b"{}")
servidor = socketserver.TCPServer(("127.0.0.1", 0), Servico)
with open(os.path.join(scratch, "inbox.port.new"), "w") as f:
    f.write(str(servidor.server_address[1]))
os.rename(os.path.join(scratch, "inbox.port.new"), os.path.join(scratch, "inbox.port"))
servidor.serve_forever()
