#include "base/api/DebugPage.h"

namespace DebugPage {

QString abrindo(const QString &identificador)
{
    QString escapado = identificador;
    // Ampersands first, so an escape is never escaped twice.
    escapado.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
    return QStringLiteral("<!doctype html><meta charset=\"utf-8\"><title>Tarvix</title>"
                          "<style>:root{color-scheme:light dark}"
                          "body{margin:0;height:100vh;display:grid;place-items:center;"
                          "font:15px/1.5 system-ui,sans-serif}"
                          "p{color:color-mix(in srgb,currentColor "
                          "60%,transparent)}code{font-size:13px}</style>"
                          "<div><h2>Abrindo no Tarvix…</h2><p><code>%1</code> — pode fechar esta "
                          "aba.</p></div>")
        .arg(escapado);
}

QString diagnostico()
{
    static const QString pagina = QStringLiteral(R"HTML(<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Tarvix · debug</title>
<style>
:root{color-scheme:light dark;--dim:#777;--erro:#c0392b;--ok:#2e8b57;--caixa:rgba(127,127,127,.12)}
body{font:14px/1.45 system-ui,sans-serif;margin:24px;max-width:1100px}
h1{font-size:20px;margin:0 0 4px}h2{font-size:15px;margin:22px 0 8px}
.linha{color:var(--dim)}.cols{display:grid;grid-template-columns:1fr 1fr;gap:24px}
@media (max-width:760px){.cols{grid-template-columns:1fr}}
.item{background:var(--caixa);border-radius:8px;padding:8px 10px;margin:6px 0}
.rot{font-size:11px;padding:1px 6px;border-radius:6px;background:var(--caixa);margin-left:6px}
.ok{color:var(--ok)}.falha{color:var(--erro)}.erro{color:var(--erro)}
pre{white-space:pre-wrap;margin:4px 0}#log div{font:12px ui-monospace,monospace}
#log div.marca{background:rgba(255,200,0,.25)}button{margin:4px 6px 0 0}
</style></head><body>
<h1>Tarvix · debug</h1><div class="linha" id="ajustes"></div>
<div class="cols"><section><h2>Destinos com sessão</h2><div id="destinos"></div></section>
<section><h2>Sessões vivas</h2><div id="sessoes"></div></section></div>
<h2>Caixa de entrada do celular</h2><div id="inbox"></div>
<h2>Ditados</h2><div id="ditados"></div>
<h2>Log</h2><input id="filtro" placeholder="filtrar…"><div id="log"></div>
<h2>Projetos iniciáveis</h2><div id="iniciaveis"></div>
<script>
const esc = v => String(v ?? '').replace(/[&<>"]/g, c => ({'&':'&amp;','<':'&lt;','>':'&gt;','"':'&quot;'}[c]));
const hora = t => t ? new Date(t).toLocaleTimeString('pt-BR', {hour:'2-digit', minute:'2-digit', second:'2-digit'}) : '—';
let ultimo = '', ultimoLog = '', estado = null;
function microfone(m) { const p = String(m ?? '').split(':'); return p.length >= 3 ? p[2] : m; }
function desenhar(s) {
  const c = s.config || {};
  document.getElementById('ajustes').innerHTML =
    `atalho ${esc(c.hotkey)} · modelo ${esc(c.model)} · idioma ${esc(c.locale)} · fallback ${esc(c.fallback)} · microfone ${esc(microfone(c.microphone))}`;
  const d = s.destinations || [];
  document.getElementById('destinos').innerHTML = d.length ? d.map(x =>
    `<div class="item"><b>${esc(x.title)}</b><span class="rot">${esc(x.session)}</span><div class="linha">${esc(x.about)}</div></div>`).join('') : 'nenhum destino vivo';
  document.getElementById('sessoes').innerHTML = (s.sessions || []).map(x =>
    `<div class="item"><b>${esc(x.name)}</b><span class="rot">${esc(x.status || x.kind)}</span><div class="linha">${esc(x.cwd)}</div></div>`).join('');
  const abertos = new Set([...document.querySelectorAll('details[open]')].map(e => e.dataset.i));
  const h = s.history || [];
  document.getElementById('ditados').innerHTML = h.length ? h.map((x, i) => {
    const nome = x.title || x.session, relato = x.kind === 'report';
    const marca = relato ? (x.delivered ? '◆' : '✗') : (x.delivered ? '✓' : '✗');
    let html = `<div class="item"><span class="linha">${esc(hora(x.at))}</span> <span class="${x.delivered ? 'ok' : 'falha'}">${marca}</span> <b>${esc(nome)}</b>`;
    if (relato) html += '<span class="rot">concluiu</span>';
    if (x.title && x.title !== x.session) html += `<span class="rot">${esc(x.session)}</span>`;
    html += `<span class="linha"> ${esc(x.chars)} chars</span>`;
    if (x.source !== 'voz') html += `<span class="rot">${esc(x.source)}</span>`;
    html += `<pre>${esc(x.transcript)}</pre>`;
    if (x.audio) html += `<audio controls preload="none" src="/audio/${encodeURIComponent(x.audio)}"></audio><br>`;
    html += `<button data-acao="copiar" data-i="${i}">copiar mensagem</button>`;
    if (!relato) html += `<button data-acao="reenviar" data-i="${i}">reenviar para ${esc(nome)}</button>`;
    if (x.audio) html += `<button data-acao="retranscrever" data-i="${i}">retranscrever e rotear</button>`;
    if (x.prompt) html += `<details data-i="${i}"${abertos.has(String(i)) ? ' open' : ''}><summary>prompt enviado ao modelo</summary><pre>${esc(x.prompt)}</pre></details>`;
    return html + '</div>';
  }).join('') : 'nenhum ditado ainda';
  document.getElementById('iniciaveis').textContent = (s.startable || []).join(' · ');
}
function desenharInbox(b) {
  const el = document.getElementById('inbox');
  if (!b || b.configured !== true) { el.innerHTML = 'sem ~/.quenvar/inbox.json — polling desligado'; return; }
  let html = `busca a cada ${esc(b.intervalSeconds)}s · última ${esc(b.lastPoll ? hora(b.lastPoll) : '—')}`;
  const voando = (b.inFlight || []).length;
  if (voando) html += ` · ${voando} em processamento`;
  if (b.lastError) html += ` <span class="erro">${esc(b.lastError)}</span>`;
  const p = b.pending || [];
  html += p.length ? p.map(x => `<div class="item">${esc(x.id)} · ${esc(Math.round((x.size || 0) / 1024))} kB · recebida ${esc(hora(x.createdAt))}</div>`).join('') : '<div>fila vazia</div>';
  el.innerHTML = html;
}
function desenharLog(linhas) {
  const f = document.getElementById('filtro').value.trim().toLowerCase();
  const chave = f + '\n' + linhas.join('\n');
  if (chave === ultimoLog) return;
  ultimoLog = chave;
  const el = document.getElementById('log'), topo = el.scrollTop;
  el.innerHTML = linhas.filter(l => !f || l.toLowerCase().includes(f))
    .map(l => `<div${f ? ' class="marca"' : ''}>${esc(l)}</div>`).join('');
  el.scrollTop = topo;
}
async function atualizar() {
  if ([...document.querySelectorAll('audio')].some(a => !a.paused)) return;
  try {
    const s = await (await fetch('/api/state')).json();
    estado = s;
    const chave = JSON.stringify([s.config, s.destinations, s.sessions, s.history, s.startable]);
    if (chave !== ultimo) { ultimo = chave; desenhar(s); }
    desenharInbox(s.inbox);
    desenharLog(s.log || []);
  } catch (e) {}
}
async function postar(caminho, corpo) {
  const r = await fetch(caminho, {method: 'POST', headers: {'Content-Type': 'application/json'}, body: JSON.stringify(corpo)});
  if (!r.ok) throw new Error(r.status);
}
document.addEventListener('click', async ev => {
  const b = ev.target.closest('button[data-acao]');
  if (!b || !estado) return;
  const x = (estado.history || [])[Number(b.dataset.i)];
  if (!x) return;
  const texto = b.textContent;
  if (b.dataset.acao === 'copiar') {
    try { await navigator.clipboard.writeText(x.transcript); } catch (e) {
      const t = document.createElement('textarea'); t.value = x.transcript; document.body.appendChild(t);
      t.select(); document.execCommand('copy'); t.remove();
    }
    b.textContent = 'copiado'; setTimeout(() => b.textContent = texto, 1400);
  } else if (b.dataset.acao === 'reenviar') {
    b.disabled = true; b.textContent = 'reenviando…';
    try { await postar('/api/resend', {text: x.transcript, title: x.title || x.session, session: x.session}); b.textContent = 'reenviado'; }
    catch (e) { b.textContent = 'falhou'; }
    setTimeout(() => { b.textContent = texto; b.disabled = false; }, 2000);
  } else if (b.dataset.acao === 'retranscrever') {
    b.disabled = true; b.textContent = 'transcrevendo…';
    try { await postar('/api/retranscribe', {audio: x.audio}); b.textContent = 'enviado para reprocessar'; }
    catch (e) { b.disabled = false; b.textContent = 'falhou — tentar de novo'; }
  }
});
document.getElementById('filtro').addEventListener('input', () => { if (estado) { ultimoLog = ''; desenharLog(estado.log || []); } });
atualizar(); setInterval(atualizar, 2000);
</script></body></html>
)HTML");
    return pagina;
}

} // namespace DebugPage
