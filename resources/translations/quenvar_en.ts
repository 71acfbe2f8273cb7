<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Quenvar</name>
    <message>
        <source>Sem acesso à pasta</source>
        <translation>No access to the folder</translation>
    </message>
    <message>
        <source>Enviado: %@</source>
        <translation>Sent: %@</translation>
    </message>
    <message>
        <source>Falha: %@</source>
        <translation>Failed: %@</translation>
    </message>
    <message>
        <source>conta login entrar sair criar cadastro google apple email tarvix</source>
        <translation>account login sign in sign out create register google apple email tarvix</translation>
    </message>
    <message>
        <source>microfone transcrição transcritor apple local modelo whisper gpt áudio mínimo atalho iphone caixa inbox vocabulário</source>
        <translation>microphone transcription transcriber local computer model whisper gpt audio minimum shortcut phone inbox vocabulary dictation</translation>
    </message>
    <message>
        <source>roteamento ia haiku sonnet opus regras prompt destino fixo testar</source>
        <translation>routing ai haiku sonnet opus rules prompt destination fixed test</translation>
    </message>
    <message>
        <source>tmux canal terminal janela espaço kitty ghostty sessão</source>
        <translation>tmux channel terminal window space kitty ghostty session agents</translation>
    </message>
    <message>
        <source>vps servidor hospedagem host ip ssh chave senha deploy publicar site domínio</source>
        <translation>vps server hosting host ip ssh key password deploy publish site domain</translation>
    </message>
    <message>
        <source>notificação avisar chegar concluir</source>
        <translation>notification notify arrive finish notices</translation>
    </message>
    <message>
        <source>inbox captura capturar triagem pasta monitorada token servidor itens compartilhar</source>
        <translation>inbox capture triage watched folder token server items share</translation>
    </message>
    <message>
        <source>contatos contacts agenda app contatos icloud iphone sincronizar telefone email</source>
        <translation>contacts address book sync phone number email</translation>
    </message>
    <message>
        <source>lançador launcher corvel raycast spotlight atalho global links favoritos endereço url site abrir projeto</source>
        <translation>launcher global shortcut links favourites address url site open project</translation>
    </message>
    <message>
        <source>vim atalho texto comando tecla</source>
        <translation>vim shortcut text command key keyboard</translation>
    </message>
    <message>
        <source>moldura foco espessura opacidade cantos recuo</source>
        <translation>frame focus thickness opacity corners inset appearance</translation>
    </message>
    <message>
        <source>idioma língua inglês português data date formato format dia mês day month login porta debug config json sincronia cifrada chave criptografia recuperação</source>
        <translation>language english portuguese date format day month login port debug config json sync encrypted key encryption recovery system</translation>
    </message>
    <message numerus="yes">
        <source>%@: as linhas %@ não se leem como registros e ficaram fora das threads. O arquivo continua como está.</source>
        <translation>
            <numerusform>%@: line %@ does not read as a record and was left out of the threads. The file stays as it is.</numerusform>
            <numerusform>%@: lines %@ do not read as records and were left out of the threads. The file stays as it is.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ comandos</source>
        <translation>
            <numerusform>%@ command</numerusform>
            <numerusform>%@ commands</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ registros arquivados — &quot;Ver arquivados&quot; mostra</source>
        <translation>
            <numerusform>%@ archived record — &quot;Show archived&quot; shows it</numerusform>
            <numerusform>%@ archived records — &quot;Show archived&quot; shows them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ demandas arquivadas — c mostra</source>
        <translation>
            <numerusform>%@ archived request — c shows it</numerusform>
            <numerusform>%@ archived requests — c shows them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ nós · ⏎ vai ao primeiro</source>
        <translation>
            <numerusform>%@ node · ⏎ goes to the first</numerusform>
            <numerusform>%@ nodes · ⏎ goes to the first</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⇧R de novo desmarca %@ itens · esc cancela</source>
        <translation>
            <numerusform>⇧R again unchecks %@ item · esc cancels</numerusform>
            <numerusform>⇧R again unchecks %@ items · esc cancels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>r de novo desmarca %@ itens · esc cancela</source>
        <translation>
            <numerusform>r again unchecks %@ item · esc cancels</numerusform>
            <numerusform>r again unchecks %@ items · esc cancels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ links · digite o número</source>
        <translation>
            <numerusform>%@ link · type the number</numerusform>
            <numerusform>%@ links · type the number</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ links · digite o número · esc desiste · g de novo: topo</source>
        <translation>
            <numerusform>%@ link · type the number · esc gives up · g again: top</numerusform>
            <numerusform>%@ links · type the number · esc gives up · g again: top</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Registro e %@ notas abaixo apagados.</source>
        <translation>
            <numerusform>Record and %@ note below deleted.</numerusform>
            <numerusform>Record and %@ notes below deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Apagar %@ e as %@ notas abaixo?</source>
        <translation>
            <numerusform>Delete %@ and the %@ note below?</numerusform>
            <numerusform>Delete %@ and the %@ notes below?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ tarefas desmarcadas.</source>
        <translation>
            <numerusform>%@ task unchecked.</numerusform>
            <numerusform>%@ tasks unchecked.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> · %@ recorrentes mantidas — as próximas já existem</source>
        <translation>
            <numerusform> · %@ recurring task kept — the next one already exists</numerusform>
            <numerusform> · %@ recurring tasks kept — the next ones already exist</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ arquivos copiados para reference/.</source>
        <translation>
            <numerusform>%@ file copied to reference/.</numerusform>
            <numerusform>%@ files copied to reference/.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ escolhidas — entra a tarefa que tiver qualquer uma delas.</source>
        <translation>
            <numerusform>%@ chosen — a task that has it comes in.</numerusform>
            <numerusform>%@ chosen — a task that has any of them comes in.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ itens · %@</source>
        <translation>
            <numerusform>%@ item · %@</numerusform>
            <numerusform>%@ items · %@</numerusform>
        </translation>
    </message>
    <message>
        <source>Confirme o título antes de marcar.</source>
        <translation>Confirm the title before marking.</translation>
    </message>
    <message>
        <source>Favorito %@ desmarcado.</source>
        <translation>Favourite %@ cleared.</translation>
    </message>
    <message>
        <source>Favorito %1$@ — a tecla %1$@ volta aqui.</source>
        <translation>Favourite %1$@ — the key %1$@ comes back here.</translation>
    </message>
    <message>
        <source>Sem favorito %1$@ — ⌘%1$@ marca o nó em foco.</source>
        <translation>No favourite %1$@ — ⌘%1$@ marks the focused node.</translation>
    </message>
    <message>
        <source>Escolha uma tarefa do mapa.</source>
        <translation>Choose a task on the map.</translation>
    </message>
    <message>
        <source>Copiado.</source>
        <translation>Copied.</translation>
    </message>
    <message>
        <source>Copiado, com %@ abaixo.</source>
        <translation>Copied, with %@ below.</translation>
    </message>
    <message>
        <source>Configure URL/token no ícone da bandeja</source>
        <translation>Set the URL/token in the tray icon</translation>
    </message>
    <message>
        <source>Sem acesso ao microfone — autorize nos ajustes do desktop.</source>
        <translation>No access to the microphone — allow it in the desktop's settings.</translation>
    </message>
    <message>
        <source>Computador</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Nenhum microfone encontrado.</source>
        <translation>No microphone found.</translation>
    </message>
    <message>
        <source>em %@s · %@ chamadas · %@/%@ tarefas</source>
        <translation>in %@s · %@ calls · %@/%@ tasks</translation>
    </message>
    <message>
        <source>%@ não escuta porta nenhuma — não há o que abrir.</source>
        <translation>%@ listens on no port — there is nothing to open.</translation>
    </message>
    <message>
        <source>d de novo encerra %@ (pid %@) · esc desiste</source>
        <translation>d again ends %@ (pid %@) · esc cancels</translation>
    </message>
    <message>
        <source>%@ já não é o mesmo processo — nada enviado.</source>
        <translation>%@ is no longer the same process — nothing sent.</translation>
    </message>
    <message>
        <source>%@ forçado a sair.</source>
        <translation>%@ forced to quit.</translation>
    </message>
    <message>
        <source>Pedido para %@ sair (SIGTERM).</source>
        <translation>Asked %@ to quit (SIGTERM).</translation>
    </message>
    <message>
        <source>%@ ainda está vivo — d d de novo força (SIGKILL).</source>
        <translation>%@ is still alive — d d again forces it (SIGKILL).</translation>
    </message>
    <message>
        <source>Não consegui falar com o agente: %@</source>
        <translation>I couldn't talk to the agent: %@</translation>
    </message>
    <message>
        <source>%@ precisa de número, não de link.</source>
        <translation>%@ needs a number, not a link.</translation>
    </message>
    <message>
        <source>“%@” não parece um email.</source>
        <translation>“%@” doesn't look like an email.</translation>
    </message>
    <message>
        <source>Copiado: %@ · %@</source>
        <translation>Copied: %@ · %@</translation>
    </message>
    <message>
        <source>Não consegui %@ — confira o número de %@ (⌘E).</source>
        <translation>Couldn't %@ — check %@'s number (⌘E).</translation>
    </message>
    <message>
        <source>Contato %@ guardado.</source>
        <translation>Contact %@ saved.</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta ainda — "n" cria a primeira.</source>
        <translation>No tags yet — "n" creates the first one.</translation>
    </message>
    <message>
        <source>Etiqueta sem tarefa ainda — nada para mostrar.</source>
        <translation>No task has this tag yet — nothing to show.</translation>
    </message>
    <message numerus="yes">
        <source>Renomear muda %@ tarefas.</source>
        <translation>
            <numerusform>Renaming changes %@ task.</numerusform>
            <numerusform>Renaming changes %@ tasks.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nome da etiqueta · ⏎ cria · esc cancela</source>
        <translation>Tag name · ⏎ creates · esc cancels</translation>
    </message>
    <message>
        <source>Descreva para que serve #%@ · ⏎ guarda · ⌥⏎ quebra linha · esc desiste</source>
        <translation>Describe what #%@ is for · ⏎ saves · ⌥⏎ new line · esc cancels</translation>
    </message>
    <message>
        <source>#%@ agora é %@ · p e ⇧P trocam</source>
        <translation>#%@ is now %@ · p and ⇧P change it</translation>
    </message>
    <message>
        <source>#%@ apagada.</source>
        <translation>#%@ deleted.</translation>
    </message>
    <message numerus="yes">
        <source>#%@ saiu de %@ tarefas. As tarefas ficaram.</source>
        <translation>
            <numerusform>#%@ removed from %@ task. The task stays.</numerusform>
            <numerusform>#%@ removed from %@ tasks. The tasks stay.</numerusform>
        </translation>
    </message>
    <message>
        <source>d de novo apaga #%@ · esc cancela</source>
        <translation>d again deletes #%@ · esc cancels</translation>
    </message>
    <message numerus="yes">
        <source>d de novo tira #%@ de %@ tarefas · esc cancela</source>
        <translation>
            <numerusform>d again removes #%@ from %@ task · esc cancels</numerusform>
            <numerusform>d again removes #%@ from %@ tasks · esc cancels</numerusform>
        </translation>
    </message>
    <message>
        <source>Descrição de #%@ guardada.</source>
        <translation>Description of #%@ saved.</translation>
    </message>
    <message numerus="yes">
        <source>#%@ virou #%@ em %@ tarefas.</source>
        <translation>
            <numerusform>#%@ became #%@ in %@ task.</numerusform>
            <numerusform>#%@ became #%@ in %@ tasks.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nada mudou.</source>
        <translation>Nothing changed.</translation>
    </message>
    <message>
        <source>Nome inválido ou já existe.</source>
        <translation>Invalid name, or it already exists.</translation>
    </message>
    <message>
        <source>Etiqueta #%@ criada.</source>
        <translation>Tag #%@ created.</translation>
    </message>
    <message>
        <source>Não consegui guardar a chave da sincronia no chaveiro (status %@).</source>
        <translation>I couldn't store the sync key in the keyring (status %@).</translation>
    </message>
    <message>
        <source>Não consegui sortear uma chave nova para a sincronia.</source>
        <translation>I couldn't generate a new sync key.</translation>
    </message>
    <message>
        <source>Esse texto não é uma chave de recuperação: são 44 caracteres em base64.</source>
        <translation>That text is not a recovery key: it is 44 characters of base64.</translation>
    </message>
    <message>
        <source>lido às %@</source>
        <translation>read at %@</translation>
    </message>
    <message>
        <source>Nenhum processo dos agentes rodando.</source>
        <translation>No agent processes running.</translation>
    </message>
    <message>
        <source>lendo…</source>
        <translation>reading…</translation>
    </message>
    <message>
        <source>órfão</source>
        <translation>orphan</translation>
    </message>
    <message>
        <source>O agente que criou este processo já não existe — ele ficou rodando sozinho.</source>
        <translation>The agent that started this process no longer exists — it was left running on its own.</translation>
    </message>
    <message>
        <source>Nenhum agente global ainda.</source>
        <translation>No global agents yet.</translation>
    </message>
    <message>
        <source>Só o agente do projeto, por enquanto.</source>
        <translation>Only the project's agent, for now.</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>buscar agente…</source>
        <translation>search agents…</translation>
    </message>
    <message>
        <source>Todo projeto com IA já tem o agente dele. Aqui entram os que têm uma função específica.</source>
        <translation>Every project with AI already has its own agent. This is for the ones with a specific job.</translation>
    </message>
    <message>
        <source>Revisa o diff antes de a tarefa ser concluída</source>
        <translation>Reviews the diff before the task is done</translation>
    </message>
    <message>
        <source>É por esta frase que o agente do projeto decide chamar este sozinho.</source>
        <translation>This sentence is what the project's agent uses to decide to call this one on its own.</translation>
    </message>
    <message>
        <source>Pede informações ao receber uma thread</source>
        <translation>Asks for information when it receives a thread</translation>
    </message>
    <message>
        <source>Ligado, mover uma thread para a coluna dele pergunta o que ele precisa saber.</source>
        <translation>When on, moving a thread to its column asks what it needs to know.</translation>
    </message>
    <message>
        <source>Mostrar o arquivo no gerenciador de arquivos</source>
        <translation>Show the file in the file manager</translation>
    </message>
    <message>
        <source>É como se chama no texto, com @.</source>
        <translation>It is what you call it in the text, with @.</translation>
    </message>
    <message>
        <source>No texto, %@</source>
        <translation>In the text, %@</translation>
    </message>
    <message>
        <source>Vale em todos os projetos, e em qualquer sessão do Claude Code neste computador.</source>
        <translation>Applies to every project, and to any Claude Code session on this computer.</translation>
    </message>
    <message>
        <source>Só neste projeto. Fica na pasta dele, junto do código.</source>
        <translation>Only in this project. It lives in the project's folder, next to the code.</translation>
    </message>
    <message>
        <source>O da sessão</source>
        <translation>The session's</translation>
    </message>
    <message>
        <source>Apagar de novo manda o agente para o Lixo · esc desiste</source>
        <translation>Delete again sends the agent to the Trash · esc cancels</translation>
    </message>
    <message>
        <source>⌘N novo · ⌘⏎ guarda · ⌘↑ ⌘↓ anda · ⌘F busca · esc fecha</source>
        <translation>⌘N new · ⌘⏎ saves · ⌘↑ ⌘↓ moves · ⌘F searches · esc closes</translation>
    </message>
    <message>
        <source>Apagar mesmo</source>
        <translation>Really delete</translation>
    </message>
    <message>
        <source>Buscar contato por nome, projeto, email ou número…</source>
        <translation>Search contacts by name, project, email or number…</translation>
    </message>
    <message>
        <source>Projetos: </source>
        <translation>Projects: </translation>
    </message>
    <message>
        <source>%@ para revisar</source>
        <translation>%@ to review</translation>
    </message>
    <message>
        <source>em %@</source>
        <translation>in %@</translation>
    </message>
    <message numerus="yes">
        <source>d de novo tira a etiqueta de %@ tarefas — as tarefas ficam.</source>
        <translation>
            <numerusform>d again removes the tag from %@ task — the task stays.</numerusform>
            <numerusform>d again removes the tag from %@ tasks — the tasks stay.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nenhuma etiqueta com “%@”.</source>
        <translation>No tag with “%@”.</translation>
    </message>
    <message>
        <source>sem intervalo</source>
        <translation>no interval</translation>
    </message>
    <message>
        <source>revisado %@</source>
        <translation>reviewed %@</translation>
    </message>
    <message>
        <source>nunca revisado</source>
        <translation>never reviewed</translation>
    </message>
    <message>
        <source>em dia · próxima %@</source>
        <translation>up to date · next %@</translation>
    </message>
    <message numerus="yes">
        <source>vencida há %@ dias</source>
        <translation>
            <numerusform>overdue by %@ day</numerusform>
            <numerusform>overdue by %@ days</numerusform>
        </translation>
    </message>
    <message>
        <source>vence hoje</source>
        <translation>due today</translation>
    </message>
    <message>
        <source>vence %@</source>
        <translation>due %@</translation>
    </message>
    <message>
        <source>a cada %@ d</source>
        <translation>every %@ d</translation>
    </message>
    <message>
        <source>Nenhum projeto tem intervalo de revisão — ele se define ao editar o projeto.</source>
        <translation>No project has a review interval — it is set when editing the project.</translation>
    </message>
    <message>
        <source>Nenhum projeto vencido. A paleta tem "Revisão: incluir projetos em dia".</source>
        <translation>No project is overdue. The palette has "Review: include up-to-date projects".</translation>
    </message>
    <message>
        <source>Modo de revisão encerrado.</source>
        <translation>Review mode ended.</translation>
    </message>
    <message>
        <source>Revisão: com os projetos em dia (%@).</source>
        <translation>Review: with the up-to-date projects (%@).</translation>
    </message>
    <message>
        <source>Revisão: só os vencidos (%@).</source>
        <translation>Review: only the overdue ones (%@).</translation>
    </message>
    <message>
        <source>Intervalo em dias: digite e ⏎ (esc desiste)</source>
        <translation>Interval in days: type it and ⏎ (esc cancels)</translation>
    </message>
    <message>
        <source>Não consegui gravar o intervalo de %@.</source>
        <translation>I couldn't save the interval of %@.</translation>
    </message>
    <message>
        <source>A cada %@ dias.</source>
        <translation>Every %@ days.</translation>
    </message>
    <message>
        <source>%@ não existe mais — contado como revisado.</source>
        <translation>%@ no longer exists — counted as reviewed.</translation>
    </message>
    <message>
        <source>Não consegui gravar a revisão de %@.</source>
        <translation>I couldn't save the review of %@.</translation>
    </message>
    <message>
        <source>%@ revisado.</source>
        <translation>%@ reviewed.</translation>
    </message>
    <message>
        <source>%@ revisado — era o último da fila. ⌘R sai do modo de revisão.</source>
        <translation>%@ reviewed — it was the last in the queue. ⌘R leaves review mode.</translation>
    </message>
    <message>
        <source>%@ revisado — não sobrou projeto vencido. Revisão encerrada.</source>
        <translation>%@ reviewed — no overdue project left. Review ended.</translation>
    </message>
    <message>
        <source>1 semana</source>
        <translation>1 week</translation>
    </message>
    <message>
        <source>2 semanas</source>
        <translation>2 weeks</translation>
    </message>
    <message>
        <source>3 semanas</source>
        <translation>3 weeks</translation>
    </message>
    <message>
        <source>Dias…</source>
        <translation>Days…</translation>
    </message>
    <message>
        <source>Revisado</source>
        <translation>Reviewed</translation>
    </message>
    <message>
        <source>Projeto anterior</source>
        <translation>Previous project</translation>
    </message>
    <message>
        <source>Próximo projeto</source>
        <translation>Next project</translation>
    </message>
    <message>
        <source>Onde fica</source>
        <translation>Where it lives</translation>
    </message>
    <message>
        <source>Quando usar</source>
        <translation>When to use</translation>
    </message>
    <message>
        <source>Instruções</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Pasta não encontrada</source>
        <translation>Folder not found</translation>
    </message>
    <message>
        <source>dia</source>
        <translation>day</translation>
    </message>
    <message>
        <source>Conta</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>busca</source>
        <translation>search</translation>
    </message>
    <message>
        <source>tarefas</source>
        <translation>tasks</translation>
    </message>
    <message>
        <source>descreve</source>
        <translation>describe</translation>
    </message>
    <message>
        <source>d apaga · esc desiste</source>
        <translation>d deletes · esc cancels</translation>
    </message>
    <message>
        <source>d apaga este e %@ abaixo · esc desiste</source>
        <translation>d deletes this one and %@ below · esc cancels</translation>
    </message>
    <message>
        <source>Agir na demanda</source>
        <translation>Act on the request</translation>
    </message>
    <message>
        <source>Tarefas do projeto</source>
        <translation>Project tasks</translation>
    </message>
    <message>
        <source>Escrever a tarefa numa linha</source>
        <translation>Writing a task on one line</translation>
    </message>
    <message>
        <source>Campo de texto (modo vim)</source>
        <translation>Text field (vim mode)</translation>
    </message>
    <message>
        <source>demanda ou thread seguinte / anterior</source>
        <translation>next / previous request or thread</translation>
    </message>
    <message>
        <source>entrar na thread</source>
        <translation>enter the thread</translation>
    </message>
    <message>
        <source>voltar um nível</source>
        <translation>go back one level</translation>
    </message>
    <message>
        <source>voltar à lista</source>
        <translation>back to the list</translation>
    </message>
    <message>
        <source>ir para uma thread pelo nome</source>
        <translation>go to a thread by name</translation>
    </message>
    <message>
        <source>abrir as threads do projeto como Kanban</source>
        <translation>open the project's threads as a Kanban board</translation>
    </message>
    <message>
        <source>paleta de comandos</source>
        <translation>command palette</translation>
    </message>
    <message>
        <source>filtrar a lista</source>
        <translation>filter the list</translation>
    </message>
    <message>
        <source>dentro da thread: buscar nos nós, seguinte / anterior</source>
        <translation>inside the thread: search the nodes, next / previous</translation>
    </message>
    <message>
        <source>numerar os links da thread; o número abre (g g vai ao topo)</source>
        <translation>number the thread's links; the number opens one (g g goes to the top)</translation>
    </message>
    <message>
        <source>anexos: material de referência de todos os projetos, com busca e prévia do texto</source>
        <translation>attachments: reference material of every project, with search and a text preview</translation>
    </message>
    <message>
        <source>anexos só do projeto em foco; lá, ⌘N cadastra link, contato ou arquivo e ⌘V cola arquivo</source>
        <translation>attachments of the focused project only; there, ⌘N adds a link, contact or file and ⌘V pastes a file</translation>
    </message>
    <message>
        <source>buscar em tarefas e threads</source>
        <translation>search tasks and threads</translation>
    </message>
    <message>
        <source>contatos</source>
        <translation>contacts</translation>
    </message>
    <message>
        <source>threads abertas / arquivadas</source>
        <translation>open / archived threads</translation>
    </message>
    <message>
        <source>modo de revisão: h l andam pelos projetos, r marca revisado</source>
        <translation>review mode: h l move through the projects, r marks reviewed</translation>
    </message>
    <message>
        <source>abrir o inbox</source>
        <translation>open the inbox</translation>
    </message>
    <message>
        <source>recolher ou abrir a coluna de tarefas</source>
        <translation>collapse or open the tasks column</translation>
    </message>
    <message>
        <source>desfaz / refaz o último passo da coluna em foco</source>
        <translation>undo / redo the last step of the focused column</translation>
    </message>
    <message>
        <source>flag na thread (na lista) ou no nó (dentro dela)</source>
        <translation>flag the thread (in the list) or the node (inside it)</translation>
    </message>
    <message>
        <source>voltar / avançar entre projetos</source>
        <translation>back / forward between projects</translation>
    </message>
    <message>
        <source>filtrar por projeto</source>
        <translation>filter by project</translation>
    </message>
    <message>
        <source>na lista: abrir o projeto da thread em foco</source>
        <translation>in the list: open the focused thread's project</translation>
    </message>
    <message>
        <source>renomear a thread</source>
        <translation>rename the thread</translation>
    </message>
    <message>
        <source>arquivar a thread (como o d d apaga)</source>
        <translation>archive the thread (as d d deletes)</translation>
    </message>
    <message>
        <source>na timeline manual: reescrever o registro</source>
        <translation>in a manual timeline: rewrite the record</translation>
    </message>
    <message>
        <source>alternar abertas e arquivadas</source>
        <translation>switch between open and archived</translation>
    </message>
    <message>
        <source>sem filtro tira da visão geral; no projeto arquiva de vez</source>
        <translation>without a filter, removes from the overview; in a project, archives for good</translation>
    </message>
    <message>
        <source>na thread: ver as demandas arquivadas</source>
        <translation>in the thread: show the archived requests</translation>
    </message>
    <message>
        <source>aprovar</source>
        <translation>approve</translation>
    </message>
    <message>
        <source>reply: pedir de novo, dizendo o que faltou (em execução: adendo)</source>
        <translation>reply: ask again, saying what was missing (while running: addendum)</translation>
    </message>
    <message>
        <source>ditar</source>
        <translation>dictate</translation>
    </message>
    <message>
        <source>acompanhar o agente</source>
        <translation>follow the agent</translation>
    </message>
    <message>
        <source>abrir a janela do agente (tmux)</source>
        <translation>open the agent's window (tmux)</translation>
    </message>
    <message>
        <source>abrir o checklist do projeto</source>
        <translation>open the project's checklist</translation>
    </message>
    <message>
        <source>apagar (thread, ou o registro na timeline)</source>
        <translation>delete (the thread, or the record in the timeline)</translation>
    </message>
    <message>
        <source>copiar o texto do nó (na lista, o link)</source>
        <translation>copy the node's text (in the list, the link)</translation>
    </message>
    <message>
        <source>copiar o link</source>
        <translation>copy the link</translation>
    </message>
    <message>
        <source>abrir o primeiro resultado</source>
        <translation>open the first result</translation>
    </message>
    <message>
        <source>thread nova</source>
        <translation>new thread</translation>
    </message>
    <message>
        <source>demanda nova na thread</source>
        <translation>new request in the thread</translation>
    </message>
    <message>
        <source>nova no contexto</source>
        <translation>new in context</translation>
    </message>
    <message>
        <source>editar o projeto</source>
        <translation>edit the project</translation>
    </message>
    <message>
        <source>projeto novo</source>
        <translation>new project</translation>
    </message>
    <message>
        <source>registro manual no painel de texto; comentário no campo da thread</source>
        <translation>manual record in the text panel; comment in the thread's field</translation>
    </message>
    <message>
        <source>andar entre os nós</source>
        <translation>move between the nodes</translation>
    </message>
    <message>
        <source>filho novo</source>
        <translation>new child</translation>
    </message>
    <message>
        <source>irmão novo</source>
        <translation>new sibling</translation>
    </message>
    <message>
        <source>pai novo acima do nó</source>
        <translation>new parent above the node</translation>
    </message>
    <message>
        <source>editar o título; uma letra já começa a edição, ⏎ guarda, esc desfaz</source>
        <translation>edit the title; a letter starts the edit too, ⏎ keeps it, esc undoes it</translation>
    </message>
    <message>
        <source>fechar o mapa</source>
        <translation>close the map</translation>
    </message>
    <message>
        <source>Todas as janelas</source>
        <translation>Every window</translation>
    </message>
    <message>
        <source>fechar a janela</source>
        <translation>close the window</translation>
    </message>
    <message>
        <source>esta tela</source>
        <translation>this screen</translation>
    </message>
    <message>
        <source>ir para a lista de tarefas</source>
        <translation>go to the task list</translation>
    </message>
    <message>
        <source>das demandas para as tarefas</source>
        <translation>from the requests to the tasks</translation>
    </message>
    <message>
        <source>andar na lista</source>
        <translation>move in the list</translation>
    </message>
    <message>
        <source>primeira e última tarefa</source>
        <translation>first and last task</translation>
    </message>
    <message>
        <source>tarefa nova</source>
        <translation>new task</translation>
    </message>
    <message>
        <source>mover na lista (ou arrastar)</source>
        <translation>move in the list (or drag)</translation>
    </message>
    <message>
        <source>recuar a tarefa (vira sub-item da de cima)</source>
        <translation>indent the task (it becomes a sub-item of the one above)</translation>
    </message>
    <message>
        <source>no checklist: recuar; escrevendo item novo: o degrau dele</source>
        <translation>in a checklist: indent; writing a new item: its level</translation>
    </message>
    <message>
        <source>buscar na lista</source>
        <translation>search the list</translation>
    </message>
    <message>
        <source>marcar como feita</source>
        <translation>mark as done</translation>
    </message>
    <message>
        <source>etiquetas da tarefa: buscar, pôr, tirar, criar</source>
        <translation>the task's tags: search, add, remove, create</translation>
    </message>
    <message>
        <source>adiar: 3h · hoje · sex · 2d · 25/03</source>
        <translation>postpone: 3h · today · fri · 2d · 25/03</translation>
    </message>
    <message>
        <source>em checklist: desmarca tudo para rodar de novo</source>
        <translation>in a checklist: unchecks everything to run it again</translation>
    </message>
    <message>
        <source>desfazer e refazer (como ⌘Z e ⌘⇧Z)</source>
        <translation>undo and redo (like ⌘Z and ⌘⇧Z)</translation>
    </message>
    <message>
        <source>abrir o link da tarefa</source>
        <translation>open the task's link</translation>
    </message>
    <message>
        <source>ir para o projeto da tarefa</source>
        <translation>go to the task's project</translation>
    </message>
    <message>
        <source>editar (data, repetição, tags…)</source>
        <translation>edit (date, repeat, tags…)</translation>
    </message>
    <message>
        <source>no modal: anda pelas fichas (data, repetição, tags, link, nota, anexos)</source>
        <translation>in the editor: moves through the cards (date, repeat, tags, link, note, attachments)</translation>
    </message>
    <message>
        <source>migrar para uma thread</source>
        <translation>move to a thread</translation>
    </message>
    <message>
        <source>apagar a tarefa</source>
        <translation>delete the task</translation>
    </message>
    <message>
        <source>paleta de comandos (como o ⌘P)</source>
        <translation>command palette (like ⌘P)</translation>
    </message>
    <message>
        <source>hoje · amanhã · sexta · sexta que vem</source>
        <translation>today · tomorrow · friday · next friday</translation>
    </message>
    <message>
        <source>a próxima vez que o mês tiver esse dia</source>
        <translation>the next time the month has that day</translation>
    </message>
    <message>
        <source>12/10/27 · 2027-01-09 · 3 out</source>
        <translation>12/10/27 · 2027-01-09 · 3 oct</translation>
    </message>
    <message>
        <source>em 3 dias</source>
        <translation>in 3 days</translation>
    </message>
    <message>
        <source>em 2 semanas · em 1 mês</source>
        <translation>in 2 weeks · in 1 month</translation>
    </message>
    <message>
        <source>9h</source>
        <translation>9am</translation>
    </message>
    <message>
        <source>14:30 · 9am · 9:05pm — sem data, é hoje</source>
        <translation>14:30 · 9h · 9:05pm — without a date, it is today</translation>
    </message>
    <message>
        <source>*semanal</source>
        <translation>*weekly</translation>
    </message>
    <message>
        <source>*diario *quinzenal *mensal *anual *uteis</source>
        <translation>*daily *biweekly *monthly *yearly *weekdays</translation>
    </message>
    <message>
        <source>*2w — a cada N dias ou semanas</source>
        <translation>*2w — every N days or weeks</translation>
    </message>
    <message>
        <source>@tag faz o mesmo · o # abre a lista das que existem</source>
        <translation>@tag does the same · the # opens the list of existing ones</translation>
    </message>
    <message>
        <source>ao criar tarefa: abre a lista de datas</source>
        <translation>when creating a task: opens the list of dates</translation>
    </message>
    <message>
        <source>ao criar tarefa: abre a lista de repetições</source>
        <translation>when creating a task: opens the list of repeats</translation>
    </message>
    <message>
        <source>3d · 2s · 1m · 1y — atalho, sem lista</source>
        <translation>3d · 2w · 1m · 1y — a shortcut, no list</translation>
    </message>
    <message>
        <source>próxima semana</source>
        <translation>next week</translation>
    </message>
    <message>
        <source>a segunda que vem · próximo mês é o dia 1º</source>
        <translation>the coming Monday · next month is the 1st</translation>
    </message>
    <message>
        <source>o que tiver :// vira link</source>
        <translation>whatever has :// becomes a link</translation>
    </message>
    <message>
        <source>e o resto da linha vira nota</source>
        <translation>and the rest of the line becomes a note</translation>
    </message>
    <message>
        <source>ajustes — é lá que se liga o modo vim</source>
        <translation>settings — that is where vim mode is turned on</translation>
    </message>
    <message>
        <source>andar no texto sem as setas</source>
        <translation>move in the text without the arrows</translation>
    </message>
    <message>
        <source>escrever aqui; no começo do texto da linha</source>
        <translation>write here; at the start of the line's text</translation>
    </message>
    <message>
        <source>linha nova abaixo, acima</source>
        <translation>new line below, above</translation>
    </message>
    <message>
        <source>volta a navegar; navegando, fecha</source>
        <translation>back to navigating; when navigating, closes</translation>
    </message>
    <message>
        <source>Sem projeto</source>
        <translation>No project</translation>
    </message>
    <message>
        <source>Sem seção</source>
        <translation>No section</translation>
    </message>
    <message>
        <source>**Missão do Tobrin: %@**</source>
        <translation>**Tobrin's mission: %@**</translation>
    </message>
    <message>
        <source>Não consegui responder agora.</source>
        <translation>I couldn't answer right now.</translation>
    </message>
    <message numerus="yes">
        <source>%@ demandas</source>
        <translation>
            <numerusform>%@ request</numerusform>
            <numerusform>%@ requests</numerusform>
        </translation>
    </message>
    <message>
        <source>Não entregue em %@</source>
        <translation>Not delivered to %@</translation>
    </message>
    <message>
        <source>%@ concluiu</source>
        <translation>%@ finished</translation>
    </message>
    <message>
        <source>%@ não concluiu</source>
        <translation>%@ did not finish</translation>
    </message>
    <message>
        <source>Reenvio falhou</source>
        <translation>Resend failed</translation>
    </message>
    <message>
        <source>Testar notificação</source>
        <translation>Test notification</translation>
    </message>
    <message>
        <source>Se você está lendo isto, a notificação de entrega funciona.</source>
        <translation>If you are reading this, delivery notifications work.</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Dica</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>Importante</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Cuidado</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>NAV</source>
        <translation>NAV</translation>
    </message>
    <message>
        <source>Falha ao iniciar a captura de áudio: %@</source>
        <translation>Could not start audio capture: %@</translation>
    </message>
    <message>
        <source>Falha ao gravar o áudio: %@</source>
        <translation>Could not record the audio: %@</translation>
    </message>
    <message>
        <source>O microfone não captou som. Escolha outro em Microfone, no menu.</source>
        <translation>The microphone picked up no sound. Choose another one under Microphone, in the menu.</translation>
    </message>
    <message>
        <source>O microfone não respondeu. Costuma acontecer depois de dormir ou de trocar de aparelho — tente de novo.</source>
        <translation>The microphone did not respond. This tends to happen after sleep or after switching devices — try again.</translation>
    </message>
    <message>
        <source>não consegui criar o arquivo</source>
        <translation>could not create the file</translation>
    </message>
    <message>
        <source>nada estava sendo gravado</source>
        <translation>nothing was being recorded</translation>
    </message>
    <message>
        <source>o arquivo saiu vazio — o microfone entregou um formato que não deu para gravar</source>
        <translation>the file came out empty — the microphone delivered a format that could not be recorded</translation>
    </message>
    <message>
        <source>OpenAI respondeu %@: %@</source>
        <translation>OpenAI answered %@: %@</translation>
    </message>
    <message>
        <source>Sem chave da OpenAI. Em Ajustes › Ditado, escolha a transcrição Neste computador, ou guarde a chave em ~/.quenvar/openai.key.</source>
        <translation>No OpenAI key. In Settings › Dictation, choose transcription On this computer, or save the key in ~/.quenvar/openai.key.</translation>
    </message>
    <message>
        <source>Resposta da OpenAI em formato inesperado.</source>
        <translation>OpenAI answered in an unexpected format.</translation>
    </message>
    <message>
        <source>O servidor de transcrição respondeu %@: %@</source>
        <translation>The transcription server answered %@: %@</translation>
    </message>
    <message>
        <source>A transcrição pelo GPT-4o precisa de uma conta. Entre em Ajustes › Conta, ou use a transcrição Neste computador.</source>
        <translation>Transcription with GPT-4o needs an account. Sign in under Settings › Account, or use transcription On this computer.</translation>
    </message>
    <message>
        <source>resposta sem texto</source>
        <translation>answer without text</translation>
    </message>
    <message>
        <source>O reconhecimento de fala deste computador não tem o idioma %@.</source>
        <translation>This computer's speech recognition does not have the language %@.</translation>
    </message>
    <message>
        <source>Sem permissão para o reconhecimento de fala. Libere o Tarvix nas configurações da área de trabalho.</source>
        <translation>No permission for speech recognition. Allow Tarvix in the desktop's settings.</translation>
    </message>
    <message>
        <source>O ditado do sistema está desligado. Ligue nas configurações da área de trabalho.</source>
        <translation>System dictation is switched off. Turn it on in the desktop's settings.</translation>
    </message>
    <message>
        <source>Ditado ignorado</source>
        <translation>Dictation ignored</translation>
    </message>
    <message>
        <source>Áudio de %@s — curto demais para ser fala.</source>
        <translation>Audio of %@s — too short to be speech.</translation>
    </message>
    <message>
        <source>Não houve fala reconhecível no áudio.</source>
        <translation>There was no recognisable speech in the audio.</translation>
    </message>
    <message>
        <source>Não houve fala reconhecível no áudio do celular.</source>
        <translation>There was no recognisable speech in the audio from the phone.</translation>
    </message>
    <message>
        <source>Tarvix</source>
        <translation>Tarvix</translation>
    </message>
    <message>
        <source>Transcrição falhou</source>
        <translation>Transcription failed</translation>
    </message>
    <message>
        <source>%@ O áudio está salvo em %@.</source>
        <translation>%@ The audio is saved in %@.</translation>
    </message>
    <message>
        <source>O transcritor devolveu vazio.</source>
        <translation>The transcriber returned nothing.</translation>
    </message>
    <message>
        <source>Ditar</source>
        <translation>Dictate</translation>
    </message>
    <message>
        <source>Texto</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Captura</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Captura de tela</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>Lançador</source>
        <translation>Launcher</translation>
    </message>
    <message>
        <source>enviar</source>
        <translation>send</translation>
    </message>
    <message>
        <source>cancelar</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>O tmux não está instalado.</source>
        <translation>tmux is not installed.</translation>
    </message>
    <message>
        <source>A sessão %@ não está de pé.</source>
        <translation>The session %@ is not running.</translation>
    </message>
    <message>
        <source>Não consegui escrever o atalho da sessão.</source>
        <translation>Could not write the session's launcher.</translation>
    </message>
    <message>
        <source>Canal de %@ caiu</source>
        <translation>Channel of %@ dropped</translation>
    </message>
    <message>
        <source>Os pedidos voltam pelo claude -p. Reabra a sessão (espaço) para ter o canal de novo.</source>
        <translation>Requests go through claude -p again. Reopen the session (space) to get the channel back.</translation>
    </message>
    <message>
        <source>O canal está desligado nos ajustes.</source>
        <translation>The channel is turned off in the settings.</translation>
    </message>
    <message>
        <source>Não há sessão sem canal deste projeto no tmux.</source>
        <translation>There is no session of this project without a channel in tmux.</translation>
    </message>
    <message>
        <source>A sessão está trabalhando — espere ela parar e tente de novo.</source>
        <translation>The session is working — wait for it to stop and try again.</translation>
    </message>
    <message>
        <source>Não sei qual conversa retomar.</source>
        <translation>I don't know which conversation to resume.</translation>
    </message>
    <message>
        <source>Não consegui reabrir a sessão — veja o log.</source>
        <translation>Could not reopen the session — see the log.</translation>
    </message>
    <message>
        <source>Reabrindo %@ com o canal, na mesma conversa.</source>
        <translation>Reopening %@ with the channel, in the same conversation.</translation>
    </message>
    <message>
        <source>A mensagem não chegou ao destino.</source>
        <translation>The message did not reach its destination.</translation>
    </message>
    <message>
        <source>%@ aguardando você</source>
        <translation>%@ waiting for you</translation>
    </message>
    <message>
        <source>%@ em execução</source>
        <translation>%@ running</translation>
    </message>
    <message>
        <source>pedido</source>
        <translation>request</translation>
    </message>
    <message>
        <source>retrabalho</source>
        <translation>rework</translation>
    </message>
    <message>
        <source>adendo</source>
        <translation>addendum</translation>
    </message>
    <message>
        <source>reenvio</source>
        <translation>resend</translation>
    </message>
    <message>
        <source>registro</source>
        <translation>record</translation>
    </message>
    <message>
        <source>em execução</source>
        <translation>running</translation>
    </message>
    <message>
        <source>aguardando você</source>
        <translation>waiting for you</translation>
    </message>
    <message>
        <source>concluída</source>
        <translation>done</translation>
    </message>
    <message>
        <source>retrabalho enviado</source>
        <translation>rework sent</translation>
    </message>
    <message>
        <source>não entregue</source>
        <translation>not delivered</translation>
    </message>
    <message>
        <source>relatada</source>
        <translation>reported</translation>
    </message>
    <message>
        <source>Por data — antigo em cima</source>
        <translation>By date — oldest on top</translation>
    </message>
    <message>
        <source>Por data — novo em cima</source>
        <translation>By date — newest on top</translation>
    </message>
    <message>
        <source>Manual (arrastar · J/K)</source>
        <translation>Manual (drag · J/K)</translation>
    </message>
    <message>
        <source>Data ↑</source>
        <translation>Date ↑</translation>
    </message>
    <message>
        <source>Data ↓</source>
        <translation>Date ↓</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Desmarcar</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>Marcar como feito</source>
        <translation>Mark as done</translation>
    </message>
    <message>
        <source>Não consegui criar a pasta da lista de projetos.</source>
        <translation>Could not create the project list's folder.</translation>
    </message>
    <message>
        <source>Não consegui montar o projects.json.</source>
        <translation>Could not build projects.json.</translation>
    </message>
    <message>
        <source>Não consegui gravar o projects.json: %@</source>
        <translation>Could not write projects.json: %@</translation>
    </message>
    <message>
        <source>Projeto</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Checklist</translation>
    </message>
    <message>
        <source>Cada demanda se transforma em uma thread: você comanda, o Claude Code executa. Cada projeto pode ter múltiplas threads.</source>
        <translation>Each request becomes a thread: you direct, Claude Code carries it out. A project can have many threads.</translation>
    </message>
    <message>
        <source>Uma lista para percorrer e recomeçar — rotina, compras, mala. Abre numa janela só dela.</source>
        <translation>A list to go through and start over — routine, shopping, packing. Opens in a window of its own.</translation>
    </message>
    <message>
        <source>Sem tarefas próprias: junta as tarefas das etiquetas escolhidas, de todos os projetos.</source>
        <translation>No tasks of its own: gathers the tasks of the chosen tags from every project.</translation>
    </message>
    <message>
        <source>Não consegui executar o claude: %@</source>
        <translation>Could not run claude: %@</translation>
    </message>
    <message>
        <source>Binário do claude não encontrado. Defina claudePath em ~/.quenvar/config.json.</source>
        <translation>claude binary not found. Set claudePath in ~/.quenvar/config.json.</translation>
    </message>
    <message>
        <source>claude não respondeu em %@ s</source>
        <translation>claude did not answer within %@ s</translation>
    </message>
    <message>
        <source>(nenhuma sessão viva encontrada)</source>
        <translation>(no live session found)</translation>
    </message>
    <message>
        <source>Flag %@ posta.</source>
        <translation>Flag %@ added.</translation>
    </message>
    <message>
        <source>Flag %@ tirada.</source>
        <translation>Flag %@ removed.</translation>
    </message>
    <message>
        <source>Digite o nome da flag e ⌘N.</source>
        <translation>Type the flag's name and ⌘N.</translation>
    </message>
    <message>
        <source>Já existe a flag %@.</source>
        <translation>The flag %@ already exists.</translation>
    </message>
    <message>
        <source>Flag %@ criada.</source>
        <translation>Flag %@ created.</translation>
    </message>
    <message>
        <source>Escreva o nome novo e ⏎ · esc cancela</source>
        <translation>Type the new name and ⏎ · esc cancels</translation>
    </message>
    <message>
        <source>Flag renomeada para %@.</source>
        <translation>Flag renamed to %@.</translation>
    </message>
    <message>
        <source>Flag %@ apagada.</source>
        <translation>Flag %@ deleted.</translation>
    </message>
    <message>
        <source> (posta em %@)</source>
        <translation> (on %@)</translation>
    </message>
    <message>
        <source>Apagar %@%@? ⌘⌫ de novo confirma.</source>
        <translation>Delete %@%@? ⌘⌫ again confirms.</translation>
    </message>
    <message>
        <source>Sem thread ou nó em foco — aqui é só a gestão.</source>
        <translation>No thread or node in focus — this is management only.</translation>
    </message>
    <message>
        <source>Nome novo da flag</source>
        <translation>New flag name</translation>
    </message>
    <message>
        <source>Flag para %@…</source>
        <translation>Flag for %@…</translation>
    </message>
    <message>
        <source>a thread</source>
        <translation>the thread</translation>
    </message>
    <message>
        <source>o nó</source>
        <translation>the node</translation>
    </message>
    <message>
        <source>Buscar ou criar flag…</source>
        <translation>Search or create a flag…</translation>
    </message>
    <message>
        <source>⏎ cria a flag “%@”.</source>
        <translation>⏎ creates the flag “%@”.</translation>
    </message>
    <message>
        <source>Nenhuma flag ainda. Digite um nome e ⏎ para criar.</source>
        <translation>No flags yet. Type a name and ⏎ to create one.</translation>
    </message>
    <message>
        <source>põe/tira</source>
        <translation>toggle</translation>
    </message>
    <message>
        <source>cria</source>
        <translation>create</translation>
    </message>
    <message>
        <source>nova</source>
        <translation>new</translation>
    </message>
    <message>
        <source>cor</source>
        <translation>colour</translation>
    </message>
    <message>
        <source>renomeia</source>
        <translation>rename</translation>
    </message>
    <message>
        <source>apaga</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>fecha</source>
        <translation>close</translation>
    </message>
    <message>
        <source>apagar?</source>
        <translation>delete?</translation>
    </message>
    <message>
        <source>Flag “%@”, marcada por você · f põe e tira</source>
        <translation>Flag “%@”, set by you · f toggles it</translation>
    </message>
    <message>
        <source>Flag %@</source>
        <translation>Flag %@</translation>
    </message>
    <message>
        <source>vermelho</source>
        <translation>red</translation>
    </message>
    <message>
        <source>laranja</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>amarelo</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>verde</source>
        <translation>green</translation>
    </message>
    <message>
        <source>azul</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>roxo</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>rosa</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>cinza</source>
        <translation>gray</translation>
    </message>
    <message>
        <source>ETIQUETAS DA TAREFA</source>
        <translation>TASK TAGS</translation>
    </message>
    <message>
        <source>buscar ou criar etiqueta…</source>
        <translation>search or create a tag…</translation>
    </message>
    <message>
        <source>↑ ↓ anda · ⏎ põe ou tira · nome novo + ⏎ cria · esc fecha</source>
        <translation>↑ ↓ move · ⏎ toggles · new name + ⏎ creates · esc closes</translation>
    </message>
    <message>
        <source>criar #%@</source>
        <translation>create #%@</translation>
    </message>
    <message>
        <source>#%@</source>
        <translation>#%@</translation>
    </message>
    <message>
        <source>o projeto %@ não existe.</source>
        <translation>the project %@ does not exist.</translation>
    </message>
    <message>
        <source>ainda não há projeto. Crie um e mande o pedido para ele.</source>
        <translation>there is no project yet. Create one and send the request to it.</translation>
    </message>
    <message>
        <source>não consegui escolher o projeto. Escolha na thread e reenvie.</source>
        <translation>I could not choose the project. Choose it in the thread and send again.</translation>
    </message>
    <message>
        <source>não sei para qual projeto vai. Escolha o projeto na thread e reenvie.</source>
        <translation>I don't know which project this is for. Choose the project in the thread and send again.</translation>
    </message>
    <message>
        <source>O Claude Code não rodou: %@</source>
        <translation>Claude Code did not run: %@</translation>
    </message>
    <message>
        <source>código %@</source>
        <translation>code %@</translation>
    </message>
    <message>
        <source>O agente não conseguiu concluir: %@</source>
        <translation>The agent could not finish: %@</translation>
    </message>
    <message>
        <source>o app foi fechado antes de o agente terminar</source>
        <translation>the app was closed before the agent finished</translation>
    </message>
    <message>
        <source>Já existe um agente %@ neste lugar.</source>
        <translation>There is already an agent %@ in this place.</translation>
    </message>
    <message>
        <source>O agente precisa de um nome.</source>
        <translation>The agent needs a name.</translation>
    </message>
    <message>
        <source>Diga quando usar este agente: é o que faz ele ser chamado.</source>
        <translation>Say when to use this agent: that is what makes it be called.</translation>
    </message>
    <message>
        <source>Não consegui criar a pasta %@.</source>
        <translation>Could not create the folder %@.</translation>
    </message>
    <message>
        <source>Ontem</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Amanhã</source>
        <translation>Tomorrow</translation>
    </message>
    <message>
        <source>Escreva a primeira linha do dia.</source>
        <translation>Write the first line of the day.</translation>
    </message>
    <message>
        <source>Escreva o primeiro registro (esc volta à lista).</source>
        <translation>Write the first entry (esc goes back to the list).</translation>
    </message>
    <message>
        <source>Escreva a primeira demanda (esc volta à lista).</source>
        <translation>Write the first request (esc goes back to the list).</translation>
    </message>
    <message>
        <source>⌘L volta para a lista.</source>
        <translation>⌘L goes back to the list.</translation>
    </message>
    <message>
        <source>Tarefas recolhidas. ⌥⌘T abre de novo.</source>
        <translation>Tasks collapsed. ⌥⌘T opens them again.</translation>
    </message>
    <message>
        <source>Tarefas à vista.</source>
        <translation>Tasks in view.</translation>
    </message>
    <message>
        <source>Abrir a coluna de tarefas (⌥⌘T)</source>
        <translation>Open the tasks column (⌥⌘T)</translation>
    </message>
    <message>
        <source>Abrir a coluna de tarefas</source>
        <translation>Open the tasks column</translation>
    </message>
    <message>
        <source>REFERÊNCIAS</source>
        <translation>REFERENCES</translation>
    </message>
    <message>
        <source>Anexos de %@ (⇧I)</source>
        <translation>Attachments of %@ (⇧I)</translation>
    </message>
    <message>
        <source>Buscar nos arquivos de %@ (⇧I)</source>
        <translation>Search the files of %@ (⇧I)</translation>
    </message>
    <message>
        <source>Cadastrar link, contato ou arquivo neste projeto</source>
        <translation>Add a link, contact or file to this project</translation>
    </message>
    <message>
        <source>Abrir a pasta reference/ no gerenciador de arquivos</source>
        <translation>Open the reference/ folder in the file manager</translation>
    </message>
    <message>
        <source>arraste arquivos aqui — eles são copiados para reference/</source>
        <translation>drag files here — they are copied into reference/</translation>
    </message>
    <message>
        <source>%@ · %@ — clique para %@</source>
        <translation>%@ · %@ — click to %@</translation>
    </message>
    <message>
        <source>Copiar caminho</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>Atalhos do teclado</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Todos os atalhos do teclado (?)</source>
        <translation>All keyboard shortcuts (?)</translation>
    </message>
    <message>
        <source>qualquer tecla fecha</source>
        <translation>any key closes</translation>
    </message>
    <message>
        <source>Enviar para o orquestrador</source>
        <translation>Send to the orchestrator</translation>
    </message>
    <message>
        <source>informações adicionais (opcional)</source>
        <translation>additional information (optional)</translation>
    </message>
    <message>
        <source>Vão junto todos os dados da tarefa: projeto, seção, data, repetição, etiquetas, link, nota e anexos.</source>
        <translation>Every detail of the task goes along: project, section, date, repetition, tags, link, note and attachments.</translation>
    </message>
    <message>
        <source>⌘⏎ envia · esc desiste</source>
        <translation>⌘⏎ sends · esc gives up</translation>
    </message>
    <message>
        <source>“%@” foi para o orquestrador.</source>
        <translation>“%@” went to the orchestrator.</translation>
    </message>
    <message>
        <source>Impresso em %@</source>
        <translation>Printed on %@</translation>
    </message>
    <message>
        <source>Nada para desfazer nesta coluna.</source>
        <translation>Nothing to undo in this column.</translation>
    </message>
    <message>
        <source>Nada para refazer nesta coluna.</source>
        <translation>Nothing to redo in this column.</translation>
    </message>
    <message>
        <source>Desfeito: %@</source>
        <translation>Undone: %@</translation>
    </message>
    <message>
        <source>Refeito: %@</source>
        <translation>Redone: %@</translation>
    </message>
    <message>
        <source>Não desfiz “%@”: %@</source>
        <translation>Did not undo “%@”: %@</translation>
    </message>
    <message>
        <source>Não refiz “%@”: %@</source>
        <translation>Did not redo “%@”: %@</translation>
    </message>
    <message>
        <source>%@ está ilegível e não gravei por cima.</source>
        <translation>%@ cannot be read, so I did not write over it.</translation>
    </message>
    <message>
        <source>%@ está ilegível (%@): não gravei por cima.</source>
        <translation>%@ cannot be read (%@), so I did not write over it.</translation>
    </message>
    <message>
        <source>Sigo com a última configuração que abriu sem erro.</source>
        <translation>I am going on with the last settings that opened without an error.</translation>
    </message>
    <message>
        <source>Sigo com os ajustes padrão até que ele seja corrigido.</source>
        <translation>I am going on with the default settings until it is mended.</translation>
    </message>
    <message>
        <source>%@ na linha %@, coluna %@</source>
        <translation>%@ at line %@, column %@</translation>
    </message>
    <message>
        <source>o conteúdo não tem a forma esperada</source>
        <translation>the content is not in the expected form</translation>
    </message>
    <message>
        <source>não está no formato INI das preferências</source>
        <translation>it is not in the preferences' INI format</translation>
    </message>
    <message>
        <source>não consegui ler o arquivo</source>
        <translation>I could not read the file</translation>
    </message>
    <message>
        <source>Preferências não gravadas</source>
        <translation>Preferences not saved</translation>
    </message>
    <message>
        <source>não consegui gravar %@.</source>
        <translation>could not write %@.</translation>
    </message>
    <message>
        <source>renomear thread</source>
        <translation>rename thread</translation>
    </message>
    <message>
        <source>arquivar/reabrir thread</source>
        <translation>archive/reopen thread</translation>
    </message>
    <message>
        <source>arquivar</source>
        <translation>archive</translation>
    </message>
    <message>
        <source>apagar thread</source>
        <translation>delete thread</translation>
    </message>
    <message>
        <source>apagar registro</source>
        <translation>delete entry</translation>
    </message>
    <message>
        <source>reescrever registro</source>
        <translation>rewrite entry</translation>
    </message>
    <message>
        <source>marcar caixinha</source>
        <translation>tick checkbox</translation>
    </message>
    <message>
        <source>criar tarefa</source>
        <translation>create task</translation>
    </message>
    <message>
        <source>editar tarefa</source>
        <translation>edit task</translation>
    </message>
    <message>
        <source>apagar tarefa</source>
        <translation>delete task</translation>
    </message>
    <message>
        <source>adiar tarefa</source>
        <translation>postpone task</translation>
    </message>
    <message>
        <source>recuar tarefa</source>
        <translation>indent task</translation>
    </message>
    <message>
        <source>mover tarefa</source>
        <translation>move task</translation>
    </message>
    <message>
        <source>marcar/desmarcar tarefa</source>
        <translation>check/uncheck task</translation>
    </message>
    <message>
        <source>desmarcar concluídas</source>
        <translation>uncheck done tasks</translation>
    </message>
    <message>
        <source>restaurar versão</source>
        <translation>restore version</translation>
    </message>
    <message>
        <source>migrar tarefa</source>
        <translation>migrate task</translation>
    </message>
    <message>
        <source>mover tarefa de projeto</source>
        <translation>move task to another project</translation>
    </message>
    <message>
        <source>Não consegui registrar %@</source>
        <translation>Could not register %@</translation>
    </message>
    <message>
        <source> e </source>
        <translation> and </translation>
    </message>
    <message>
        <source>O atalho pode estar em uso por outro app, ou a combinação em ~/.quenvar/config.json é inválida. Edite &quot;hotkey&quot; ou &quot;textHotkey&quot; e use &quot;Recarregar config&quot; no menu.</source>
        <translation>The shortcut may be in use by another app, or the combination in ~/.quenvar/config.json is invalid. Edit &quot;hotkey&quot; or &quot;textHotkey&quot; and use &quot;Recarregar config&quot; in the menu.</translation>
    </message>
    <message>
        <source>claude saiu com código %@</source>
        <translation>claude exited with code %@</translation>
    </message>
    <message>
        <source>Projeto não existe. Mandei para %@ — crie o projeto pelo assistente se quiser um lugar próprio.</source>
        <translation>The project does not exist. I sent it to %@ — create the project with the assistant if you want a place of its own.</translation>
    </message>
    <message>
        <source>disse ter entregue em &quot;%@&quot;, que não é sessão aberta</source>
        <translation>said it delivered to &quot;%@&quot;, which is not an open session</translation>
    </message>
    <message>
        <source>resposta fora do combinado: %@</source>
        <translation>answer outside the agreed form: %@</translation>
    </message>
    <message>
        <source>o roteador não disse o que fez</source>
        <translation>the router did not say what it did</translation>
    </message>
    <message>
        <source>Registro manual guardado em %@.</source>
        <translation>Manual record kept in %@.</translation>
    </message>
    <message>
        <source>Não consegui guardar o registro manual.</source>
        <translation>I could not keep the manual record.</translation>
    </message>
    <message>
        <source>não consegui gravar o registro</source>
        <translation>could not write the record</translation>
    </message>
    <message>
        <source>%@ não está aberto. Use o comando por texto para escolher o destino.</source>
        <translation>%@ is not open. Use the text command to choose the destination.</translation>
    </message>
    <message>
        <source>Criar uma timeline nova</source>
        <translation>Start a new timeline</translation>
    </message>
    <message>
        <source>o assunto nasce com a primeira frase deste registro</source>
        <translation>the subject comes from this record's first sentence</translation>
    </message>
    <message>
        <source>registro · </source>
        <translation>record · </translation>
    </message>
    <message>
        <source>REGISTRO EM %@</source>
        <translation>RECORD IN %@</translation>
    </message>
    <message>
        <source>Inbox não configurado: ponha o token em Ajustes › Inbox.</source>
        <translation>Inbox not set up: enter its token in Settings › Inbox.</translation>
    </message>
    <message>
        <source>j k ou ↑↓ anda · ⏎ escolhe · n abre nova · esc descarta</source>
        <translation>j k or ↑↓ moves · ⏎ picks · n opens new · esc discards</translation>
    </message>
    <message>
        <source>Não encontrei a sessão %@ aberta — sem ela não há transcrito para seguir.</source>
        <translation>I did not find the session %@ open — without it there is no transcript to follow.</translation>
    </message>
    <message>
        <source>ferramenta</source>
        <translation>tool</translation>
    </message>
    <message>
        <source>tarefa</source>
        <translation>task</translation>
    </message>
    <message>
        <source>O agente parou pedindo permissão.</source>
        <translation>The agent stopped to ask for permission.</translation>
    </message>
    <message>
        <source>O agente parou esperando sua resposta.</source>
        <translation>The agent stopped to wait for your answer.</translation>
    </message>
    <message>
        <source>Execução — %@</source>
        <translation>Run — %@</translation>
    </message>
    <message>
        <source>trabalhando há %@</source>
        <translation>working for %@</translation>
    </message>
    <message>
        <source>parado</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>Fechar o acompanhamento (w)</source>
        <translation>Close the follow-up (w)</translation>
    </message>
    <message>
        <source>trabalhando…</source>
        <translation>working…</translation>
    </message>
    <message>
        <source>Ainda sem falas.</source>
        <translation>Nothing said yet.</translation>
    </message>
    <message>
        <source>Nenhuma fala desde o despacho.</source>
        <translation>Nothing said since the request was sent.</translation>
    </message>
    <message>
        <source>O agente costuma dizer o que vai fazer antes de cada passo; assim que ele falar, aparece aqui.</source>
        <translation>The agent usually says what it will do before each step; as soon as it speaks, it shows here.</translation>
    </message>
    <message>
        <source>· pedindo permissão</source>
        <translation>· asking for permission</translation>
    </message>
    <message>
        <source>· esperando resposta</source>
        <translation>· waiting for an answer</translation>
    </message>
    <message>
        <source>O agente está pedindo permissão</source>
        <translation>The agent is asking for permission</translation>
    </message>
    <message>
        <source>O agente está perguntando</source>
        <translation>The agent is asking</translation>
    </message>
    <message>
        <source>Abrir no terminal</source>
        <translation>Open in terminal</translation>
    </message>
    <message>
        <source>Permitir</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Permitir sempre</source>
        <translation>Always allow</translation>
    </message>
    <message>
        <source>Negar</source>
        <translation>Deny</translation>
    </message>
    <message>
        <source>Comando no terminal</source>
        <translation>Terminal command</translation>
    </message>
    <message>
        <source>Criar arquivo</source>
        <translation>Create file</translation>
    </message>
    <message>
        <source>Editar arquivo</source>
        <translation>Edit file</translation>
    </message>
    <message>
        <source>&quot;r&quot; recomeça um checklist — este projeto não é um.</source>
        <translation>&quot;r&quot; restarts a checklist — this project is not one.</translation>
    </message>
    <message>
        <source>&quot;⇧R&quot; recomeça um checklist — este projeto não é um.</source>
        <translation>&quot;⇧R&quot; restarts a checklist — this project is not one.</translation>
    </message>
    <message>
        <source>Nada marcado para desmarcar.</source>
        <translation>Nothing checked to uncheck.</translation>
    </message>
    <message>
        <source> Guardei o texto na linha do tempo do projeto — abra a sessão e reenvie.</source>
        <translation> I kept the text in the project's timeline — open the session and send it again.</translation>
    </message>
    <message>
        <source>Não consegui subir a sessão no tmux.</source>
        <translation>I could not start the session in tmux.</translation>
    </message>
    <message>
        <source>A sessão não abriu em 45s.</source>
        <translation>The session did not open within 45 s.</translation>
    </message>
    <message>
        <source>A sessão não apareceu em 45s.</source>
        <translation>The session did not appear within 45 s.</translation>
    </message>
    <message>
        <source>A sessão não está aberta e o Relvo não respondeu.</source>
        <translation>The session is not open and Relvo did not answer.</translation>
    </message>
    <message>
        <source>Link copiado: %@</source>
        <translation>Link copied: %@</translation>
    </message>
    <message>
        <source>**Projeto sugerido: %@** — %@</source>
        <translation>**Suggested project: %@** — %@</translation>
    </message>
    <message>
        <source>Custom View sem etiqueta: escolha uma ao editar o projeto.</source>
        <translation>Custom View without a tag: choose one when editing the project.</translation>
    </message>
    <message>
        <source>abrir o chat</source>
        <translation>open the chat</translation>
    </message>
    <message>
        <source>ligar</source>
        <translation>call</translation>
    </message>
    <message>
        <source>abrir no WhatsApp</source>
        <translation>open in WhatsApp</translation>
    </message>
    <message>
        <source>Todos os projetos</source>
        <translation>All projects</translation>
    </message>
    <message>
        <source> · mais %@ %@</source>
        <translation> · %@ more %@</translation>
    </message>
    <message>
        <source>para trás</source>
        <translation>back</translation>
    </message>
    <message>
        <source>para a frente</source>
        <translation>ahead</translation>
    </message>
    <message>
        <source>Nada para trás.</source>
        <translation>Nothing back.</translation>
    </message>
    <message>
        <source>Nada para a frente.</source>
        <translation>Nothing ahead.</translation>
    </message>
    <message>
        <source>Não achei o projeto %@ — pode ter mudado de nome.</source>
        <translation>Could not find the project %@ — it may have been renamed.</translation>
    </message>
    <message>
        <source>Abrindo o checklist %@.</source>
        <translation>Opening the checklist %@.</translation>
    </message>
    <message>
        <source>Não achei esse contato — pode ter sido apagado.</source>
        <translation>Could not find that contact — it may have been deleted.</translation>
    </message>
    <message>
        <source>%@ não tem número nem link para abrir.</source>
        <translation>%@ has no number or link to open.</translation>
    </message>
    <message>
        <source>%@: %@.</source>
        <translation>%@: %@.</translation>
    </message>
    <message>
        <source>Não achei %@ — a thread pode ter sido apagada.</source>
        <translation>Could not find %@ — the thread may have been deleted.</translation>
    </message>
    <message>
        <source>Não achei o Vim neste computador.</source>
        <translation>Could not find Vim on this computer.</translation>
    </message>
    <message>
        <source>%@ já está aberto no Vim — feche lá para o texto voltar.</source>
        <translation>%@ is already open in Vim — close it there for the text to come back.</translation>
    </message>
    <message>
        <source>Não consegui preparar o arquivo: %@</source>
        <translation>Could not prepare the file: %@</translation>
    </message>
    <message>
        <source>Aberto no Vim — ao sair (:wq), o texto volta para o nó.</source>
        <translation>Open in Vim — on leaving (:wq), the text goes back to the node.</translation>
    </message>
    <message>
        <source>Aberta pela demanda %@ · ⌘L volta para a lista.</source>
        <translation>Opened at request %@ · ⌘L goes back to the list.</translation>
    </message>
    <message>
        <source>Aberta pelo link %@.</source>
        <translation>Opened from the link %@.</translation>
    </message>
    <message>
        <source>Nada registrado em %@ ainda — </source>
        <translation>Nothing recorded %@ yet — </translation>
    </message>
    <message>
        <source>o que você escrever aqui abre o dia.</source>
        <translation>what you write here opens the day.</translation>
    </message>
    <message>
        <source>Nada registrado em %@.</source>
        <translation>Nothing recorded on %@.</translation>
    </message>
    <message>
        <source>Abrindo %@</source>
        <translation>Opening %@</translation>
    </message>
    <message>
        <source> · mais %@ no relato</source>
        <translation> · %@ more in the report</translation>
    </message>
    <message>
        <source>Nenhum link no relato desta demanda.</source>
        <translation>No link in this request's report.</translation>
    </message>
    <message>
        <source>Não há texto neste nó para copiar.</source>
        <translation>There is no text in this node to copy.</translation>
    </message>
    <message>
        <source>Relato de %@ copiado · %@ caracteres · ⇧Y copia o link.</source>
        <translation>Report of %@ copied · %@ characters · ⇧Y copies the link.</translation>
    </message>
    <message>
        <source>Registro de %@ copiado · %@ caracteres · ⇧Y copia o link.</source>
        <translation>Record of %@ copied · %@ characters · ⇧Y copies the link.</translation>
    </message>
    <message>
        <source>Pedido de %@ copiado · %@ caracteres · ⇧Y copia o link.</source>
        <translation>Request of %@ copied · %@ characters · ⇧Y copies the link.</translation>
    </message>
    <message>
        <source>Criar o projeto “%@”…</source>
        <translation>Create the project “%@”…</translation>
    </message>
    <message>
        <source>Abrindo %@.</source>
        <translation>Opening %@.</translation>
    </message>
    <message>
        <source>Filtrando por %@.</source>
        <translation>Filtering by %@.</translation>
    </message>
    <message>
        <source>Mostrando todos os projetos.</source>
        <translation>Showing all projects.</translation>
    </message>
    <message>
        <source>Tarefa movida para %@.</source>
        <translation>Task moved to %@.</translation>
    </message>
    <message>
        <source>Mostrando as arquivadas · ⌘1 volta às abertas</source>
        <translation>Showing the archived ones · ⌘1 goes back to the open ones</translation>
    </message>
    <message>
        <source>Mostrando as abertas.</source>
        <translation>Showing the open ones.</translation>
    </message>
    <message>
        <source>/%@ · nada nesta thread</source>
        <translation>/%@ · nothing in this thread</translation>
    </message>
    <message>
        <source>/%@ · %@ de %@ · n N · esc</source>
        <translation>/%@ · %@ of %@ · n N · esc</translation>
    </message>
    <message>
        <source>Nenhum link nesta thread.</source>
        <translation>No link in this thread.</translation>
    </message>
    <message>
        <source>Anexo: %@</source>
        <translation>Attachment: %@</translation>
    </message>
    <message>
        <source>%@ anexos colados.</source>
        <translation>%@ attachments pasted.</translation>
    </message>
    <message>
        <source>Abrindo o link %@.</source>
        <translation>Opening link %@.</translation>
    </message>
    <message>
        <source>Só dá para parar um pedido que o agente ainda está fazendo.</source>
        <translation>Only a request the agent is still working on can be stopped.</translation>
    </message>
    <message>
        <source>Não achei a pasta de %@.</source>
        <translation>Could not find the folder of %@.</translation>
    </message>
    <message>
        <source>%@ roda no %@, fora do tmux — trouxe a janela dele para a frente.</source>
        <translation>%@ runs in %@, outside tmux — brought its window to the front.</translation>
    </message>
    <message>
        <source>Abrindo a sessão de %@ no terminal.</source>
        <translation>Opening the session of %@ in the terminal.</translation>
    </message>
    <message>
        <source>⌘. de novo (ou "Parar mesmo?") interrompe o agente de %@ · esc desiste</source>
        <translation>⌘. again (or "Really stop?") interrupts the agent of %@ · esc gives up</translation>
    </message>
    <message>
        <source>Interrompendo e levantando o que foi feito…</source>
        <translation>Interrupting and gathering what was done…</translation>
    </message>
    <message>
        <source>Não achei a sessão de %@ no tmux — nada foi interrompido.</source>
        <translation>Could not find the tmux session of %@ — nothing was interrupted.</translation>
    </message>
    <message>
        <source>Interrompido — o que foi feito está no relato do nó.</source>
        <translation>Interrupted — what was done is in the node's report.</translation>
    </message>
    <message>
        <source>transcrevendo o áudio…</source>
        <translation>transcribing the audio…</translation>
    </message>
    <message>
        <source>escolhendo o destino…</source>
        <translation>choosing the destination…</translation>
    </message>
    <message>
        <source>entregando a %@…</source>
        <translation>delivering to %@…</translation>
    </message>
    <message>
        <source>⏎ envia · esc cancela</source>
        <translation>⏎ sends · esc cancels</translation>
    </message>
    <message>
        <source>Gravando · %@s</source>
        <translation>Recording · %@s</translation>
    </message>
    <message>
        <source>Enter ou v envia · Esc cancela</source>
        <translation>Enter or v sends · Esc cancels</translation>
    </message>
    <message>
        <source>Transcrevendo…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <source>Enviando…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>Esc fecha</source>
        <translation>Esc closes</translation>
    </message>
    <message>
        <source>Ditado enviado direto para %@.</source>
        <translation>Dictation sent straight to %@.</translation>
    </message>
    <message>
        <source>Ditado enviado ao orquestrador.</source>
        <translation>Dictation sent to the orchestrator.</translation>
    </message>
    <message>
        <source>Ditado enviado em %@.</source>
        <translation>Dictation sent in %@.</translation>
    </message>
    <message>
        <source>**Interrompido às %@** pelo Tarvix — Esc na sessão `%@`. O que aconteceu desde o pedido (%@):</source>
        <translation>**Interrupted at %@** by Tarvix — Esc in the session `%@`. What happened since the request (%@):</translation>
    </message>
    <message>
        <source>Para seguir: `r` diz o que corrigir, `O` acrescenta ao pedido.</source>
        <translation>To go on: `r` says what to fix, `O` adds to the request.</translation>
    </message>
    <message>
        <source>Permissões pendentes</source>
        <translation>Permissions pending</translation>
    </message>
    <message>
        <source>Pronto · %@ ditar · %@ digitar</source>
        <translation>Ready · %@ dictate · %@ type</translation>
    </message>
    <message>
        <source>Ditar agora</source>
        <translation>Dictate now</translation>
    </message>
    <message>
        <source>Comando por texto…</source>
        <translation>Text command…</translation>
    </message>
    <message>
        <source>Capturar no inbox…</source>
        <translation>Capture to the inbox…</translation>
    </message>
    <message>
        <source>Capturar a tela e anotar…</source>
        <translation>Capture the screen and annotate…</translation>
    </message>
    <message>
        <source>Lançador…</source>
        <translation>Launcher…</translation>
    </message>
    <message>
        <source>Demandas…</source>
        <translation>Requests…</translation>
    </message>
    <message>
        <source>Sessões</source>
        <translation>Sessions</translation>
    </message>
    <message>
        <source>Tarefas de hoje…</source>
        <translation>Today's tasks…</translation>
    </message>
    <message>
        <source>Últimos ditados</source>
        <translation>Latest dictations</translation>
    </message>
    <message>
        <source>Ajustes…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Diagnóstico</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Abrir config.json</source>
        <translation>Open config.json</translation>
    </message>
    <message>
        <source>Abrir histórico</source>
        <translation>Open history</translation>
    </message>
    <message>
        <source>Abrir log</source>
        <translation>Open log</translation>
    </message>
    <message>
        <source>Abrir debug no navegador</source>
        <translation>Open debug in the browser</translation>
    </message>
    <message>
        <source>Recarregar config</source>
        <translation>Reload config</translation>
    </message>
    <message>
        <source>Sair do Tarvix</source>
        <translation>Quit Tarvix</translation>
    </message>
    <message>
        <source>Nenhuma sessão aberta</source>
        <translation>No open session</translation>
    </message>
    <message>
        <source> — trabalhando</source>
        <translation> — working</translation>
    </message>
    <message>
        <source>Abrir sessão de…</source>
        <translation>Open a session of…</translation>
    </message>
    <message>
        <source>Mantendo acordado %@</source>
        <translation>Keeping awake %@</translation>
    </message>
    <message>
        <source>Manter acordado</source>
        <translation>Keep awake</translation>
    </message>
    <message>
        <source>30 minutos</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 hora</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>2 horas</source>
        <translation>2 hours</translation>
    </message>
    <message>
        <source>4 horas</source>
        <translation>4 hours</translation>
    </message>
    <message>
        <source>Até eu desligar</source>
        <translation>Until I turn it off</translation>
    </message>
    <message>
        <source>Desligar</source>
        <translation>Turn off</translation>
    </message>
    <message>
        <source>O Relvo não respondeu.</source>
        <translation>Relvo did not answer.</translation>
    </message>
    <message>
        <source>reviews.json está ilegível: não gravei por cima.</source>
        <translation>reviews.json is unreadable: I did not write over it.</translation>
    </message>
    <message>
        <source>Não consegui gravar o reviews.json (%@).</source>
        <translation>I could not save reviews.json (%@).</translation>
    </message>
    <message>
        <source>Só dá para aprovar a demanda que está aguardando você.</source>
        <translation>Only a request that is waiting for you can be approved.</translation>
    </message>
    <message>
        <source>Demanda %@ aprovada.</source>
        <translation>Request %@ approved.</translation>
    </message>
    <message>
        <source>Nada para arquivar aqui.</source>
        <translation>Nothing to archive here.</translation>
    </message>
    <message>
        <source>Tudo arquivado em %@ — &quot;e&quot; agora arquiva a thread.</source>
        <translation>Everything archived in %@ — &quot;e&quot; now archives the thread.</translation>
    </message>
    <message>
        <source>Demanda %@ arquivada (c mostra as arquivadas).</source>
        <translation>Request %@ archived (c shows the archived ones).</translation>
    </message>
    <message>
        <source>%@ fechado — continua no Diário.</source>
        <translation>%@ closed — it stays in the Journal.</translation>
    </message>
    <message>
        <source>%@ saiu da visão geral — continua em %@.</source>
        <translation>%@ left the overview — it stays in %@.</translation>
    </message>
    <message>
        <source>%@ voltou para a visão geral.</source>
        <translation>%@ is back in the overview.</translation>
    </message>
    <message>
        <source>%@ arquivada no projeto — está na aba Arquivadas.</source>
        <translation>%@ archived in the project — it is on the Archived tab.</translation>
    </message>
    <message>
        <source>%@ reaberta.</source>
        <translation>%@ reopened.</translation>
    </message>
    <message>
        <source>%@ não tem agente: a thread continua manual.</source>
        <translation>%@ has no agent: the thread stays manual.</translation>
    </message>
    <message>
        <source>A thread não tem registro para mandar ao agente.</source>
        <translation>The thread has no record to send to the agent.</translation>
    </message>
    <message>
        <source>%@ foi para o agente de %@ como pedido.</source>
        <translation>%@ went to the agent of %@ as a request.</translation>
    </message>
    <message>
        <source>%@ sumiu antes de ir para o agente: nada foi mandado.</source>
        <translation>%@ was gone before it went to the agent: nothing was sent.</translation>
    </message>
    <message>
        <source>Curto demais para virar demanda.</source>
        <translation>Too short to become a request.</translation>
    </message>
    <message>
        <source>Registro guardado.</source>
        <translation>Record saved.</translation>
    </message>
    <message>
        <source>Comentário guardado.</source>
        <translation>Comment saved.</translation>
    </message>
    <message>
        <source>Demanda enviada em %@.</source>
        <translation>Request sent in %@.</translation>
    </message>
    <message>
        <source>Retrabalho enviado em </source>
        <translation>Rework sent in </translation>
    </message>
    <message>
        <source>Adendo enviado em </source>
        <translation>Addendum sent in </translation>
    </message>
    <message>
        <source>Demanda %@ reenviada.</source>
        <translation>Request %@ sent again.</translation>
    </message>
    <message>
        <source>Registro apagado.</source>
        <translation>Record deleted.</translation>
    </message>
    <message>
        <source>Thread %@ apagada da lista.</source>
        <translation>Thread %@ deleted from the list.</translation>
    </message>
    <message>
        <source>Thread passou para ordem manual.</source>
        <translation>The thread now keeps a manual order.</translation>
    </message>
    <message>
        <source>Ordem manual — arraste pela alça ou J/K.</source>
        <translation>Manual order — drag by the handle or use J/K.</translation>
    </message>
    <message>
        <source>Por data: o mais novo em cima.</source>
        <translation>By date: newest on top.</translation>
    </message>
    <message>
        <source>Por data: o mais antigo em cima.</source>
        <translation>By date: oldest on top.</translation>
    </message>
    <message>
        <source>Data do registro mudada.</source>
        <translation>Record date changed.</translation>
    </message>
    <message>
        <source>Registro de volta à hora original.</source>
        <translation>Record back at its original time.</translation>
    </message>
    <message>
        <source>⏎ confirma · esc cancela</source>
        <translation>⏎ confirms · esc cancels</translation>
    </message>
    <message>
        <source>Thread %@ renomeada.</source>
        <translation>Thread %@ renamed.</translation>
    </message>
    <message>
        <source>Só dá para reescrever registro manual — o que foi para um agente ficou como foi.</source>
        <translation>Only a manual record can be rewritten — what went to an agent stays as it was.</translation>
    </message>
    <message>
        <source>Missão não se reescreve: apague (d d) e leve de novo pelo Diário.</source>
        <translation>A mission is not rewritten: delete it (d d) and bring it again through the Journal.</translation>
    </message>
    <message>
        <source>⌘⏎ confirma · esc cancela</source>
        <translation>⌘⏎ confirms · esc cancels</translation>
    </message>
    <message>
        <source>Registro reescrito.</source>
        <translation>Record rewritten.</translation>
    </message>
    <message>
        <source>⏎ envia · ⇧⏎ nova linha · esc volta</source>
        <translation>⏎ sends · ⇧⏎ new line · esc goes back</translation>
    </message>
    <message>
        <source>Só arquivo Markdown (.md) vira %@.</source>
        <translation>Only a Markdown file (.md) becomes a %@.</translation>
    </message>
    <message>
        <source>nó</source>
        <translation>node</translation>
    </message>
    <message>
        <source>Não consegui ler %@.</source>
        <translation>I could not read %@.</translation>
    </message>
    <message>
        <source>Abra uma thread para o arquivo virar um nó dela.</source>
        <translation>Open a thread for the file to become one of its nodes.</translation>
    </message>
    <message>
        <source>%@ está vazio.</source>
        <translation>%@ is empty.</translation>
    </message>
    <message>
        <source>%@ virou um nó de &quot;%@&quot; — o arquivo continua nas referências.</source>
        <translation>%@ became a node of &quot;%@&quot; — the file stays in the references.</translation>
    </message>
    <message>
        <source>Filtre por um projeto (ou abra uma thread dele) para a thread nascer nele.</source>
        <translation>Filter by a project (or open one of its threads) for the thread to start in it.</translation>
    </message>
    <message>
        <source>%@ virou a thread &quot;%@&quot; — o arquivo continua nas referências.</source>
        <translation>%@ became the thread &quot;%@&quot; — the file stays in the references.</translation>
    </message>
    <message>
        <source>⏎ vai para a lista · esc limpa</source>
        <translation>⏎ goes to the list · esc clears</translation>
    </message>
    <message>
        <source>Mostrando as arquivadas desta thread.</source>
        <translation>Showing this thread's archived records.</translation>
    </message>
    <message>
        <source>Filtro de projeto limpo.</source>
        <translation>Project filter cleared.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto para ver o material dele.</source>
        <translation>Open a thread or filter by a project to see its material.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto para abrir o checklist dele.</source>
        <translation>Open a thread or filter by a project to open its checklist.</translation>
    </message>
    <message>
        <source>%@ não é um checklist — o tipo se muda ao editar o projeto.</source>
        <translation>%@ is not a checklist — the kind is changed by editing the project.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto para chamar a sessão dele.</source>
        <translation>Open a thread or filter by a project to call its session.</translation>
    </message>
    <message>
        <source>Já estamos em %@.</source>
        <translation>Already in %@.</translation>
    </message>
    <message>
        <source>Registro manual não se aprova — ele só conta o que aconteceu.</source>
        <translation>A manual record is not approved — it only tells what happened.</translation>
    </message>
    <message>
        <source>Só dá para reprovar a demanda que está aguardando você.</source>
        <translation>Only the request waiting for you can be sent back.</translation>
    </message>
    <message>
        <source>link %@… · ⏎ abre</source>
        <translation>link %@… · ⏎ opens</translation>
    </message>
    <message>
        <source>Intervalo: %@ dias · ⏎ grava</source>
        <translation>Interval: %@ days · ⏎ saves</translation>
    </message>
    <message>
        <source>j k anda · / busca · ⏎ tarefas · c renomeia · n cria · d d apaga · esc fecha</source>
        <translation>j k moves · / searches · ⏎ tasks · c renames · n creates · d d deletes · esc closes</translation>
    </message>
    <message>
        <source>Link copiado.</source>
        <translation>Link copied.</translation>
    </message>
    <message>
        <source>Caminho copiado.</source>
        <translation>Path copied.</translation>
    </message>
    <message>
        <source>direto para %@</source>
        <translation>straight to %@</translation>
    </message>
    <message>
        <source>pelo orquestrador</source>
        <translation>through the orchestrator</translation>
    </message>
    <message>
        <source>Pedido escrito…</source>
        <translation>Written request…</translation>
    </message>
    <message>
        <source>Pedido por voz</source>
        <translation>Voice request</translation>
    </message>
    <message>
        <source>Registro no Diário de hoje</source>
        <translation>Entry in today's Diary</translation>
    </message>
    <message>
        <source>Tarefa</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Projeto…</source>
        <translation>Project…</translation>
    </message>
    <message>
        <source>O projeto precisa de um nome.</source>
        <translation>The project needs a name.</translation>
    </message>
    <message>
        <source>Esse nome não vira pasta — use letras ou números.</source>
        <translation>That name makes no folder — use letters or numbers.</translation>
    </message>
    <message>
        <source>Já existe uma pasta em %@.</source>
        <translation>There is already a folder at %@.</translation>
    </message>
    <message>
        <source>Já existe um projeto chamado %@.</source>
        <translation>There is already a project called %@.</translation>
    </message>
    <message>
        <source>Não consegui criar a pasta: %@</source>
        <translation>I couldn't create the folder: %@</translation>
    </message>
    <message>
        <source>Não consegui escrever os arquivos: %@</source>
        <translation>I couldn't write the files: %@</translation>
    </message>
    <message>
        <source>casa, dinheiro, foguete, python…</source>
        <translation>home, money, rocket, python…</translation>
    </message>
    <message>
        <source>Escolher por mim</source>
        <translation>Choose for me</translation>
    </message>
    <message>
        <source>Deixa o Tarvix tirar um ícone estável do nome do projeto</source>
        <translation>Let Tarvix take a stable icon from the project's name</translation>
    </message>
    <message>
        <source>%@ ícones — digite para procurar</source>
        <translation>%@ icons — type to search</translation>
    </message>
    <message>
        <source>nada com esse nome</source>
        <translation>nothing by that name</translation>
    </message>
    <message>
        <source>%@ encontrados</source>
        <translation>%@ found</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta ainda — crie pondo #nome numa tarefa.</source>
        <translation>No tags yet — make one by putting #name in a task.</translation>
    </message>
    <message>
        <source>Escolha uma ou mais — entra a tarefa que tiver qualquer uma delas.</source>
        <translation>Choose one or more — a task with any of them comes in.</translation>
    </message>
    <message>
        <source>Novo projeto</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>nome do projeto</source>
        <translation>project name</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>opcional</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>o que precisa acontecer para este projeto estar pronto</source>
        <translation>what has to happen for this project to be done</translation>
    </message>
    <message>
        <source>uma linha sobre o que é</source>
        <translation>one line on what it is</translation>
    </message>
    <message>
        <source>Avançado</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Repositório</source>
        <translation>Repository</translation>
    </message>
    <message>
        <source>A IA trabalha aqui</source>
        <translation>The AI works here</translation>
    </message>
    <message>
        <source>Desligado, o projeto não entra no roteamento automático — só recebe o que você mandar direto.</source>
        <translation>Off, the project stays out of automatic routing — it only gets what you send it directly.</translation>
    </message>
    <message>
        <source>⌘⏎ cria · esc fecha</source>
        <translation>⌘⏎ creates · esc closes</translation>
    </message>
    <message>
        <source>Criar projeto</source>
        <translation>Create project</translation>
    </message>
    <message>
        <source>Escolhido pelo nome — clique para procurar outro</source>
        <translation>Chosen by the name — click to look for another</translation>
    </message>
    <message>
        <source>Clique para procurar outro</source>
        <translation>Click to look for another</translation>
    </message>
    <message>
        <source>Projeto %@ criado.</source>
        <translation>Project %@ created.</translation>
    </message>
    <message>
        <source>Abertas</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Arquivadas</source>
        <translation>Archived</translation>
    </message>
    <message>
        <source>%@, %@ threads</source>
        <translation>%@, %@ threads</translation>
    </message>
    <message>
        <source>Nenhuma thread arquivada.</source>
        <translation>No archived threads.</translation>
    </message>
    <message>
        <source>Nenhuma thread aberta.</source>
        <translation>No open threads.</translation>
    </message>
    <message>
        <source>· chegou %@</source>
        <translation>· arrived %@</translation>
    </message>
    <message>
        <source>%@ com você</source>
        <translation>%@ with you</translation>
    </message>
    <message numerus="yes">
        <source>%@ threads</source>
        <translation>
            <numerusform>%@ thread</numerusform>
            <numerusform>%@ threads</numerusform>
        </translation>
    </message>
    <message>
        <source>ontem</source>
        <translation>yesterday</translation>
    </message>
    <message>
        <source>· %@ aguardando você</source>
        <translation>· %@ waiting for you</translation>
    </message>
    <message>
        <source>· %@ em execução</source>
        <translation>· %@ running</translation>
    </message>
    <message>
        <source>· tudo revisado</source>
        <translation>· all reviewed</translation>
    </message>
    <message>
        <source>e e ou ⏎</source>
        <translation>e e or ⏎</translation>
    </message>
    <message>
        <source>Desarquivar? Volta para as abertas.</source>
        <translation>Unarchive? It goes back to the open ones.</translation>
    </message>
    <message>
        <source>Desarquivar</source>
        <translation>Unarchive</translation>
    </message>
    <message>
        <source>Arquivar no projeto? Sai das duas listas.</source>
        <translation>Archive in the project? It leaves both lists.</translation>
    </message>
    <message>
        <source>Tirar da visão geral? Continua na lista do projeto.</source>
        <translation>Take out of the overview? It stays in the project's list.</translation>
    </message>
    <message>
        <source>Arquivar</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Apagar esta thread?</source>
        <translation>Delete this thread?</translation>
    </message>
    <message>
        <source>Apagar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>d ou ⏎</source>
        <translation>d or ⏎</translation>
    </message>
    <message>
        <source>Renomear…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Apagar…</source>
        <translation>Delete…</translation>
    </message>
    <message>
        <source>Transformar em thread de IA</source>
        <translation>Turn into an AI thread</translation>
    </message>
    <message>
        <source>Flags da thread…</source>
        <translation>Thread flags…</translation>
    </message>
    <message>
        <source>Copiar link da thread</source>
        <translation>Copy thread link</translation>
    </message>
    <message>
        <source>nada registrado ainda</source>
        <translation>nothing recorded yet</translation>
    </message>
    <message>
        <source>título do assunto</source>
        <translation>subject title</translation>
    </message>
    <message>
        <source>NOVA DEMANDA</source>
        <translation>NEW REQUEST</translation>
    </message>
    <message>
        <source>Título do assunto</source>
        <translation>Subject title</translation>
    </message>
    <message>
        <source>Descreva o pedido — o que precisa acontecer e o contexto que o agente ainda não tem.</source>
        <translation>Describe the request — what needs to happen and the context the agent does not have yet.</translation>
    </message>
    <message>
        <source>Para onde o pedido vai</source>
        <translation>Where the request goes</translation>
    </message>
    <message>
        <source>Arraste arquivos para a janela ou escolha aqui</source>
        <translation>Drag files onto the window or choose them here</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>filtrar…</source>
        <translation>filter…</translation>
    </message>
    <message>
        <source>Limpar o filtro</source>
        <translation>Clear the filter</translation>
    </message>
    <message>
        <source>Parar o ditado (v)</source>
        <translation>Stop dictation (v)</translation>
    </message>
    <message>
        <source>Novo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Novo pedido (n) · a seta mostra as outras opções: voz, registro, tarefa, projeto</source>
        <translation>New request (n) · the arrow shows the other options: voice, entry, task, project</translation>
    </message>
    <message>
        <source>Filtrar por projeto (p ou ⌘O)</source>
        <translation>Filter by project (p or ⌘O)</translation>
    </message>
    <message>
        <source>Arquivado</source>
        <translation>Archived</translation>
    </message>
    <message>
        <source>Projeto arquivado: fora do ⌘O e da revisão. Desarquive pela paleta ou na edição.</source>
        <translation>Archived project: out of ⌘O and of the review. Unarchive it from the palette or when editing.</translation>
    </message>
    <message>
        <source>Ajustes do projeto</source>
        <translation>Project settings</translation>
    </message>
    <message>
        <source>Arraste para mudar a largura da lista</source>
        <translation>Drag to change the list's width</translation>
    </message>
    <message>
        <source>Atalhos de teclado (?)</source>
        <translation>Keyboard shortcuts (?)</translation>
    </message>
    <message>
        <source>até você desligar</source>
        <translation>until you switch it off</translation>
    </message>
    <message>
        <source>até %@</source>
        <translation>until %@</translation>
    </message>
    <message>
        <source>Não consegui alterar a abertura no login</source>
        <translation>Could not change opening at login</translation>
    </message>
    <message>
        <source>Dá para ajustar à mão em Ajustes › Geral › Itens de Início de Sessão.</source>
        <translation>You can set it by hand in your desktop's startup applications settings.</translation>
    </message>
    <message>
        <source>Capturado</source>
        <translation>Captured</translation>
    </message>
    <message>
        <source>Pressione a tecla do atalho</source>
        <translation>Press the shortcut key</translation>
    </message>
    <message>
        <source>esc para cancelar</source>
        <translation>esc to cancel</translation>
    </message>
    <message>
        <source>Ocultar Tarvix</source>
        <translation>Hide Tarvix</translation>
    </message>
    <message>
        <source>Editar</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Refazer</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Colar sem formatação</source>
        <translation>Paste without formatting</translation>
    </message>
    <message>
        <source>Selecionar tudo</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Janela</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Minimizar</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Gravado como &quot;%@&quot; em ~/.quenvar/config.json.</source>
        <translation>Saved as &quot;%@&quot; in ~/.quenvar/config.json.</translation>
    </message>
    <message>
        <source>A versão %@ do Tarvix está disponível.</source>
        <translation>Tarvix version %@ is available.</translation>
    </message>
    <message>
        <source>Você já tem a versão mais recente.</source>
        <translation>You already have the latest version.</translation>
    </message>
    <message>
        <source>Não consegui verificar atualizações</source>
        <translation>Could not check for updates</translation>
    </message>
    <message>
        <source>Verificar atualizações…</source>
        <translation>Check for updates…</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>sessão aberta</source>
        <translation>session open</translation>
    </message>
    <message>
        <source>abre a sessão</source>
        <translation>opens the session</translation>
    </message>
    <message>
        <source>Escolha automática</source>
        <translation>Automatic choice</translation>
    </message>
    <message>
        <source>Anexar</source>
        <translation>Attach</translation>
    </message>
    <message>
        <source>Mais</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Sem título, o assunto é batizado pela primeira frase do pedido.</source>
        <translation>Without a title, the subject is named after the request's first sentence.</translation>
    </message>
    <message>
        <source>O assunto vai se chamar “%@”.</source>
        <translation>The subject will be called “%@”.</translation>
    </message>
    <message>
        <source>O Tarvix escolhe pelo texto</source>
        <translation>Tarvix chooses from the text</translation>
    </message>
    <message>
        <source>Sessões abertas</source>
        <translation>Open sessions</translation>
    </message>
    <message>
        <source>Projetos</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Nova demanda</source>
        <translation>New request</translation>
    </message>
    <message>
        <source>Escolher para qual projeto vai (ou digite :)</source>
        <translation>Choose which project it goes to (or type :)</translation>
    </message>
    <message>
        <source>Tirar o projeto — a IA volta a escolher (⌫ com o campo vazio)</source>
        <translation>Remove the project — the AI chooses again (⌫ with the field empty)</translation>
    </message>
    <message>
        <source>Abrir o compositor grande — título, projeto e texto longo (⌘⇧E)</source>
        <translation>Open the large composer — title, project and long text (⌘⇧E)</translation>
    </message>
    <message>
        <source>Enviar (⏎)</source>
        <translation>Send (⏎)</translation>
    </message>
    <message>
        <source>mensagem…</source>
        <translation>message…</translation>
    </message>
    <message>
        <source>comando…  (: escolhe o projeto)</source>
        <translation>command…  (: chooses the project)</translation>
    </message>
    <message>
        <source>%@ não tem agente: vira registro na linha do tempo</source>
        <translation>%@ has no agent: it becomes a record on the timeline</translation>
    </message>
    <message>
        <source>registro manual: entra na linha do tempo do projeto, sem agente nenhum</source>
        <translation>manual record: goes on the project's timeline, with no agent at all</translation>
    </message>
    <message>
        <source>Vai direto para %@.</source>
        <translation>Goes straight to %@.</translation>
    </message>
    <message>
        <source>sessão a abrir</source>
        <translation>session to open</translation>
    </message>
    <message>
        <source>Vai para o projeto escolhido na lista.</source>
        <translation>Goes to the project chosen in the list.</translation>
    </message>
    <message>
        <source>Sem projeto escolhido, a IA decide para onde vai. Cole ou arraste arquivos para anexar.</source>
        <translation>With no project chosen, the AI decides where it goes. Paste or drag files to attach.</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Trocar o projeto</source>
        <translation>Change the project</translation>
    </message>
    <message>
        <source>Criar projeto novo…</source>
        <translation>Create a new project…</translation>
    </message>
    <message>
        <source>pasta, CLAUDE.md e entrada no Relvo</source>
        <translation>folder, CLAUDE.md and an entry in Relvo</translation>
    </message>
    <message>
        <source>- **Ferramentas usadas:** %@</source>
        <translation>- **Tools used:** %@</translation>
    </message>
    <message>
        <source>- **Arquivos editados:** nenhum</source>
        <translation>- **Files edited:** none</translation>
    </message>
    <message>
        <source>- **Arquivos editados (%@):** %@</source>
        <translation>- **Files edited (%@):** %@</translation>
    </message>
    <message>
        <source>- **Últimos comandos (%@ no total):**</source>
        <translation>- **Last commands (%@ in all):**</translation>
    </message>
    <message>
        <source>- **Última fala do agente:** “%@”</source>
        <translation>- **The agent's last words:** “%@”</translation>
    </message>
    <message>
        <source>- Não achei o transcrito da sessão para ver as ferramentas usadas.</source>
        <translation>- Could not find the session's transcript to see the tools used.</translation>
    </message>
    <message>
        <source>- **Git — mudou desde o pedido, sem commit (%@):**</source>
        <translation>- **Git — changed since the request, not committed (%@):**</translation>
    </message>
    <message>
        <source>- **Git:** nenhum arquivo mudou desde o pedido</source>
        <translation>- **Git:** no file changed since the request</translation>
    </message>
    <message>
        <source>- **Commits desde o pedido (%@):**</source>
        <translation>- **Commits since the request (%@):**</translation>
    </message>
    <message>
        <source>- A pasta do projeto não é um repositório git.</source>
        <translation>- The project folder is not a git repository.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto (p) para ver as tarefas dele.</source>
        <translation>Open a thread or filter by a project (p) to see its tasks.</translation>
    </message>
    <message>
        <source>Nenhuma tarefa ainda — o cria uma.</source>
        <translation>No tasks yet — o creates one.</translation>
    </message>
    <message>
        <source>x marca · m migra · dd apaga · o nova</source>
        <translation>x checks · m migrates · dd deletes · o new</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto (p) para criar tarefa nele.</source>
        <translation>Open a thread or filter by a project (p) to create a task in it.</translation>
    </message>
    <message>
        <source>⏎ cria a seção · esc fecha</source>
        <translation>⏎ creates the section · esc closes</translation>
    </message>
    <message>
        <source>⏎ cria · esc fecha</source>
        <translation>⏎ creates · esc closes</translation>
    </message>
    <message>
        <source>Etiqueta sem tarefa: crie a primeira pelo projeto, com #%@.</source>
        <translation>Tag without tasks: create the first one from the project, with #%@.</translation>
    </message>
    <message>
        <source>Nada casa com &quot;%@&quot;.</source>
        <translation>Nothing matches &quot;%@&quot;.</translation>
    </message>
    <message>
        <source>j k navega · ⇧⇥ volta ao filtro</source>
        <translation>j k navigates · ⇧⇥ back to the filter</translation>
    </message>
    <message>
        <source>Tarefa guardada.</source>
        <translation>Task saved.</translation>
    </message>
    <message>
        <source>Não reconhecido: “%@”. A data ficou como estava.</source>
        <translation>Not recognised: “%@”. The date was left as it was.</translation>
    </message>
    <message>
        <source>“%@” para %@ — some da lista até lá.</source>
        <translation>“%@” moved to %@ — it leaves the list until then.</translation>
    </message>
    <message>
        <source>“%@” para %@.</source>
        <translation>“%@” moved to %@.</translation>
    </message>
    <message>
        <source>Tarefa do Diário vive da data — escreva o novo dia em vez de apagar.</source>
        <translation>A Diary task lives by its date — type the new day instead of clearing it.</translation>
    </message>
    <message>
        <source>Data tirada de “%@”.</source>
        <translation>Date removed from “%@”.</translation>
    </message>
    <message>
        <source>Limpe a busca para reordenar — a lista filtrada esconde vizinhos.</source>
        <translation>Clear the search to reorder — the filtered list hides neighbours.</translation>
    </message>
    <message>
        <source>Repete: próxima em %@.</source>
        <translation>Repeats: next on %@.</translation>
    </message>
    <message>
        <source>Tarefa apagada.</source>
        <translation>Task deleted.</translation>
    </message>
    <message>
        <source>Nada para desmarcar.</source>
        <translation>Nothing to uncheck.</translation>
    </message>
    <message>
        <source>Esta janela é só deste checklist.</source>
        <translation>This window belongs to this checklist only.</translation>
    </message>
    <message>
        <source>Projeto %@.</source>
        <translation>Project %@.</translation>
    </message>
    <message>
        <source>Seção não tem link.</source>
        <translation>A section has no link.</translation>
    </message>
    <message>
        <source>Esta tarefa não tem link — o que tiver :// na frase vira um.</source>
        <translation>This task has no link — anything with :// in the phrase becomes one.</translation>
    </message>
    <message>
        <source>Não consegui abrir %@.</source>
        <translation>Could not open %@.</translation>
    </message>
    <message>
        <source>Não consegui salvar a versão.</source>
        <translation>Could not save the version.</translation>
    </message>
    <message>
        <source>Versão %@ salva.</source>
        <translation>Version %@ saved.</translation>
    </message>
    <message>
        <source>Não achei essa versão.</source>
        <translation>Could not find that version.</translation>
    </message>
    <message>
        <source>Lista voltou à %@ · ⌘Z desfaz.</source>
        <translation>List back to %@ · ⌘Z undoes.</translation>
    </message>
    <message>
        <source>Abra um projeto para ver as threads dele como Kanban.</source>
        <translation>Open a project to see its threads as a Kanban board.</translation>
    </message>
    <message>
        <source>Fazendo</source>
        <translation>Doing</translation>
    </message>
    <message>
        <source>Feito</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>O agente pede esta informação para receber a thread.</source>
        <translation>The agent needs this to take over the thread.</translation>
    </message>
    <message>
        <source>Este quadro não tem coluna de concluídas.</source>
        <translation>This board has no done column.</translation>
    </message>
    <message>
        <source>Tarefa criada: %@</source>
        <translation>Task created: %@</translation>
    </message>
    <message>
        <source>“%@” concluída, sem thread.</source>
        <translation>“%@” completed, no thread.</translation>
    </message>
    <message>
        <source>Toda coluna precisa de um nome.</source>
        <translation>Every column needs a name.</translation>
    </message>
    <message>
        <source>Duas colunas não podem ter o mesmo nome.</source>
        <translation>Two columns cannot have the same name.</translation>
    </message>
    <message>
        <source>O quadro precisa de pelo menos duas colunas.</source>
        <translation>The board needs at least two columns.</translation>
    </message>
    <message>
        <source>O quadro precisa de pelo menos uma coluna de execução.</source>
        <translation>The board needs at least one working column.</translation>
    </message>
    <message>
        <source>Não consegui gravar as colunas.</source>
        <translation>Could not save the columns.</translation>
    </message>
    <message>
        <source>Tarefa trazida de %@ para %@.</source>
        <translation>Task brought from %@ to %@.</translation>
    </message>
    <message>
        <source>Abra uma thread para receber a tarefa — ou solte na lista para virar thread nova.</source>
        <translation>Open a thread to receive the task — or drop it on the list to make a new thread.</translation>
    </message>
    <message>
        <source>Filtre um projeto para a tarefa virar thread nova nele.</source>
        <translation>Filter a project for the task to become a new thread in it.</translation>
    </message>
    <message>
        <source>Tarefa enviada para %@.</source>
        <translation>Task sent to %@.</translation>
    </message>
    <message>
        <source>Tarefa virou assunto novo em %@.</source>
        <translation>Task became a new subject in %@.</translation>
    </message>
    <message>
        <source>Seção não vira demanda.</source>
        <translation>A section does not become a request.</translation>
    </message>
    <message>
        <source>Nenhuma thread aberta para receber a tarefa.</source>
        <translation>No open thread to receive the task.</translation>
    </message>
    <message>
        <source>%@ anexos</source>
        <translation>%@ attachments</translation>
    </message>
    <message>
        <source>%@ · não está neste computador</source>
        <translation>%@ · not on this computer</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Abrir a conversa com um contato (@ no campo vazio)</source>
        <translation>Open the conversation with a contact (@ in the empty field)</translation>
    </message>
    <message>
        <source>Anexar…</source>
        <translation>Attach…</translation>
    </message>
    <message>
        <source>Apontar para um projeto do Tarvix (/ no campo vazio)</source>
        <translation>Point to a Tarvix project (/ in the empty field)</translation>
    </message>
    <message>
        <source>Associar contato</source>
        <translation>Link contact</translation>
    </message>
    <message>
        <source>Associar projeto</source>
        <translation>Link project</translation>
    </message>
    <message>
        <source>Conta a partir da data marcada.</source>
        <translation>Counts from the set date.</translation>
    </message>
    <message>
        <source>Conta a partir do dia em que você marcar como feita.</source>
        <translation>Counts from the day you mark it done.</translation>
    </message>
    <message>
        <source>Copiado</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Corrigir sem mexer na frase</source>
        <translation>Correct without touching the phrase</translation>
    </message>
    <message>
        <source>Diário · %@</source>
        <translation>Diary · %@</translation>
    </message>
    <message>
        <source>Diário · Amanhã</source>
        <translation>Diary · Tomorrow</translation>
    </message>
    <message>
        <source>Diário · Hoje</source>
        <translation>Diary · Today</translation>
    </message>
    <message>
        <source>EEE, d/MM</source>
        <translation>EEE, d/MM</translation>
    </message>
    <message>
        <source>EEE, d/MM 'às' HH:mm</source>
        <translation>EEE, d/MM 'at' HH:mm</translation>
    </message>
    <message>
        <source>Isto não abre: falta o esquema (https://, obsidian://…).</source>
        <translation>This does not open: the scheme is missing (https://, obsidian://…).</translation>
    </message>
    <message>
        <source>Nenhum contato com “%@”.</source>
        <translation>No contact with “%@”.</translation>
    </message>
    <message>
        <source>Nenhum projeto com “%@”.</source>
        <translation>No project with “%@”.</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Tirar</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>a cada N dias</source>
        <translation>every N days</translation>
    </message>
    <message>
        <source>buscar contato…</source>
        <translation>search contact…</translation>
    </message>
    <message>
        <source>buscar projeto…</source>
        <translation>search project…</translation>
    </message>
    <message>
        <source>casa, urgente</source>
        <translation>home, urgent</translation>
    </message>
    <message>
        <source>com hora</source>
        <translation>with time</translation>
    </message>
    <message>
        <source>contato %@</source>
        <translation>contact %@</translation>
    </message>
    <message>
        <source>contato apagado</source>
        <translation>deleted contact</translation>
    </message>
    <message>
        <source>dias</source>
        <translation>days</translation>
    </message>
    <message>
        <source>dias úteis</source>
        <translation>weekdays</translation>
    </message>
    <message>
        <source>https://… · / projeto · @ contato</source>
        <translation>https://… · / project · @ contact</translation>
    </message>
    <message>
        <source>não repete</source>
        <translation>does not repeat</translation>
    </message>
    <message>
        <source>o que mais precisa ser lembrado</source>
        <translation>what else needs remembering</translation>
    </message>
    <message>
        <source>ou cole (⌘V) e arraste para cá</source>
        <translation>or paste (⌘V) and drag here</translation>
    </message>
    <message>
        <source>projeto %@</source>
        <translation>project %@</translation>
    </message>
    <message>
        <source>sem anexo</source>
        <translation>no attachment</translation>
    </message>
    <message>
        <source>sem data</source>
        <translation>no date</translation>
    </message>
    <message>
        <source>sem link</source>
        <translation>no link</translation>
    </message>
    <message>
        <source>sem tag</source>
        <translation>no tag</translation>
    </message>
    <message>
        <source>tirar a data</source>
        <translation>remove the date</translation>
    </message>
    <message>
        <source>toda semana</source>
        <translation>every week</translation>
    </message>
    <message>
        <source>toda semana, no mesmo dia</source>
        <translation>every week, on the same day</translation>
    </message>
    <message>
        <source>todo ano</source>
        <translation>every year</translation>
    </message>
    <message>
        <source>todo ano, na mesma data</source>
        <translation>every year, on the same date</translation>
    </message>
    <message>
        <source>todo dia</source>
        <translation>every day</translation>
    </message>
    <message>
        <source>todo mês</source>
        <translation>every month</translation>
    </message>
    <message>
        <source>todo mês, no mesmo dia</source>
        <translation>every month, on the same day</translation>
    </message>
    <message>
        <source>↑ ↓ anda · ⏎ escolhe o destacado</source>
        <translation>↑ ↓ move · ⏎ picks the highlighted</translation>
    </message>
    <message>
        <source>↑↓ escolhe · ⏎ ou ⇥ usa · esc fecha</source>
        <translation>↑↓ choose · ⏎ or ⇥ use · esc closes</translation>
    </message>
    <message>
        <source>⏎ guarda · ⇧⏎ quebra a linha · ⇥ anda nas fichas · esc fecha</source>
        <translation>⏎ saves · ⇧⏎ breaks the line · ⇥ walks the cards · esc closes</translation>
    </message>
    <message>
        <source>Seção não tem data nem repetição — é só o nome que separa a lista.</source>
        <translation>A section has no date or recurrence — it is only the name that divides the list.</translation>
    </message>
    <message>
        <source>Sem data marcada, conta a partir do dia em que você marcar como feita.</source>
        <translation>Without a set date, counts from the day you mark it done.</translation>
    </message>
    <message>
        <source>Cai sempre no próximo dia de semana, pulando sábado e domingo.</source>
        <translation>Always falls on the next weekday, skipping Saturday and Sunday.</translation>
    </message>
    <message>
        <source>A frase ficou só com marcadores — falta dizer o que é a tarefa.</source>
        <translation>The phrase has only marks — say what the task is.</translation>
    </message>
    <message>
        <source>SEÇÃO</source>
        <translation>SECTION</translation>
    </message>
    <message>
        <source>TAREFA</source>
        <translation>TASK</translation>
    </message>
    <message>
        <source>nota</source>
        <translation>note</translation>
    </message>
    <message>
        <source>sem nota</source>
        <translation>no note</translation>
    </message>
    <message>
        <source>WhatsApp</source>
        <translation>WhatsApp</translation>
    </message>
    <message>
        <source>Google Chat</source>
        <translation>Google Chat</translation>
    </message>
    <message>
        <source>a cada %@ dias</source>
        <translation>every %@ days</translation>
    </message>
    <message>
        <source>todo dia %@</source>
        <translation>every month on day %@</translation>
    </message>
    <message>
        <source>todo %@ de %@</source>
        <translation>every %@ %@</translation>
    </message>
    <message numerus="yes">
        <source>+ %@ conversas acima</source>
        <translation>
            <numerusform>+ %@ conversation above</numerusform>
            <numerusform>+ %@ conversations above</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+ %@ conversas abaixo</source>
        <translation>
            <numerusform>+ %@ conversation below</numerusform>
            <numerusform>+ %@ conversations below</numerusform>
        </translation>
    </message>
    <message>
        <source>%@ ainda não confirmou</source>
        <translation>%@ has not confirmed yet</translation>
    </message>
    <message>
        <source>%@ recebeu às %@ e está trabalhando</source>
        <translation>%@ received it at %@ and is working</translation>
    </message>
    <message>
        <source>Editar — %@</source>
        <translation>Edit — %@</translation>
    </message>
    <message>
        <source>Editar no Vim — %@</source>
        <translation>Edit in Vim — %@</translation>
    </message>
    <message>
        <source>Mudar data e hora…</source>
        <translation>Change date and time…</translation>
    </message>
    <message>
        <source>Nota embaixo — %@</source>
        <translation>Note below — %@</translation>
    </message>
    <message>
        <source>Flags do nó…</source>
        <translation>Node flags…</translation>
    </message>
    <message>
        <source>Arquivar — %@</source>
        <translation>Archive — %@</translation>
    </message>
    <message>
        <source>Apagar — %@</source>
        <translation>Delete — %@</translation>
    </message>
    <message>
        <source>⏎ busca · esc fecha</source>
        <translation>⏎ search · esc closes</translation>
    </message>
    <message>
        <source>nada nesta thread</source>
        <translation>nothing in this thread</translation>
    </message>
    <message>
        <source>%@ de %@ · n N</source>
        <translation>%@ of %@ · n N</translation>
    </message>
    <message>
        <source>Trazer de volta para as abertas (⇧E)</source>
        <translation>Bring back to the open ones (⇧E)</translation>
    </message>
    <message>
        <source>Arquivar a thread (⇧E)</source>
        <translation>Archive the thread (⇧E)</translation>
    </message>
    <message>
        <source>Mostra ou esconde os registros arquivados desta timeline</source>
        <translation>Shows or hides the archived records of this timeline</translation>
    </message>
    <message>
        <source>Esconder arquivados</source>
        <translation>Hide archived</translation>
    </message>
    <message>
        <source>Ver arquivados</source>
        <translation>Show archived</translation>
    </message>
    <message>
        <source>Voltar à hora registrada</source>
        <translation>Back to the logged time</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ações do registro</source>
        <translation>Record actions</translation>
    </message>
    <message>
        <source>arquivada</source>
        <translation>archived</translation>
    </message>
    <message>
        <source>Acompanhar</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Abrir a sessão do agente no terminal (w ou espaço)</source>
        <translation>Open the agent's session in the terminal (w or space)</translation>
    </message>
    <message>
        <source>Copiar link da demanda %@</source>
        <translation>Copy link of request %@</translation>
    </message>
    <message>
        <source>registro manual</source>
        <translation>manual record</translation>
    </message>
    <message>
        <source>Linha do tempo do projeto — nada aqui vai para agente nenhum</source>
        <translation>The project's timeline — nothing here goes to any agent</translation>
    </message>
    <message>
        <source>canal</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>Entregue direto na sessão do agente: os pedidos deste projeto chegam nela na hora, sem fila</source>
        <translation>Delivered straight into the agent's session: this project's requests reach it at once, without a queue</translation>
    </message>
    <message>
        <source>Canal ligado: pedidos chegam direto na sessão do agente</source>
        <translation>Channel on: requests go straight into the agent's session</translation>
    </message>
    <message>
        <source>Ordem dos registros: pela data ou arrumada à mão</source>
        <translation>Order of the records: by date or arranged by hand</translation>
    </message>
    <message>
        <source>Mais ações da thread</source>
        <translation>More thread actions</translation>
    </message>
    <message>
        <source>buscar nos nós…</source>
        <translation>search the nodes…</translation>
    </message>
    <message>
        <source>Anterior (N)</source>
        <translation>Previous (N)</translation>
    </message>
    <message>
        <source>Próximo (n)</source>
        <translation>Next (n)</translation>
    </message>
    <message>
        <source>Fechar a busca (esc)</source>
        <translation>Close the search (esc)</translation>
    </message>
    <message>
        <source>Nada registrado ainda. A primeira linha abre o dia.</source>
        <translation>Nothing recorded yet. The first line opens the day.</translation>
    </message>
    <message>
        <source>o que aconteceu…</source>
        <translation>what happened…</translation>
    </message>
    <message>
        <source>Registrar</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Escolha uma thread à esquerda.</source>
        <translation>Choose a thread on the left.</translation>
    </message>
    <message>
        <source>Não consegui criar o projeto.</source>
        <translation>I couldn't create the project.</translation>
    </message>
    <message>
        <source>Projeto criado</source>
        <translation>Project created</translation>
    </message>
    <message>
        <source>Nenhum projeto recebe este pedido. Que tal criar um?</source>
        <translation>No project takes this request. How about creating one?</translation>
    </message>
    <message>
        <source>%@ foi criado e o pedido seguiu para ele.</source>
        <translation>%@ was created and the request went on to it.</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Objetivo</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Criar projeto e enviar o pedido</source>
        <translation>Create the project and send the request</translation>
    </message>
    <message numerus="yes">
        <source>%@ aparecem mais tarde · a próxima às %@</source>
        <translation>
            <numerusform>%@ appears later · the next at %@</numerusform>
            <numerusform>%@ appear later · the next at %@</numerusform>
        </translation>
    </message>
    <message>
        <source>%@ com hora mais tarde, à vista</source>
        <translation>%@ due later today, shown</translation>
    </message>
    <message>
        <source>%@ · l ou ⇧U abre</source>
        <translation>%@ · l or ⇧U opens</translation>
    </message>
    <message>
        <source>17 · hoje às 17 · amanhã 9h · 3h · sex · 2d · 25/03</source>
        <translation>17 · today at 17 · tomorrow 9am · 3h · fri · 2d · 03/25</translation>
    </message>
    <message>
        <source>Abrir link</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>Adiar</source>
        <translation>Postpone</translation>
    </message>
    <message>
        <source>Apagar esta tarefa?</source>
        <translation>Delete this task?</translation>
    </message>
    <message>
        <source>Buscar nas tarefas</source>
        <translation>Search the tasks</translation>
    </message>
    <message>
        <source>Buscar nas tarefas (/)</source>
        <translation>Search the tasks (/)</translation>
    </message>
    <message>
        <source>Daqui a uma semana</source>
        <translation>In a week</translation>
    </message>
    <message>
        <source>Descer (⇧↓)</source>
        <translation>Move down (⇧↓)</translation>
    </message>
    <message>
        <source>Desfazer o recuo (&lt;)</source>
        <translation>Outdent (&lt;)</translation>
    </message>
    <message>
        <source>Desmarcar (x)</source>
        <translation>Mark as not done (x)</translation>
    </message>
    <message>
        <source>Editar…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>Enviar para o orquestrador…</source>
        <translation>Send to the orchestrator…</translation>
    </message>
    <message>
        <source>Escolher data…</source>
        <translation>Choose a date…</translation>
    </message>
    <message>
        <source>Esconder a agenda</source>
        <translation>Hide the agenda</translation>
    </message>
    <message>
        <source>Esconder a agenda do Google</source>
        <translation>Hide the Google agenda</translation>
    </message>
    <message>
        <source>Etiquetas…</source>
        <translation>Tags…</translation>
    </message>
    <message>
        <source>Marcar como feita</source>
        <translation>Mark as done</translation>
    </message>
    <message>
        <source>Marcar como feita (x)</source>
        <translation>Mark as done (x)</translation>
    </message>
    <message>
        <source>Migrar</source>
        <translation>Migrate</translation>
    </message>
    <message>
        <source>Migrar para a thread aberta</source>
        <translation>Migrate to the open thread</translation>
    </message>
    <message>
        <source>Migrar para uma thread nova</source>
        <translation>Migrate to a new thread</translation>
    </message>
    <message>
        <source>Migrar para:</source>
        <translation>Migrate to:</translation>
    </message>
    <message>
        <source>Mostrar a agenda</source>
        <translation>Show the agenda</translation>
    </message>
    <message>
        <source>Mostrar a agenda do Google</source>
        <translation>Show the Google agenda</translation>
    </message>
    <message>
        <source>Nada aqui ainda. `o` abre uma tarefa nova; `m` migra para uma thread.</source>
        <translation>Nothing here yet. `o` opens a new task; `m` migrates to a thread.</translation>
    </message>
    <message>
        <source>Nenhuma tarefa com “%@”.</source>
        <translation>No task with “%@”.</translation>
    </message>
    <message>
        <source>Nenhuma thread aberta</source>
        <translation>No open thread</translation>
    </message>
    <message>
        <source>Nova tarefa</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Nova tarefa no fim da lista (o cria abaixo da tarefa em foco)</source>
        <translation>New task at the end of the list (o creates below the focused task)</translation>
    </message>
    <message>
        <source>Não reconhecido ainda.</source>
        <translation>Not recognised yet.</translation>
    </message>
    <message>
        <source>Outro projeto (continua tarefa)</source>
        <translation>Another project (stays a task)</translation>
    </message>
    <message>
        <source>Para %@</source>
        <translation>To %@</translation>
    </message>
    <message>
        <source>Recolher a coluna de tarefas</source>
        <translation>Collapse the tasks column</translation>
    </message>
    <message>
        <source>Recolher a coluna de tarefas (⌥⌘T)</source>
        <translation>Collapse the tasks column (⌥⌘T)</translation>
    </message>
    <message>
        <source>Recuar a tarefa (&gt;)</source>
        <translation>Indent the task (&gt;)</translation>
    </message>
    <message>
        <source>Seção nova</source>
        <translation>New section</translation>
    </message>
    <message>
        <source>Soltar: vira nó em %@</source>
        <translation>Drop: becomes a node in %@</translation>
    </message>
    <message>
        <source>Soltar: vira thread nova</source>
        <translation>Drop: becomes a new thread</translation>
    </message>
    <message>
        <source>Subir (⇧↑)</source>
        <translation>Move up (⇧↑)</translation>
    </message>
    <message>
        <source>TAREFAS</source>
        <translation>TASKS</translation>
    </message>
    <message>
        <source>Tarefa nova</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Tarefa nova (o)</source>
        <translation>New task (o)</translation>
    </message>
    <message>
        <source>Thread nova no projeto da tarefa</source>
        <translation>New thread in the task's project</translation>
    </message>
    <message>
        <source>Tirar a data</source>
        <translation>Remove the date</translation>
    </message>
    <message>
        <source>Tirar o anexo</source>
        <translation>Remove the attachment</translation>
    </message>
    <message>
        <source>Vazio tira a data.</source>
        <translation>Empty removes the date.</translation>
    </message>
    <message>
        <source>amanhã</source>
        <translation>tomorrow</translation>
    </message>
    <message>
        <source>amanhã, sex, 15/11, +3, 14h…</source>
        <translation>tomorrow, fri, 11/15, +3, 2pm…</translation>
    </message>
    <message>
        <source>buscar tarefa…</source>
        <translation>search tasks…</translation>
    </message>
    <message>
        <source>d de novo · esc</source>
        <translation>d again · esc</translation>
    </message>
    <message>
        <source>esconder</source>
        <translation>hide</translation>
    </message>
    <message>
        <source>esta thread  t</source>
        <translation>this thread  t</translation>
    </message>
    <message>
        <source>hoje</source>
        <translation>today</translation>
    </message>
    <message>
        <source>mostrar</source>
        <translation>show</translation>
    </message>
    <message>
        <source>n ou p · esc desiste</source>
        <translation>n or p · esc gives up</translation>
    </message>
    <message>
        <source>nome da seção</source>
        <translation>section name</translation>
    </message>
    <message>
        <source>nova  n</source>
        <translation>new  n</translation>
    </message>
    <message>
        <source>não reconhecido — a data fica como está</source>
        <translation>not recognised — the date stays as it is</translation>
    </message>
    <message>
        <source>o que precisa ser feito · amanhã 9h #casa *semanal //nota</source>
        <translation>what needs doing · tomorrow 9am #home *weekly //note</translation>
    </message>
    <message>
        <source>outros projetos  p</source>
        <translation>other projects  p</translation>
    </message>
    <message>
        <source>vazio tira a data</source>
        <translation>empty removes the date</translation>
    </message>
    <message>
        <source>↑ ↓ anda · ⏎ move · esc desiste</source>
        <translation>↑ ↓ moves · ⏎ moves the task · esc gives up</translation>
    </message>
    <message>
        <source>Arquivar %@?</source>
        <translation>Archive %@?</translation>
    </message>
    <message>
        <source>Apagar %@?</source>
        <translation>Delete %@?</translation>
    </message>
    <message>
        <source>Aprovar a demanda %@?</source>
        <translation>Approve request %@?</translation>
    </message>
    <message>
        <source>Aprovar</source>
        <translation>Approve</translation>
    </message>
    <message>
        <source>a ou ⏎</source>
        <translation>a or ⏎</translation>
    </message>
    <message>
        <source>⇧E ou ⏎</source>
        <translation>⇧E or ⏎</translation>
    </message>
    <message>
        <source>sugestão</source>
        <translation>suggestion</translation>
    </message>
    <message>
        <source>comentário</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>Você</source>
        <translation>You</translation>
    </message>
    <message>
        <source>· relatou em %@</source>
        <translation>· reported in %@</translation>
    </message>
    <message>
        <source>· recebeu %@</source>
        <translation>· received %@</translation>
    </message>
    <message>
        <source>Parando o agente e levantando o que foi feito…</source>
        <translation>Stopping the agent and gathering what was done…</translation>
    </message>
    <message>
        <source>com ressalva</source>
        <translation>with a caveat</translation>
    </message>
    <message>
        <source>%@ — não está mais no disco</source>
        <translation>%@ — no longer on disk</translation>
    </message>
    <message>
        <source>Mostrar no gerenciador de arquivos</source>
        <translation>Show in the file manager</translation>
    </message>
    <message>
        <source>Copiar endereço</source>
        <translation>Copy address</translation>
    </message>
    <message>
        <source>Arraste para mudar a ordem (ou J/K)</source>
        <translation>Drag to change the order (or J/K)</translation>
    </message>
    <message>
        <source>Abrir %@</source>
        <translation>Open %@</translation>
    </message>
    <message>
        <source>Tira da vista sem apagar (e)</source>
        <translation>Takes it out of view without deleting (e)</translation>
    </message>
    <message>
        <source>Apaga este registro e o que desce dele (dd)</source>
        <translation>Deletes this record and what hangs below it (dd)</translation>
    </message>
    <message>
        <source>Aprovar (a)</source>
        <translation>Approve (a)</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Responder ao agente, dizendo o que faltou (r)</source>
        <translation>Reply to the agent, saying what was missing (r)</translation>
    </message>
    <message>
        <source>Adendo</source>
        <translation>Addendum</translation>
    </message>
    <message>
        <source>Acrescentar sem substituir o pedido (O)</source>
        <translation>Add to the request without replacing it (O)</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Parar mesmo?</source>
        <translation>Really stop?</translation>
    </message>
    <message>
        <source>Parando…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>Interromper o agente (Esc na sessão) e relatar o que ele fez até aqui (⌘. duas vezes)</source>
        <translation>Interrupt the agent (Esc in the session) and report what it did so far (⌘. twice)</translation>
    </message>
    <message>
        <source>Reenviar</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>Mandar o mesmo pedido outra vez</source>
        <translation>Send the same request again</translation>
    </message>
    <message>
        <source>O que anotar embaixo de %@</source>
        <translation>What to note below %@</translation>
    </message>
    <message>
        <source>O que acrescentar à demanda %@</source>
        <translation>What to add to request %@</translation>
    </message>
    <message>
        <source>O que precisa ser refeito na demanda %@</source>
        <translation>What needs redoing in request %@</translation>
    </message>
    <message>
        <source>Enviar adendo</source>
        <translation>Send addendum</translation>
    </message>
    <message>
        <source>Enviar retrabalho</source>
        <translation>Send rework</translation>
    </message>
    <message>
        <source>adendo de %@</source>
        <translation>addendum to %@</translation>
    </message>
    <message>
        <source>retrabalho de %@</source>
        <translation>rework of %@</translation>
    </message>
    <message>
        <source>Escreva um registro…</source>
        <translation>Write a record…</translation>
    </message>
    <message>
        <source>Escreva um comentário (fica só aqui, não vai ao agente)…</source>
        <translation>Write a comment (stays here, does not go to the agent)…</translation>
    </message>
    <message>
        <source>Escreva para o agente de %@…</source>
        <translation>Write to the agent of %@…</translation>
    </message>
    <message>
        <source>Comentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Ditar uma demanda nesta thread (v) — vai direto para %@</source>
        <translation>Dictate a request into this thread (v) — goes straight to %@</translation>
    </message>
    <message>
        <source>transcrevendo…</source>
        <translation>transcribing…</translation>
    </message>
    <message>
        <source>⌘⏎ guarda · esc cancela</source>
        <translation>⌘⏎ saves · esc cancels</translation>
    </message>
    <message>
        <source>Ditar em vez de digitar (⌥V) — falou, enviou</source>
        <translation>Dictate instead of typing (⌥V) — spoken, sent</translation>
    </message>
    <message>
        <source>⏎ envia · ⇧⏎ nova linha · ⌥V dita · esc volta</source>
        <translation>⏎ sends · ⇧⏎ new line · ⌥V dictates · esc goes back</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Ligado, o texto fica como comentário seu nesta thread e não vai ao agente (ou comece com /)</source>
        <translation>On, the text stays as your comment in this thread and does not go to the agent (or start with /)</translation>
    </message>
    <message>
        <source>(sem título)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>%@: ainda não disponível nesta versão.</source>
        <translation>%@: not available in this version yet.</translation>
    </message>
    <message>
        <source>Paleta de comandos</source>
        <translation>Command palette</translation>
    </message>
    <message>
        <source>Busca geral</source>
        <translation>General search</translation>
    </message>
    <message>
        <source>Edição do projeto</source>
        <translation>Project editor</translation>
    </message>
    <message>
        <source>Contatos</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Inbox</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Itens do inbox</source>
        <translation>Inbox items</translation>
    </message>
    <message>
        <source>Revisão de projetos</source>
        <translation>Project review</translation>
    </message>
    <message>
        <source>Exclusão de projeto</source>
        <translation>Project deletion</translation>
    </message>
    <message>
        <source>Gestão de etiquetas</source>
        <translation>Tag management</translation>
    </message>
    <message>
        <source>Teclas das flags</source>
        <translation>Flag manager keys</translation>
    </message>
    <message>
        <source>Visão dos projetos</source>
        <translation>Projects overview</translation>
    </message>
    <message>
        <source>Material de referência</source>
        <translation>Reference material</translation>
    </message>
    <message>
        <source>Seletor de projeto</source>
        <translation>Project selector</translation>
    </message>
    <message>
        <source>Paleta de threads</source>
        <translation>Thread palette</translation>
    </message>
    <message>
        <source>Atalhos de teclado</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Ajustes</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Captura no inbox</source>
        <translation>Inbox capture</translation>
    </message>
    <message>
        <source>Captura da tela</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>Quadro Kanban</source>
        <translation>Kanban board</translation>
    </message>
    <message>
        <source>Assistente de primeira abertura</source>
        <translation>First-run assistant</translation>
    </message>
    <message>
        <source>Processos dos agentes</source>
        <translation>Agent processes</translation>
    </message>
    <message>
        <source>Planejamento do dia</source>
        <translation>Day planner</translation>
    </message>
    <message>
        <source>Mapa mental</source>
        <translation>Mind map</translation>
    </message>
    <message>
        <source>Diário</source>
        <translation>Diary</translation>
    </message>
    <message>
        <source>AGENDA</source>
        <translation>AGENDA</translation>
    </message>
    <message>
        <source>Aceito</source>
        <translation>Accepted</translation>
    </message>
    <message>
        <source>Recusado</source>
        <translation>Declined</translation>
    </message>
    <message>
        <source>Talvez</source>
        <translation>Maybe</translation>
    </message>
    <message>
        <source>Sem resposta</source>
        <translation>No reply</translation>
    </message>
    <message>
        <source>Ligar a projeto…</source>
        <translation>Link to project…</translation>
    </message>
    <message>
        <source>Desligar de %@</source>
        <translation>Unlink from %@</translation>
    </message>
    <message>
        <source>Em %@ pelas palavras do título</source>
        <translation>In %@ by the title's keywords</translation>
    </message>
    <message>
        <source>LIGAR A PROJETO</source>
        <translation>LINK TO PROJECT</translation>
    </message>
    <message>
        <source>Evento avulso</source>
        <translation>Single event</translation>
    </message>
    <message>
        <source>Vale para todas as ocorrências da série</source>
        <translation>Applies to every occurrence of the series</translation>
    </message>
    <message>
        <source>Nenhum projeto</source>
        <translation>No project</translation>
    </message>
    <message>
        <source>↑ ↓ anda · ⏎ escolhe · esc desiste</source>
        <translation>↑ ↓ moves · ⏎ chooses · esc gives up</translation>
    </message>
    <message>
        <source>ASSOCIAR EVENTO DA AGENDA</source>
        <translation>LINK CALENDAR EVENT</translation>
    </message>
    <message>
        <source>%@ a %@ · evento que se repete vai com a série inteira</source>
        <translation>%@ to %@ · a repeating event goes with its whole series</translation>
    </message>
    <message>
        <source>buscar evento…</source>
        <translation>search event…</translation>
    </message>
    <message>
        <source>Nenhum evento com “%@”.</source>
        <translation>No event with “%@”.</translation>
    </message>
    <message>
        <source>Nenhum evento nesses dias (a agenda pode estar chegando).</source>
        <translation>No events on these days (the calendar may still be arriving).</translation>
    </message>
    <message>
        <source>↑ ↓ anda · ⌘← ⌘→ semana · ⏎ associa (ou desfaz) · esc desiste</source>
        <translation>↑ ↓ moves · ⌘← ⌘→ week · ⏎ links (or undoes) · esc gives up</translation>
    </message>
    <message>
        <source>Semana anterior (⌘←)</source>
        <translation>Previous week (⌘←)</translation>
    </message>
    <message>
        <source>Semana seguinte (⌘→)</source>
        <translation>Next week (⌘→)</translation>
    </message>
    <message>
        <source>Mostra %@ dias a partir do dia marcado.</source>
        <translation>Shows %@ days from the marked day.</translation>
    </message>
    <message>
        <source>Esse endereço não parece um link.</source>
        <translation>That address does not look like a link.</translation>
    </message>
    <message>
        <source>Esse link não está mais em links.md.</source>
        <translation>That link is no longer in links.md.</translation>
    </message>
    <message>
        <source>%@ não está em UTF-8.</source>
        <translation>%@ is not UTF-8 text.</translation>
    </message>
    <message>
        <source>pasta · 1 item</source>
        <translation>folder · 1 item</translation>
    </message>
    <message>
        <source>pasta · %@ itens</source>
        <translation>folder · %@ items</translation>
    </message>
    <message>
        <source>Já existe %@ nesta pasta.</source>
        <translation>%@ already exists in this folder.</translation>
    </message>
    <message>
        <source>Nome vazio, com barra ou começando com ponto não serve.</source>
        <translation>A name cannot be empty, hold a slash or begin with a dot.</translation>
    </message>
    <message>
        <source>(não consegui ler)</source>
        <translation>(could not read it)</translation>
    </message>
    <message>
        <source>%@ caracteres</source>
        <translation>%@ characters</translation>
    </message>
    <message>
        <source>Nada em foco.</source>
        <translation>Nothing in focus.</translation>
    </message>
    <message>
        <source>Thread não se apaga daqui — ⏎ abre, e lá o d d apaga.</source>
        <translation>A thread is not deleted here — ⏎ opens it, and there d d deletes it.</translation>
    </message>
    <message>
        <source>Contato se apaga no ⌘J.</source>
        <translation>Contacts are deleted in ⌘J.</translation>
    </message>
    <message>
        <source>d de novo tira %@ de links.md · esc desiste</source>
        <translation>d again takes %@ out of links.md · esc cancels</translation>
    </message>
    <message>
        <source>d de novo manda %@ para o Lixo · esc desiste</source>
        <translation>d again moves %@ to the Trash · esc cancels</translation>
    </message>
    <message>
        <source>Só arquivo vai para o Lixo.</source>
        <translation>Only files go to the Trash.</translation>
    </message>
    <message>
        <source>%@ foi para o Lixo (%@).</source>
        <translation>%@ went to the Trash (%@).</translation>
    </message>
    <message>
        <source>Não consegui apagar %@: %@</source>
        <translation>Could not delete %@: %@</translation>
    </message>
    <message>
        <source>%@ saiu de links.md (%@).</source>
        <translation>%@ left links.md (%@).</translation>
    </message>
    <message>
        <source>Não consegui tirar %@: %@</source>
        <translation>Could not take out %@: %@</translation>
    </message>
    <message>
        <source>Só arquivo de texto vira thread.</source>
        <translation>Only a text file becomes a thread.</translation>
    </message>
    <message>
        <source>%@ não virou thread.</source>
        <translation>%@ did not become a thread.</translation>
    </message>
    <message>
        <source>%@ virou a thread "%@" em %@ — o arquivo continua nas referências.</source>
        <translation>%@ became the thread "%@" in %@ — the file stays in the references.</translation>
    </message>
    <message>
        <source>Não consegui abrir %@: o endereço “%@” não é um link.</source>
        <translation>Could not open %@: the address “%@” is not a link.</translation>
    </message>
    <message>
        <source>Contato se edita no ⌘J.</source>
        <translation>Contacts are edited in ⌘J.</translation>
    </message>
    <message>
        <source>Thread se renomeia na janela: ⏎ abre.</source>
        <translation>Threads are renamed in the window: ⏎ opens it.</translation>
    </message>
    <message>
        <source>Esse item não está mais na lista.</source>
        <translation>That item is no longer in the list.</translation>
    </message>
    <message>
        <source>Não consegui renomear %@: %@</source>
        <translation>Could not rename %@: %@</translation>
    </message>
    <message>
        <source>%@ agora se chama %@.</source>
        <translation>%@ is now called %@.</translation>
    </message>
    <message>
        <source>Para cadastrar, abra os anexos de um projeto: ⇧I.</source>
        <translation>To register something, open a project's attachments: ⇧I.</translation>
    </message>
    <message>
        <source>Este projeto não tem pasta para guardar o link.</source>
        <translation>This project has no folder to keep the link in.</translation>
    </message>
    <message>
        <source>Link %@ guardado em %@.</source>
        <translation>Link %@ saved in %@.</translation>
    </message>
    <message>
        <source>Esse link já estava em %@.</source>
        <translation>That link was already in %@.</translation>
    </message>
    <message>
        <source>%@ agora está em %@.</source>
        <translation>%@ is now in %@.</translation>
    </message>
    <message>
        <source>Contato %@ guardado em %@.</source>
        <translation>Contact %@ saved in %@.</translation>
    </message>
    <message>
        <source>Escreva um título ou o texto da nota.</source>
        <translation>Write a title or the note's text.</translation>
    </message>
    <message>
        <source>Este projeto não tem pasta para guardar a nota.</source>
        <translation>This project has no folder to keep the note in.</translation>
    </message>
    <message>
        <source>Nota %@ guardada em reference/.</source>
        <translation>Note %@ saved in reference/.</translation>
    </message>
    <message>
        <source>Nada novo para guardar em reference/.</source>
        <translation>Nothing new to save in reference/.</translation>
    </message>
    <message>
        <source>%@ guardado em reference/.</source>
        <translation>%@ saved in reference/.</translation>
    </message>
    <message>
        <source>%@ arquivos guardados em reference/.</source>
        <translation>%@ files saved in reference/.</translation>
    </message>
    <message>
        <source>Nada para colar: copie um arquivo, uma imagem ou um link.</source>
        <translation>Nothing to paste: copy a file, an image or a link.</translation>
    </message>
    <message>
        <source>Escolher arquivos ainda não está disponível nesta janela.</source>
        <translation>Choosing files is not available in this window yet.</translation>
    </message>
    <message>
        <source>Guardar no projeto</source>
        <translation>Save to project</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Contato</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Não consegui gravar o contatos.json.</source>
        <translation>Could not write contatos.json.</translation>
    </message>
    <message>
        <source>Projeto guardado.</source>
        <translation>Project saved.</translation>
    </message>
    <message>
        <source>Não achei %@ na lista de projetos do Relvo.</source>
        <translation>Could not find %@ in Relvo's project list.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto para editá-lo.</source>
        <translation>Open a thread or filter by a project to edit it.</translation>
    </message>
    <message>
        <source>Abra uma thread ou filtre por um projeto para excluí-lo.</source>
        <translation>Open a thread or filter by a project to delete it.</translation>
    </message>
    <message>
        <source>o projeto</source>
        <translation>the project</translation>
    </message>
    <message>
        <source>%@ saiu da lista, com %@</source>
        <translation>%@ left the list, with %@</translation>
    </message>
    <message>
        <source> — a pasta e o histórico em disco ficaram.</source>
        <translation> — the folder and the history on disk stay.</translation>
    </message>
    <message>
        <source>%@ saiu da lista de projetos.</source>
        <translation>%@ left the project list.</translation>
    </message>
    <message numerus="yes">
        <source>%@ tarefas</source>
        <translation>
            <numerusform>%@ task</numerusform>
            <numerusform>%@ tasks</numerusform>
        </translation>
    </message>
    <message>
        <source>%@ arquivado: saiu do ⌘O e da revisão. A busca continua achando.</source>
        <translation>%@ archived: it left ⌘O and the review. Search still finds it.</translation>
    </message>
    <message>
        <source>%@ de volta aos projetos ativos.</source>
        <translation>%@ is back among the active projects.</translation>
    </message>
    <message>
        <source>%@: a IA volta a receber os pedidos.</source>
        <translation>%@: the AI takes the requests again.</translation>
    </message>
    <message>
        <source>%@: sem IA — o que chegar vira registro na linha do tempo.</source>
        <translation>%@: no AI — what arrives becomes a timeline record.</translation>
    </message>
    <message>
        <source>Caminho copiado: %@</source>
        <translation>Path copied: %@</translation>
    </message>
    <message>
        <source>Não consegui copiar para reference/.</source>
        <translation>Could not copy to reference/.</translation>
    </message>
    <message>
        <source>Não consegui %@ — confira o número de %@ (⌘J).</source>
        <translation>Could not %@ — check the number of %@ (⌘J).</translation>
    </message>
    <message>
        <source>Abra um projeto para ver as tarefas dele como mapa mental.</source>
        <translation>Open a project to see its tasks as a mind map.</translation>
    </message>
    <message>
        <source>Não consegui ler o .quenvar.json — nada foi gravado.</source>
        <translation>Could not read .quenvar.json — nothing was saved.</translation>
    </message>
    <message>
        <source>Não consegui escrever o .quenvar.json.</source>
        <translation>Could not write .quenvar.json.</translation>
    </message>
    <message>
        <source>Não achei este projeto na lista de projetos.</source>
        <translation>Could not find this project in the project list.</translation>
    </message>
    <message>
        <source>Não achei %@ na lista de projetos.</source>
        <translation>Could not find %@ in the project list.</translation>
    </message>
    <message>
        <source>Editar projeto…</source>
        <translation>Edit project…</translation>
    </message>
    <message>
        <source>Abrir as tarefas como mapa mental</source>
        <translation>Open the tasks as a mind map</translation>
    </message>
    <message>
        <source>Abrir as threads como Kanban</source>
        <translation>Open the threads as Kanban</translation>
    </message>
    <message>
        <source>Planejar o dia…</source>
        <translation>Plan the day…</translation>
    </message>
    <message>
        <source>Mostrar tarefas concluídas</source>
        <translation>Show done tasks</translation>
    </message>
    <message>
        <source>Versões</source>
        <translation>Versions</translation>
    </message>
    <message>
        <source>Salvar uma versão</source>
        <translation>Save a version</translation>
    </message>
    <message>
        <source>%@ · %@ itens · %@</source>
        <translation>%@ · %@ items · %@</translation>
    </message>
    <message>
        <source>Abrir a pasta do projeto</source>
        <translation>Open the project folder</translation>
    </message>
    <message>
        <source>Abrir a pasta de referências</source>
        <translation>Open the references folder</translation>
    </message>
    <message>
        <source>Excluir projeto…</source>
        <translation>Delete project…</translation>
    </message>
    <message>
        <source>filtrar por projeto…</source>
        <translation>filter by project…</translation>
    </message>
    <message>
        <source>migrar a tarefa para…</source>
        <translation>move the task to…</translation>
    </message>
    <message>
        <source>⏎ escolhe · esc cancela</source>
        <translation>⏎ chooses · esc cancels</translation>
    </message>
    <message>
        <source>tarefas que vencem</source>
        <translation>tasks due</translation>
    </message>
    <message>
        <source>Excluir o projeto %@?</source>
        <translation>Delete the project %@?</translation>
    </message>
    <message>
        <source>Ele sai da lista de projetos%@ — some do filtro, do seletor e das sessões que o Relvo abre.</source>
        <translation>It leaves the project list%@ — gone from the filter, the selector and the sessions Relvo opens.</translation>
    </message>
    <message>
        <source>Nada é apagado em disco: a pasta %@, o .quenvar.json e o history.jsonl ficam como estão.</source>
        <translation>Nothing is deleted on disk: the folder %@, .quenvar.json and history.jsonl stay as they are.</translation>
    </message>
    <message>
        <source>Nada é apagado em disco: o history.jsonl continua inteiro.</source>
        <translation>Nothing is deleted on disk: history.jsonl stays whole.</translation>
    </message>
    <message>
        <source>d ou ⏎ exclui · esc cancela</source>
        <translation>d or ⏎ deletes · esc cancels</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>a thread dele</source>
        <translation>its thread</translation>
    </message>
    <message>
        <source>as %@ threads dele</source>
        <translation>its %@ threads</translation>
    </message>
    <message>
        <source>a tarefa da lista</source>
        <translation>the list's task</translation>
    </message>
    <message>
        <source>as %@ tarefas da lista</source>
        <translation>the list's %@ tasks</translation>
    </message>
    <message>
        <source> e leva junto %@</source>
        <translation> and takes %@ along</translation>
    </message>
    <message>
        <source>PROJETO</source>
        <translation>PROJECT</translation>
    </message>
    <message>
        <source>Ícone</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>como você chama esse assunto</source>
        <translation>what you call this subject</translation>
    </message>
    <message>
        <source>o que é, para quem, o que fica de fora — vai para o CLAUDE.md do projeto</source>
        <translation>what it is, for whom, what stays out — goes into the project's CLAUDE.md</translation>
    </message>
    <message>
        <source>Onde está o código do projeto. Vai junto com ele para os outros aparelhos.</source>
        <translation>Where the project's code lives. It goes along with it to the other devices.</translation>
    </message>
    <message>
        <source>Projeto tradicional vive na janela de demandas, com threads e agente.</source>
        <translation>A classic project lives in the requests window, with threads and an agent.</translation>
    </message>
    <message>
        <source>Eventos com…</source>
        <translation>Events with…</translation>
    </message>
    <message>
        <source>Compromisso da agenda com uma destas palavras no título (separadas por vírgula) entra na agenda deste projeto.</source>
        <translation>A calendar event with one of these words in its title (comma separated) joins this project's agenda.</translation>
    </message>
    <message>
        <source>Checklist abre numa janela só dele, com corpo grande — ⇧L, ou pela paleta.</source>
        <translation>A checklist opens in a window of its own, with large type — ⇧L, or from the palette.</translation>
    </message>
    <message>
        <source>Custom View lista as tarefas das etiquetas escolhidas, de todos os projetos, na janela do checklist.</source>
        <translation>A Custom View lists the tasks of the chosen tags, from every project, in the checklist window.</translation>
    </message>
    <message>
        <source>Revisão</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>sem revisão</source>
        <translation>no review</translation>
    </message>
    <message>
        <source>Pedidos vão para o agente do projeto, como sempre.</source>
        <translation>Requests go to the project's agent, as always.</translation>
    </message>
    <message>
        <source>Desligada, o que chegar aqui vira registro na linha do tempo — nada é enviado a agente nenhum.</source>
        <translation>Off, whatever arrives here becomes a timeline record — nothing is sent to any agent.</translation>
    </message>
    <message>
        <source>Agentes</source>
        <translation>Agents</translation>
    </message>
    <message>
        <source>O agente do projeto</source>
        <translation>The project's agent</translation>
    </message>
    <message>
        <source>e mais %@</source>
        <translation>and %@ more</translation>
    </message>
    <message>
        <source>Agentes…</source>
        <translation>Agents…</translation>
    </message>
    <message>
        <source>Favorito</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>Favorito aparece no alto da lista de projetos.</source>
        <translation>A favourite shows at the top of the project list.</translation>
    </message>
    <message>
        <source>Arquivado sai do ⌘O e da revisão. Pasta, threads, tarefas e anexos ficam, e a busca continua achando.</source>
        <translation>An archived project leaves ⌘O and the review. Folder, threads, tasks and attachments stay, and search still finds it.</translation>
    </message>
    <message>
        <source>⌘⏎ guarda · esc fecha</source>
        <translation>⌘⏎ saves · esc closes</translation>
    </message>
    <message>
        <source>ANEXOS</source>
        <translation>ATTACHMENTS</translation>
    </message>
    <message>
        <source>Adicionar</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Cadastrar link, contato ou arquivo neste projeto (⌘N)</source>
        <translation>Register a link, contact or file in this project (⌘N)</translation>
    </message>
    <message>
        <source>Link…</source>
        <translation>Link…</translation>
    </message>
    <message>
        <source>Contato…</source>
        <translation>Contact…</translation>
    </message>
    <message>
        <source>Nota…</source>
        <translation>Note…</translation>
    </message>
    <message>
        <source>Arquivos…</source>
        <translation>Files…</translation>
    </message>
    <message>
        <source>Colar da área de transferência</source>
        <translation>Paste from the clipboard</translation>
    </message>
    <message>
        <source>buscar por nome, projeto ou pasta…</source>
        <translation>search by name, project or folder…</translation>
    </message>
    <message>
        <source>material de referência · %@</source>
        <translation>reference material · %@</translation>
    </message>
    <message>
        <source>todos os projetos</source>
        <translation>all projects</translation>
    </message>
    <message>
        <source>%@ de %@</source>
        <translation>%@ of %@</translation>
    </message>
    <message>
        <source>Nada casa com “%@”.</source>
        <translation>Nothing matches “%@”.</translation>
    </message>
    <message>
        <source>Procurando nas pastas reference/…</source>
        <translation>Looking in the reference/ folders…</translation>
    </message>
    <message>
        <source>Nada guardado neste projeto ainda. ⌘N cadastra, ⌘V cola um arquivo, ou arraste para cá.</source>
        <translation>Nothing kept in this project yet. ⌘N registers, ⌘V pastes a file, or drag it here.</translation>
    </message>
    <message>
        <source>Nenhum arquivo nas pastas reference/.</source>
        <translation>No files in the reference/ folders.</translation>
    </message>
    <message>
        <source>anda</source>
        <translation>moves</translation>
    </message>
    <message>
        <source>volta à busca</source>
        <translation>back to search</translation>
    </message>
    <message>
        <source>vai à lista</source>
        <translation>to the list</translation>
    </message>
    <message>
        <source>abre</source>
        <translation>opens</translation>
    </message>
    <message>
        <source>copia</source>
        <translation>copies</translation>
    </message>
    <message>
        <source>adiciona</source>
        <translation>adds</translation>
    </message>
    <message>
        <source>cola arquivo</source>
        <translation>pastes a file</translation>
    </message>
    <message>
        <source>desiste</source>
        <translation>gives up</translation>
    </message>
    <message>
        <source>Abrir a thread</source>
        <translation>Open the thread</translation>
    </message>
    <message>
        <source>Copiar o link</source>
        <translation>Copy the link</translation>
    </message>
    <message>
        <source>Copiar o número</source>
        <translation>Copy the number</translation>
    </message>
    <message>
        <source>Mostrar links.md no gerenciador de arquivos</source>
        <translation>Show links.md in the file manager</translation>
    </message>
    <message>
        <source>Tirar de links.md</source>
        <translation>Remove from links.md</translation>
    </message>
    <message>
        <source>Copiar o caminho</source>
        <translation>Copy the path</translation>
    </message>
    <message>
        <source>Converter em thread manual</source>
        <translation>Convert into a manual thread</translation>
    </message>
    <message>
        <source>Mover para o Lixo</source>
        <translation>Move to the Trash</translation>
    </message>
    <message>
        <source>também: </source>
        <translation>also: </translation>
    </message>
    <message>
        <source>⏎ %@ · ⌘C copia o número</source>
        <translation>⏎ %@ · ⌘C copies the number</translation>
    </message>
    <message>
        <source>⏎ abre no navegador · ⌘C copia o link</source>
        <translation>⏎ opens in the browser · ⌘C copies the link</translation>
    </message>
    <message>
        <source>pasta vazia</source>
        <translation>empty folder</translation>
    </message>
    <message>
        <source>⏎ abre no gerenciador de arquivos</source>
        <translation>⏎ opens in the file manager</translation>
    </message>
    <message>
        <source>não consegui ler esta imagem · ⏎ abre no app padrão</source>
        <translation>could not read this image · ⏎ opens in the default app</translation>
    </message>
    <message>
        <source>carregando…</source>
        <translation>loading…</translation>
    </message>
    <message>
        <source>sem pré-visualização · ⏎ abre no app padrão</source>
        <translation>no preview · ⏎ opens in the default app</translation>
    </message>
    <message>
        <source>modificado em %@ às %@</source>
        <translation>modified on %@ at %@</translation>
    </message>
    <message>
        <source>Endereço (https://…)</source>
        <translation>Address (https://…)</translation>
    </message>
    <message>
        <source>Título — sem título, fica o nome do site</source>
        <translation>Title — without one, the site's name</translation>
    </message>
    <message>
        <source>Nome — como você procuraria</source>
        <translation>Name — as you would search for it</translation>
    </message>
    <message>
        <source>ex.:</source>
        <translation>e.g.</translation>
    </message>
    <message>
        <source>Email (opcional)</source>
        <translation>Email (optional)</translation>
    </message>
    <message>
        <source>Notas — quem é, de onde conhece</source>
        <translation>Notes — who it is, where you know them from</translation>
    </message>
    <message>
        <source>Link do chat</source>
        <translation>Chat link</translation>
    </message>
    <message>
        <source>Número (84 99999-9999)</source>
        <translation>Number (84 99999-9999)</translation>
    </message>
    <message>
        <source>Título — vira o nome do arquivo</source>
        <translation>Title — becomes the file name</translation>
    </message>
    <message>
        <source>Texto em markdown</source>
        <translation>Text in markdown</translation>
    </message>
    <message>
        <source>Guardada como .md na pasta reference/ do projeto.</source>
        <translation>Kept as .md in the project's reference/ folder.</translation>
    </message>
    <message>
        <source>Arraste arquivos para cá</source>
        <translation>Drag files here</translation>
    </message>
    <message>
        <source>Escolher arquivos…</source>
        <translation>Choose files…</translation>
    </message>
    <message>
        <source>Eles são copiados para a pasta reference/ do projeto.</source>
        <translation>They are copied into the project's reference/ folder.</translation>
    </message>
    <message>
        <source>JÁ CADASTRADOS · clique para trazer a este projeto</source>
        <translation>ALREADY REGISTERED · click to bring into this project</translation>
    </message>
    <message>
        <source>tipo</source>
        <translation>kind</translation>
    </message>
    <message>
        <source>escolhe arquivos</source>
        <translation>chooses files</translation>
    </message>
    <message>
        <source>cola</source>
        <translation>pastes</translation>
    </message>
    <message>
        <source>próximo campo</source>
        <translation>next field</translation>
    </message>
    <message>
        <source>guarda</source>
        <translation>saves</translation>
    </message>
    <message>
        <source>escolhe quem já existe</source>
        <translation>picks an existing one</translation>
    </message>
    <message>
        <source>traz para o projeto</source>
        <translation>brings into the project</translation>
    </message>
    <message>
        <source>volta à lista</source>
        <translation>back to the list</translation>
    </message>
    <message>
        <source>thread manual</source>
        <translation>manual thread</translation>
    </message>
    <message>
        <source>contato</source>
        <translation>contact</translation>
    </message>
    <message>
        <source>Não consegui criar o histórico</source>
        <translation>Could not create the history</translation>
    </message>
    <message>
        <source>Globais</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>O agente não respondeu.</source>
        <translation>The agent did not answer.</translation>
    </message>
    <message>
        <source>Quenvar</source>
        <translation>Quenvar</translation>
    </message>
    <message>
        <source>Contato precisa de nome e de número (ou link).</source>
        <translation>A contact needs a name and a number (or a link).</translation>
    </message>
    <message>
        <source>Entrada cancelada.</source>
        <translation>Sign-in cancelled.</translation>
    </message>
    <message>
        <source>O Vexhall respondeu algo que não reconheço.</source>
        <translation>Vexhall answered something I don't recognise.</translation>
    </message>
    <message>
        <source>Nenhum serviço de contas está configurado. Ponha o endereço dele em &quot;issuer&quot; no arquivo %@.</source>
        <translation>No account service is configured. Put its address in &quot;issuer&quot; in the file %@.</translation>
    </message>
    <message>
        <source>O endereço do serviço de contas em &quot;issuer&quot; precisa ser https. Mude-o no arquivo %@.</source>
        <translation>The account service's address in &quot;issuer&quot; must be https. Change it in the file %@.</translation>
    </message>
    <message>
        <source>Esta conta não tem acesso ao Tarvix.</source>
        <translation>This account has no access to Tarvix.</translation>
    </message>
    <message>
        <source>Entre com a sua conta de novo.</source>
        <translation>Sign in with your account again.</translation>
    </message>
    <message>
        <source>Não consegui abrir o navegador.</source>
        <translation>Could not open the browser.</translation>
    </message>
    <message>
        <source>Nenhum contato ainda. ⌘N cria o primeiro.</source>
        <translation>No contacts yet. ⌘N creates the first one.</translation>
    </message>
    <message>
        <source>Ninguém com “%@”. ⌘N cadastra.</source>
        <translation>No one matches “%@”. ⌘N adds them.</translation>
    </message>
    <message>
        <source>EDITAR CONTATO</source>
        <translation>EDIT CONTACT</translation>
    </message>
    <message>
        <source>CONTATO NOVO</source>
        <translation>NEW CONTACT</translation>
    </message>
    <message>
        <source>guardar</source>
        <translation>save</translation>
    </message>
    <message>
        <source>Tarefa em %@.</source>
        <translation>Task in %@.</translation>
    </message>
    <message>
        <source>Ir para a thread…</source>
        <translation>Go to thread…</translation>
    </message>
    <message>
        <source>abrir e entrar</source>
        <translation>open and enter</translation>
    </message>
    <message>
        <source>escolher</source>
        <translation>choose</translation>
    </message>
    <message>
        <source>abrir</source>
        <translation>open</translation>
    </message>
    <message>
        <source>copiar número</source>
        <translation>copy number</translation>
    </message>
    <message>
        <source>novo</source>
        <translation>new</translation>
    </message>
    <message>
        <source>editar</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>fechar</source>
        <translation>close</translation>
    </message>
    <message>
        <source>ACESSO RÁPIDO</source>
        <translation>QUICK ACCESS</translation>
    </message>
    <message>
        <source>Todos os projetos, com o que cada um tem pendente</source>
        <translation>All projects, with what each one has pending</translation>
    </message>
    <message>
        <source>Buscar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Buscar em tarefas, threads e referências (⌘F)</source>
        <translation>Search tasks, threads and references (⌘F)</translation>
    </message>
    <message>
        <source>Ver e organizar as etiquetas</source>
        <translation>See and organise the tags</translation>
    </message>
    <message>
        <source>Sair da revisão</source>
        <translation>Leave the review</translation>
    </message>
    <message>
        <source>Revisar os projetos vencidos, um por um (⌘R)</source>
        <translation>Review the overdue projects, one by one (⌘R)</translation>
    </message>
    <message>
        <source>Recolher o acesso rápido</source>
        <translation>Collapse quick access</translation>
    </message>
    <message>
        <source>Mostrar o acesso rápido</source>
        <translation>Show quick access</translation>
    </message>
    <message>
        <source>REVISÃO</source>
        <translation>REVIEW</translation>
    </message>
    <message>
        <source>Próxima revisão em</source>
        <translation>Next review in</translation>
    </message>
    <message>
        <source>todos com intervalo</source>
        <translation>all with an interval</translation>
    </message>
    <message>
        <source>só os vencidos</source>
        <translation>only the overdue</translation>
    </message>
    <message>
        <source>revisado hoje</source>
        <translation>reviewed today</translation>
    </message>
    <message>
        <source>revisados hoje</source>
        <translation>reviewed today</translation>
    </message>
    <message>
        <source>sem uso</source>
        <translation>unused</translation>
    </message>
    <message>
        <source>d de novo apaga.</source>
        <translation>d again deletes it.</translation>
    </message>
    <message>
        <source>para que serve — o agente lê isto para acertar a etiqueta</source>
        <translation>what it is for — the agent reads this to pick the tag right</translation>
    </message>
    <message>
        <source>nome da etiqueta nova</source>
        <translation>new tag's name</translation>
    </message>
    <message>
        <source>novo nome</source>
        <translation>new name</translation>
    </message>
    <message>
        <source>ETIQUETAS</source>
        <translation>TAGS</translation>
    </message>
    <message>
        <source>buscar etiqueta…</source>
        <translation>search tags…</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta ainda. Escreva #algo numa tarefa, ou crie aqui com "n".</source>
        <translation>No tags yet. Write #something in a task, or create one here with "n".</translation>
    </message>
    <message>
        <source>Buscar em tarefas e threads…</source>
        <translation>Search tasks and threads…</translation>
    </message>
    <message>
        <source>incluir tarefas concluídas</source>
        <translation>include done tasks</translation>
    </message>
    <message>
        <source>Digite para buscar nos títulos e notas das tarefas e no que foi pedido e relatado nas threads.</source>
        <translation>Type to search task titles and notes and what was asked and reported in threads.</translation>
    </message>
    <message>
        <source>thread</source>
        <translation>thread</translation>
    </message>
    <message>
        <source>referência</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>concluídas</source>
        <translation>done</translation>
    </message>
    <message>
        <source>tarefas abertas · pedidos e relatos das threads · referências</source>
        <translation>open tasks · thread requests and reports · references</translation>
    </message>
    <message>
        <source>tarefas abertas e concluídas · pedidos e relatos</source>
        <translation>open and done tasks · requests and reports</translation>
    </message>
    <message>
        <source>Atividade recente</source>
        <translation>Recent activity</translation>
    </message>
    <message>
        <source>Pendências</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Favoritos</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Pessoal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Profissional</source>
        <translation>Professional</translation>
    </message>
    <message>
        <source>Arquivados</source>
        <translation>Archived</translation>
    </message>
    <message>
        <source>sem IA</source>
        <translation>no AI</translation>
    </message>
    <message numerus="yes">
        <source>%@ tarefas abertas</source>
        <translation>
            <numerusform>%@ open task</numerusform>
            <numerusform>%@ open tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ threads abertas</source>
        <translation>
            <numerusform>%@ open thread</numerusform>
            <numerusform>%@ open threads</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ aguardam você</source>
        <translation>
            <numerusform>%@ waits for you</numerusform>
            <numerusform>%@ wait for you</numerusform>
        </translation>
    </message>
    <message>
        <source>PROJETOS</source>
        <translation>PROJECTS</translation>
    </message>
    <message>
        <source>buscar por nome ou descrição…</source>
        <translation>search by name or description…</translation>
    </message>
    <message>
        <source>Ordem dentro de cada grupo</source>
        <translation>Order within each group</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Lista</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Grade ou lista (⌘G)</source>
        <translation>Grid or list (⌘G)</translation>
    </message>
    <message>
        <source>Nenhum projeto ainda.</source>
        <translation>No projects yet.</translation>
    </message>
    <message>
        <source>Nenhum projeto com esse nome.</source>
        <translation>No project by that name.</translation>
    </message>
    <message>
        <source>andam</source>
        <translation>move</translation>
    </message>
    <message>
        <source>edita</source>
        <translation>edits</translation>
    </message>
    <message>
        <source>Kanban</source>
        <translation>Kanban</translation>
    </message>
    <message>
        <source>grade ou lista</source>
        <translation>grid or list</translation>
    </message>
    <message>
        <source>p ou ⌘O trocam de projeto depressa</source>
        <translation>p or ⌘O switch projects quickly</translation>
    </message>
    <message>
        <source>Mostrar a pasta no gerenciador de arquivos</source>
        <translation>Show the folder in the file manager</translation>
    </message>
    <message>
        <source>O que você anotou não foi enviado. esc de novo descarta.</source>
        <translation>What you marked was not sent. esc again discards it.</translation>
    </message>
    <message>
        <source>Anote a imagem ou escreva algo antes de enviar.</source>
        <translation>Mark the image or write something before sending.</translation>
    </message>
    <message>
        <source>Não consegui gravar a imagem anotada.</source>
        <translation>Could not write the annotated image.</translation>
    </message>
    <message>
        <source>Essa demanda não está mais na thread.</source>
        <translation>That request is no longer in the thread.</translation>
    </message>
    <message>
        <source>Nenhum projeto em foco na janela principal.</source>
        <translation>No project in focus in the main window.</translation>
    </message>
    <message>
        <source>O inbox não está configurado.</source>
        <translation>The inbox is not set up.</translation>
    </message>
    <message>
        <source>Enviando para o inbox…</source>
        <translation>Sending to the inbox…</translation>
    </message>
    <message>
        <source>O inbox não recebeu. Tente de novo ou copie a imagem.</source>
        <translation>The inbox did not take it. Try again or copy the image.</translation>
    </message>
    <message>
        <source>Imagem salva em %@.</source>
        <translation>Image saved to %@.</translation>
    </message>
    <message>
        <source>Imagem copiada.</source>
        <translation>Image copied.</translation>
    </message>
    <message>
        <source>Lendo o texto da imagem…</source>
        <translation>Reading the image's text…</translation>
    </message>
    <message>
        <source>Não achei texto nesta imagem.</source>
        <translation>Found no text in this image.</translation>
    </message>
    <message>
        <source>Não consegui ler o texto da imagem.</source>
        <translation>Could not read the image's text.</translation>
    </message>
    <message>
        <source>Texto copiado (1 linha).</source>
        <translation>Text copied (1 line).</translation>
    </message>
    <message>
        <source>Texto copiado (%@ linhas).</source>
        <translation>Text copied (%@ lines).</translation>
    </message>
    <message>
        <source>Imagem PNG</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>Selecionar</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Caneta</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Seta</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Linha reta</source>
        <translation>Straight line</translation>
    </message>
    <message>
        <source>Marca-texto</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>Retângulo</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Círculo</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Numeração</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>Texto na imagem</source>
        <translation>Text on the image</translation>
    </message>
    <message>
        <source>Borracha</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Vermelho</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Laranja</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Amarelo</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Verde</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Roxo</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Branco</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Preto</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Diminuir a espessura</source>
        <translation>Thinner stroke</translation>
    </message>
    <message>
        <source>Aumentar a espessura</source>
        <translation>Thicker stroke</translation>
    </message>
    <message>
        <source>Fundo do que a imagem ganha quando uma marca passa da borda</source>
        <translation>Background of the room the image gains when a mark passes its border</translation>
    </message>
    <message>
        <source>Fundo de reserva: clique para mudar a cor</source>
        <translation>Reserve background: click to change the color</translation>
    </message>
    <message>
        <source>Fundo de reserva</source>
        <translation>Reserve background</translation>
    </message>
    <message>
        <source>Fundo: clique para mudar a cor</source>
        <translation>Background: click to change the color</translation>
    </message>
    <message>
        <source>Fundo</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Trocar os fundos (X)</source>
        <translation>Swap the backgrounds (X)</translation>
    </message>
    <message>
        <source>Fundo preto e branco (D)</source>
        <translation>Black and white background (D)</translation>
    </message>
    <message>
        <source>Abrir no app padrão</source>
        <translation>Open in the default app</translation>
    </message>
    <message>
        <source>Escreva uma nota, se quiser (⇥)</source>
        <translation>Write a note if you like (⇥)</translation>
    </message>
    <message>
        <source>Escreva aqui o que mais precisa mudar, se quiser (⇥)</source>
        <translation>Write here what else needs to change, if you like (⇥)</translation>
    </message>
    <message>
        <source>escrever</source>
        <translation>write</translation>
    </message>
    <message>
        <source>espessura</source>
        <translation>thickness</translation>
    </message>
    <message>
        <source>apagar</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>Copiar texto</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>Extrai o texto da imagem (OCR) e copia</source>
        <translation>Extracts the image's text (OCR) and copies it</translation>
    </message>
    <message>
        <source>Salvar…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Novo pedido</source>
        <translation>New request</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Relato do agente</source>
        <translation>Agent's report</translation>
    </message>
    <message>
        <source>Enviar para %@</source>
        <translation>Send to %@</translation>
    </message>
    <message>
        <source>Pedido novo ao agente de %@, com a imagem</source>
        <translation>New request to the agent of %@, with the image</translation>
    </message>
    <message>
        <source>Enviar para o inbox</source>
        <translation>Send to the inbox</translation>
    </message>
    <message>
        <source>Agente da coluna</source>
        <translation>Column agent</translation>
    </message>
    <message>
        <source>Agente do projeto</source>
        <translation>Project's agent</translation>
    </message>
    <message>
        <source>Arraste para uma coluna: a tarefa vira thread. Nas concluídas, é só concluída.</source>
        <translation>Drag onto a column: the task becomes a thread. On a done column it is only completed.</translation>
    </message>
    <message>
        <source>Concluídas</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Criar</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Execução</source>
        <translation>Execution</translation>
    </message>
    <message>
        <source>Execução: a tarefa vira thread e vai ao agente. Com agente escolhido, a thread que entra é repassada a ele com um resumo, e a original é arquivada. Referência: a tarefa vira thread sem agente. Concluídas: a thread que entra é arquivada, e a tarefa é só concluída.</source>
        <translation>Execution: the task becomes a thread and goes to the agent. With an agent chosen, a thread that arrives is handed over to it with a summary, and the original is archived. Reference: the task becomes a thread without an agent. Done: a thread that arrives is archived, and a task is only completed.</translation>
    </message>
    <message>
        <source>Filtrar</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Isto vai antes do resumo da thread.</source>
        <translation>This goes before the thread's summary.</translation>
    </message>
    <message>
        <source>Mover para</source>
        <translation>Move to</translation>
    </message>
    <message>
        <source>Nada com esse filtro.</source>
        <translation>Nothing matches this filter.</translation>
    </message>
    <message>
        <source>Nenhuma tarefa aberta.</source>
        <translation>No open tasks.</translation>
    </message>
    <message>
        <source>Nome da coluna</source>
        <translation>Column name</translation>
    </message>
    <message>
        <source>Nova coluna</source>
        <translation>New column</translation>
    </message>
    <message>
        <source>Nova tarefa (t)</source>
        <translation>New task (t)</translation>
    </message>
    <message>
        <source>Nova thread</source>
        <translation>New thread</translation>
    </message>
    <message>
        <source>Referência</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Renomear</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Repassar</source>
        <translation>Hand over</translation>
    </message>
    <message>
        <source>Tarefas</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Tipo da coluna</source>
        <translation>Column kind</translation>
    </message>
    <message>
        <source>buscar agente ou projeto…</source>
        <translation>search agent or project…</translation>
    </message>
    <message>
        <source>enviando…</source>
        <translation>sending…</translation>
    </message>
    <message>
        <source>h l colunas · j k cartões · ⇧H ⇧L move · ⏎ abre · o nova thread · t nova tarefa · x arquiva · c colunas · ⇥ tarefas</source>
        <translation>h l columns · j k cards · ⇧H ⇧L move · ⏎ open · o new thread · t new task · x archive · c columns · ⇥ tasks</translation>
    </message>
    <message>
        <source>j k tarefas · o nova tarefa · ⏎ vira thread na coluna em foco · / filtra · ⇥ volta ao quadro</source>
        <translation>j k tasks · o new task · ⏎ becomes a thread in the focused column · / filter · ⇥ back to the board</translation>
    </message>
    <message>
        <source>⌘N nova · ⌘1 ⌘2 ⌘3 tipo · ⌘G agente · ⌥↑ ⌥↓ move · ⌘⌫ tira</source>
        <translation>⌘N new · ⌘1 ⌘2 ⌘3 kind · ⌘G agent · ⌥↑ ⌥↓ move · ⌘⌫ remove</translation>
    </message>
    <message>
        <source>⏎ cria a tarefa e abre a próxima · ⇧⏎ nova linha · amanhã 9h #casa *semanal //nota · esc fecha</source>
        <translation>⏎ creates the task and opens the next · ⇧⏎ new line · amanhã 9h #casa *semanal //note · esc closes</translation>
    </message>
    <message>
        <source>⏎ manda · ⇧⏎ nova linha · esc desiste</source>
        <translation>⏎ send · ⇧⏎ new line · esc cancel</translation>
    </message>
    <message>
        <source>%@ · Kanban</source>
        <translation>%@ · Kanban</translation>
    </message>
    <message>
        <source>Colunas de %@</source>
        <translation>Columns of %@</translation>
    </message>
    <message>
        <source>O que o agente de %@ precisa saber?</source>
        <translation>What does the agent of %@ need to know?</translation>
    </message>
    <message>
        <source>Nova thread em %@</source>
        <translation>New thread in %@</translation>
    </message>
    <message>
        <source>O que nasce nesta coluna vai para %@</source>
        <translation>What starts in this column goes to %@</translation>
    </message>
    <message>
        <source>O que nasce nesta coluna vai para o agente de %@</source>
        <translation>What starts in this column goes to the agent of %@</translation>
    </message>
    <message numerus="yes">
        <source>e mais %@ arquivadas</source>
        <translation>
            <numerusform>and %@ more archived</numerusform>
            <numerusform>and %@ more archived</numerusform>
        </translation>
    </message>
    <message>
        <source>Título da thread</source>
        <translation>Thread title</translation>
    </message>
    <message>
        <source>O que guardar aqui?</source>
        <translation>What to keep here?</translation>
    </message>
    <message>
        <source>O que o agente deve fazer?</source>
        <translation>What should the agent do?</translation>
    </message>
    <message>
        <source>Nova tarefa · amanhã 9h #casa</source>
        <translation>New task · amanhã 9h #casa</translation>
    </message>
    <message>
        <source>Esconder as tarefas</source>
        <translation>Hide the tasks</translation>
    </message>
    <message>
        <source>Subir a coluna</source>
        <translation>Move the column up</translation>
    </message>
    <message>
        <source>Descer a coluna</source>
        <translation>Move the column down</translation>
    </message>
    <message>
        <source>Tirar a coluna</source>
        <translation>Remove the column</translation>
    </message>
    <message>
        <source>Colunas…</source>
        <translation>Columns…</translation>
    </message>
    <message>
        <source>Ir para uma thread pelo nome…</source>
        <translation>Go to a thread by name…</translation>
    </message>
    <message>
        <source>Projetos: visão geral</source>
        <translation>Projects: overview</translation>
    </message>
    <message>
        <source>Filtrar por projeto…</source>
        <translation>Filter by project…</translation>
    </message>
    <message>
        <source>Limpar o filtro de projeto</source>
        <translation>Clear the project filter</translation>
    </message>
    <message>
        <source>Filtro limpo.</source>
        <translation>Filter cleared.</translation>
    </message>
    <message>
        <source>Modo de foco: thread</source>
        <translation>Focus mode: thread</translation>
    </message>
    <message>
        <source>Modo de foco: tarefas</source>
        <translation>Focus mode: tasks</translation>
    </message>
    <message>
        <source>Buscar em tarefas e threads</source>
        <translation>Search tasks and threads</translation>
    </message>
    <message>
        <source>Voltar ao projeto anterior</source>
        <translation>Back to the previous project</translation>
    </message>
    <message>
        <source>Avançar para o próximo projeto</source>
        <translation>Forward to the next project</translation>
    </message>
    <message>
        <source>Reabrir a sessão de %@ com o canal</source>
        <translation>Reopen %@'s session with the channel</translation>
    </message>
    <message>
        <source>Modo de revisão dos projetos</source>
        <translation>Project review mode</translation>
    </message>
    <message>
        <source>Sair do modo de revisão</source>
        <translation>Leave review mode</translation>
    </message>
    <message>
        <source>Revisão: incluir projetos em dia</source>
        <translation>Review: include projects not yet due</translation>
    </message>
    <message>
        <source>Revisão: só os projetos vencidos</source>
        <translation>Review: only projects due</translation>
    </message>
    <message>
        <source>Anexos (todos os projetos)…</source>
        <translation>Attachments (all projects)…</translation>
    </message>
    <message>
        <source>Flags…</source>
        <translation>Flags…</translation>
    </message>
    <message>
        <source>Filtrar a lista</source>
        <translation>Filter the list</translation>
    </message>
    <message>
        <source>Mostrar as threads arquivadas</source>
        <translation>Show archived threads</translation>
    </message>
    <message>
        <source>Mostrar as threads abertas</source>
        <translation>Show open threads</translation>
    </message>
    <message>
        <source>Ir para as tarefas do projeto</source>
        <translation>Go to the project's tasks</translation>
    </message>
    <message>
        <source>Abrir o Diário (todos os dias)</source>
        <translation>Open the Diary (all days)</translation>
    </message>
    <message>
        <source>Diário: um assunto por dia, do mais recente para o mais antigo.</source>
        <translation>Diary: one subject per day, newest first.</translation>
    </message>
    <message>
        <source>Tarefas de %@</source>
        <translation>Tasks for %@</translation>
    </message>
    <message>
        <source>Editar o nó no Vim (terminal)</source>
        <translation>Edit the node in Vim (terminal)</translation>
    </message>
    <message>
        <source>Renomear a thread</source>
        <translation>Rename the thread</translation>
    </message>
    <message>
        <source>Reabrir a thread</source>
        <translation>Reopen the thread</translation>
    </message>
    <message>
        <source>Arquivar a thread no projeto</source>
        <translation>Archive the thread in the project</translation>
    </message>
    <message>
        <source>Tirar a thread da visão geral</source>
        <translation>Take the thread out of the overview</translation>
    </message>
    <message>
        <source>Apagar a thread</source>
        <translation>Delete the thread</translation>
    </message>
    <message>
        <source>Copiar o link da thread</source>
        <translation>Copy the thread's link</translation>
    </message>
    <message>
        <source>Acompanhar o agente</source>
        <translation>Follow the agent</translation>
    </message>
    <message>
        <source>Ditar uma demanda nesta thread</source>
        <translation>Dictate a request in this thread</translation>
    </message>
    <message>
        <source>Assunto novo</source>
        <translation>New subject</translation>
    </message>
    <message>
        <source>Assunto novo no compositor grande</source>
        <translation>New subject in the large composer</translation>
    </message>
    <message>
        <source>Planejar %@</source>
        <translation>Plan %@</translation>
    </message>
    <message>
        <source>Planejar o dia de hoje</source>
        <translation>Plan today</translation>
    </message>
    <message>
        <source>Projeto novo…</source>
        <translation>New project…</translation>
    </message>
    <message>
        <source>Seção nova na lista de tarefas</source>
        <translation>New section in the task list</translation>
    </message>
    <message>
        <source>Editar o projeto %@…</source>
        <translation>Edit project %@…</translation>
    </message>
    <message>
        <source>Desligar a IA neste projeto</source>
        <translation>Turn AI off for this project</translation>
    </message>
    <message>
        <source>Ligar a IA neste projeto</source>
        <translation>Turn AI on for this project</translation>
    </message>
    <message>
        <source>Associar evento da agenda…</source>
        <translation>Link a calendar event…</translation>
    </message>
    <message>
        <source>Imprimir o checklist (A4)…</source>
        <translation>Print the checklist (A4)…</translation>
    </message>
    <message>
        <source>Agentes de %@…</source>
        <translation>Agents of %@…</translation>
    </message>
    <message>
        <source>Desarquivar o projeto</source>
        <translation>Unarchive the project</translation>
    </message>
    <message>
        <source>Arquivar o projeto</source>
        <translation>Archive the project</translation>
    </message>
    <message>
        <source>Copiar o caminho do projeto</source>
        <translation>Copy the project path</translation>
    </message>
    <message>
        <source>Anexos do projeto…</source>
        <translation>Project attachments…</translation>
    </message>
    <message>
        <source>Adicionar link, contato ou arquivo ao projeto…</source>
        <translation>Add a link, contact or file to the project…</translation>
    </message>
    <message>
        <source>Excluir o projeto %@…</source>
        <translation>Delete project %@…</translation>
    </message>
    <message>
        <source>Desmarcar as tarefas concluídas (%@)</source>
        <translation>Uncheck the done tasks (%@)</translation>
    </message>
    <message>
        <source>Abrir %@ na janela dele</source>
        <translation>Open %@ in its own window</translation>
    </message>
    <message>
        <source>Processos dos agentes…</source>
        <translation>Agent processes…</translation>
    </message>
    <message>
        <source>Abrir o assistente da primeira abertura</source>
        <translation>Open the first-run assistant</translation>
    </message>
    <message>
        <source>Ver as tarefas sem projeto</source>
        <translation>See the tasks without a project</translation>
    </message>
    <message>
        <source>Manter acordado por 30 minutos</source>
        <translation>Keep awake for 30 minutes</translation>
    </message>
    <message>
        <source>Manter acordado por 1 hora</source>
        <translation>Keep awake for 1 hour</translation>
    </message>
    <message>
        <source>Manter acordado por 2 horas</source>
        <translation>Keep awake for 2 hours</translation>
    </message>
    <message>
        <source>Manter acordado por 4 horas</source>
        <translation>Keep awake for 4 hours</translation>
    </message>
    <message>
        <source>Manter acordado até eu desligar</source>
        <translation>Keep awake until I switch it off</translation>
    </message>
    <message>
        <source>Desligar o manter acordado</source>
        <translation>Stop keeping awake</translation>
    </message>
    <message>
        <source>O computador pode dormir.</source>
        <translation>The computer may sleep.</translation>
    </message>
    <message>
        <source>Abrir o inbox</source>
        <translation>Open the inbox</translation>
    </message>
    <message>
        <source>Abrir o log de pedidos de permissão</source>
        <translation>Open the permission-request log</translation>
    </message>
    <message>
        <source>Ver os atalhos do teclado</source>
        <translation>See the keyboard shortcuts</translation>
    </message>
    <message>
        <source>Navegar</source>
        <translation>Navigate</translation>
    </message>
    <message>
        <source>Nesta thread</source>
        <translation>In this thread</translation>
    </message>
    <message>
        <source>App</source>
        <translation>App</translation>
    </message>
    <message>
        <source>Mac</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>O que você quer fazer?</source>
        <translation>What do you want to do?</translation>
    </message>
    <message>
        <source>faz</source>
        <translation>do</translation>
    </message>
    <message>
        <source>Agentes com função</source>
        <translation>Role agents</translation>
    </message>
    <message>
        <source>Eventos da agenda</source>
        <translation>Calendar events</translation>
    </message>
    <message>
        <source>Impressão do checklist</source>
        <translation>Checklist printing</translation>
    </message>
    <message>
        <source>Captura do inbox</source>
        <translation>Inbox capture</translation>
    </message>
    <message>
        <source>sem chave da agenda (~/.quenvar/agenda.key)</source>
        <translation>no calendar key (~/.quenvar/agenda.key)</translation>
    </message>
    <message>
        <source>servidor respondeu %@</source>
        <translation>server answered %@</translation>
    </message>
    <message>
        <source>a agenda respondeu algo que não consegui ler</source>
        <translation>the calendar sent an answer I could not read</translation>
    </message>
    <message>
        <source>dia todo</source>
        <translation>all day</translation>
    </message>
    <message>
        <source>%@ · mostrando o guardado</source>
        <translation>%@ · showing the saved copy</translation>
    </message>
    <message numerus="yes">
        <source>%@ passados</source>
        <translation>
            <numerusform>%@ past</numerusform>
            <numerusform>%@ past</numerusform>
        </translation>
    </message>
    <message>
        <source>ocultar passados</source>
        <translation>hide past</translation>
    </message>
    <message>
        <source>Mostrar o que terminou há mais de uma hora</source>
        <translation>Show what ended more than an hour ago</translation>
    </message>
    <message>
        <source>Esconder o que terminou há mais de uma hora</source>
        <translation>Hide what ended more than an hour ago</translation>
    </message>
    <message>
        <source>tem registro</source>
        <translation>has an entry</translation>
    </message>
    <message>
        <source>Recolher a agenda</source>
        <translation>Collapse the agenda</translation>
    </message>
    <message>
        <source>Registro do dia</source>
        <translation>Day entry</translation>
    </message>
    <message>
        <source>novo registro</source>
        <translation>new entry</translation>
    </message>
    <message>
        <source>Abre o dia de hoje no Diário</source>
        <translation>Opens today's day in the Journal</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Próximo mês</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>Data e hora do registro</source>
        <translation>Date and time of the entry</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Voltar à original</source>
        <translation>Back to the original</translation>
    </message>
    <message>
        <source>de trabalho</source>
        <translation>work</translation>
    </message>
    <message>
        <source>pessoal</source>
        <translation>personal</translation>
    </message>
    <message>
        <source>criar %@</source>
        <translation>create %@</translation>
    </message>
    <message>
        <source> · livre</source>
        <translation> · free</translation>
    </message>
    <message>
        <source>passar da agenda %@ para a %@</source>
        <translation>move from the %@ calendar to the %@ one</translation>
    </message>
    <message>
        <source>título ou livre mudou</source>
        <translation>title or free changed</translation>
    </message>
    <message>
        <source>de %@ para %@</source>
        <translation>from %@ to %@</translation>
    </message>
    <message>
        <source>título: %@</source>
        <translation>title: %@</translation>
    </message>
    <message>
        <source>marcar livre</source>
        <translation>mark free</translation>
    </message>
    <message>
        <source>marcar ocupado</source>
        <translation>mark busy</translation>
    </message>
    <message>
        <source>igual à agenda</source>
        <translation>same as the calendar</translation>
    </message>
    <message>
        <source>convite de outra pessoa: a mudança fica só no plano</source>
        <translation>someone else's invitation: the change stays in the plan</translation>
    </message>
    <message>
        <source>&quot;%@&quot; será apagado da agenda do Google.</source>
        <translation>&quot;%@&quot; will be deleted from Google Calendar.</translation>
    </message>
    <message>
        <source> É convite de outra pessoa: some só da sua agenda.</source>
        <translation> It is someone else's invitation: it only leaves your calendar.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; sai da grade e volta para a lista.</source>
        <translation>&quot;%@&quot; leaves the grid and goes back to the list.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; sai da agenda do Google e volta para a lista.</source>
        <translation>&quot;%@&quot; leaves Google Calendar and goes back to the list.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; será apagado do plano.</source>
        <translation>&quot;%@&quot; will be deleted from the plan.</translation>
    </message>
    <message>
        <source>&quot;%@&quot; será apagado da agenda do Google e do plano.</source>
        <translation>&quot;%@&quot; will be deleted from Google Calendar and from the plan.</translation>
    </message>
    <message>
        <source>Tarefa não encontrada.</source>
        <translation>Task not found.</translation>
    </message>
    <message>
        <source>Não reconhecido: “%@”.</source>
        <translation>Not recognised: “%@”.</translation>
    </message>
    <message>
        <source>Projeto, link ou endereço…</source>
        <translation>Project, link or address…</translation>
    </message>
    <message>
        <source>↑↓ navegam · ⏎ abre · esc fecha</source>
        <translation>↑↓ move · ⏎ opens · esc closes</translation>
    </message>
    <message>
        <source>Projeto arquivado</source>
        <translation>Archived project</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Links em Ajustes › Lançador</source>
        <translation>Links in Settings › Launcher</translation>
    </message>
    <message>
        <source>⌘⏎ mostra a pasta no gerenciador de arquivos</source>
        <translation>⌘⏎ shows the folder in the file manager</translation>
    </message>
    <message>
        <source>⌘⏎ copia o endereço</source>
        <translation>⌘⏎ copies the address</translation>
    </message>
    <message>
        <source>Nada com esse nome.</source>
        <translation>Nothing by that name.</translation>
    </message>
    <message>
        <source>Palavras para a busca</source>
        <translation>Words for the search</translation>
    </message>
    <message>
        <source>Abrir no navegador</source>
        <translation>Open in the browser</translation>
    </message>
    <message>
        <source>Tirar do lançador</source>
        <translation>Remove from the launcher</translation>
    </message>
    <message>
        <source>Endereço que o navegador não abre</source>
        <translation>An address the browser cannot open</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>docs.exemplo.com/guia… ou https://exemplo.com/…</source>
        <translation>docs.example.com/guide… or https://example.com/…</translation>
    </message>
    <message>
        <source>links.json ilegível — corrija o arquivo</source>
        <translation>links.json unreadable — fix the file</translation>
    </message>
    <message>
        <source>nenhum ainda</source>
        <translation>none yet</translation>
    </message>
    <message>
        <source>%@ no lançador</source>
        <translation>%@ in the launcher</translation>
    </message>
    <message>
        <source>Marcar como livre</source>
        <translation>Mark as free</translation>
    </message>
    <message>
        <source>Marcar como ocupado</source>
        <translation>Mark as busy</translation>
    </message>
    <message>
        <source>Lançar na agenda</source>
        <translation>Send to the calendar</translation>
    </message>
    <message>
        <source>Não lançar na agenda</source>
        <translation>Don't send to the calendar</translation>
    </message>
    <message>
        <source>Passar para a agenda pessoal</source>
        <translation>Move to the personal calendar</translation>
    </message>
    <message>
        <source>Passar para a agenda de trabalho</source>
        <translation>Move to the work calendar</translation>
    </message>
    <message>
        <source>Feita</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>espaço</source>
        <translation>space</translation>
    </message>
    <message>
        <source>Migrar…</source>
        <translation>Migrate…</translation>
    </message>
    <message>
        <source>Adiar…</source>
        <translation>Postpone…</translation>
    </message>
    <message>
        <source>Tirar do horário</source>
        <translation>Take off the schedule</translation>
    </message>
    <message>
        <source>Voltar ao que está na agenda</source>
        <translation>Back to what the calendar has</translation>
    </message>
    <message>
        <source>Associar a um projeto…</source>
        <translation>Link to a project…</translation>
    </message>
    <message>
        <source>Tirar do plano — a agenda não muda</source>
        <translation>Take out of the plan — the calendar doesn't change</translation>
    </message>
    <message>
        <source>Sincronizar…</source>
        <translation>Sync…</translation>
    </message>
    <message>
        <source>j k anda · ⏎ faz · esc fecha</source>
        <translation>j k move · ⏎ run · esc close</translation>
    </message>
    <message>
        <source> · não sincronizado (S manda, r volta)</source>
        <translation> · not synced (S sends, r reverts)</translation>
    </message>
    <message>
        <source> · só no plano (r volta)</source>
        <translation> · plan only (r reverts)</translation>
    </message>
    <message>
        <source> · não sincronizou: %@</source>
        <translation> · sync failed: %@</translation>
    </message>
    <message>
        <source> · %@ min · j k ajusta</source>
        <translation> · %@ min · j k adjusts</translation>
    </message>
    <message>
        <source>Tirar do horário (x)</source>
        <translation>Take off the schedule (x)</translation>
    </message>
    <message>
        <source>(tarefa apagada)</source>
        <translation>(task deleted)</translation>
    </message>
    <message>
        <source>não sincronizou: %@</source>
        <translation>not synced: %@</translation>
    </message>
    <message>
        <source>não sincronizado</source>
        <translation>not synced</translation>
    </message>
    <message>
        <source>Agenda pessoal (p troca)</source>
        <translation>Personal calendar (p switches)</translation>
    </message>
    <message>
        <source>Agenda de trabalho (p troca)</source>
        <translation>Work calendar (p switches)</translation>
    </message>
    <message>
        <source>livre</source>
        <translation>free</translation>
    </message>
    <message>
        <source>Repete: %@ — concluir gera a próxima</source>
        <translation>Repeats: %@ — completing creates the next one</translation>
    </message>
    <message>
        <source>Vai à agenda na próxima sincronização (S)</source>
        <translation>Goes to the calendar at the next sync (S)</translation>
    </message>
    <message>
        <source>Na agenda do Google</source>
        <translation>In Google Calendar</translation>
    </message>
    <message>
        <source>Tirar do plano — a agenda não muda (x)</source>
        <translation>Take out of the plan — the calendar does not change (x)</translation>
    </message>
    <message>
        <source>Apagar?</source>
        <translation>Delete?</translation>
    </message>
    <message>
        <source>⏎ apaga · esc desiste</source>
        <translation>⏎ deletes · esc gives up</translation>
    </message>
    <message>
        <source>Não deu: %@</source>
        <translation>Did not work: %@</translation>
    </message>
    <message>
        <source>dia inteiro</source>
        <translation>all day</translation>
    </message>
    <message>
        <source>Hora marcada na tarefa</source>
        <translation>Time set on the task</translation>
    </message>
    <message>
        <source>Nada para este dia.</source>
        <translation>Nothing for this day.</translation>
    </message>
    <message>
        <source>item novo — só no plano</source>
        <translation>new item — plan only</translation>
    </message>
    <message>
        <source>Item novo (n)</source>
        <translation>New item (n)</translation>
    </message>
    <message>
        <source>%@ de %@ no horário</source>
        <translation>%@ of %@ scheduled</translation>
    </message>
    <message>
        <source>FORA DE HOJE · %@</source>
        <translation>NOT TODAY · %@</translation>
    </message>
    <message>
        <source>Só no plano</source>
        <translation>Plan only</translation>
    </message>
    <message>
        <source>Resgatar para hoje (x)</source>
        <translation>Bring back to today (x)</translation>
    </message>
    <message>
        <source>Não vou fazer hoje (x)</source>
        <translation>Not doing it today (x)</translation>
    </message>
    <message>
        <source>Livre — na agenda sem ocupar o horário</source>
        <translation>Free — in the calendar without taking up the time</translation>
    </message>
    <message>
        <source>Editar · %@</source>
        <translation>Edit · %@</translation>
    </message>
    <message>
        <source>Novo evento · %@</source>
        <translation>New event · %@</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Início</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Duração</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Calendário</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Principal</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>⇥ próximo campo · ⏎ põe no plano (vai à agenda ao sincronizar) · esc desiste</source>
        <translation>⇥ next field · ⏎ puts it in the plan (goes to the calendar on sync) · esc gives up</translation>
    </message>
    <message>
        <source>Pôr no plano</source>
        <translation>Put in the plan</translation>
    </message>
    <message>
        <source>Resetar o plano do dia?</source>
        <translation>Reset the day's plan?</translation>
    </message>
    <message>
        <source>Tudo sai da grade, os itens criados só no plano são apagados e os de "não vou fazer hoje" voltam para a lista. As tarefas e a agenda não mudam.</source>
        <translation>Everything leaves the grid, items created only in the plan are deleted and the "not doing it today" ones go back to the list. Tasks and the calendar do not change.</translation>
    </message>
    <message>
        <source>Resetar</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Manda para a agenda do Google o que mudou no plano (S)</source>
        <translation>Sends what changed in the plan to Google Calendar (S)</translation>
    </message>
    <message>
        <source>Resetar plano</source>
        <translation>Reset plan</translation>
    </message>
    <message>
        <source>Recomeça o plano do dia do zero — tarefas e agenda não mudam</source>
        <translation>Starts the day's plan from scratch — tasks and calendar do not change</translation>
    </message>
    <message>
        <source>Sincronizar (%@)</source>
        <translation>Sync (%@)</translation>
    </message>
    <message>
        <source>j k meia hora · ⇧J ⇧K uma hora · ⏎ põe aqui · esc desiste</source>
        <translation>j k half an hour · ⇧J ⇧K one hour · ⏎ puts it here · esc gives up</translation>
    </message>
    <message>
        <source>duração: j +15 min · k −15 min · ⇧J ⇧K move · e de novo abre a edição · ⏎ ou esc termina</source>
        <translation>duration: j +15 min · k −15 min · ⇧J ⇧K move · e again opens the editor · ⏎ or esc ends</translation>
    </message>
    <message>
        <source>j k anda nos blocos · . ações do item · ⏎ muda o horário · ⇧J ⇧K move meia hora · ⇧L ⇧H aumenta e diminui · e duração · espaço feita · m migra · n evento novo · a lança na agenda · p agenda pessoal/trabalho · dd apaga · S sincroniza · ⇧P projeto do evento · x tira do horário (evento: sai do plano) · ⇥ lista</source>
        <translation>j k walk the blocks · . item actions · ⏎ changes the time · ⇧J ⇧K move half an hour · ⇧L ⇧H lengthen and shorten · e duration · space done · m migrates · n new event · a sends to the calendar · p personal/work calendar · dd deletes · S syncs · ⇧P event project · x takes off the schedule (event: leaves the plan) · ⇥ list</translation>
    </message>
    <message>
        <source>j k anda · ⏎ escolhe o horário · n item novo · espaço feita · p adia · m migra · x não vou fazer hoje (ou resgata) · f mostra os de fora · dd apaga item do plano · ⇥ grade</source>
        <translation>j k walk · ⏎ picks the time · n new item · space done · p postpones · m migrates · x not doing it today (or brings back) · f shows the ones set aside · dd deletes plan item · ⇥ grid</translation>
    </message>
    <message>
        <source>Planejar · %@</source>
        <translation>Plan · %@</translation>
    </message>
    <message>
        <source>Sincronizar com a agenda · %@</source>
        <translation>Sync with the calendar · %@</translation>
    </message>
    <message>
        <source>Nada a mandar: o plano e a agenda estão iguais.</source>
        <translation>Nothing to send: the plan and the calendar match.</translation>
    </message>
    <message>
        <source>⏎ manda para o Google · esc fecha</source>
        <translation>⏎ sends to Google · esc closes</translation>
    </message>
    <message>
        <source>falhou: %@</source>
        <translation>failed: %@</translation>
    </message>
    <message>
        <source>Sincronizando…</source>
        <translation>Syncing…</translation>
    </message>
    <message>
        <source>Sincronizar</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Entrada genérica</source>
        <translation>Generic entry</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Nota de referência</source>
        <translation>Reference note</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Inbox (triagem)</source>
        <translation>Inbox (triage)</translation>
    </message>
    <message>
        <source>Enter/espaço — cru para o inbox, triagem depois</source>
        <translation>Enter/space — raw to the inbox, triage later</translation>
    </message>
    <message>
        <source>Organização</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>já processado — vai direto para o Trovbase</source>
        <translation>already processed — goes straight to Trovbase</translation>
    </message>
    <message>
        <source>↑↓ navegam · Enter abre · %@ fecha · ⌘J troca o tipo no formulário</source>
        <translation>↑↓ move · Enter opens · %@ closes · ⌘J changes the kind in the form</translation>
    </message>
    <message>
        <source>⌘J troca · Enter salva · Esc oculta (rascunho fica)</source>
        <translation>⌘J changes · Enter saves · Esc hides (draft stays)</translation>
    </message>
    <message>
        <source>Limpar ⌘K</source>
        <translation>Clear ⌘K</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Salvando…</source>
        <translation>Saving…</translation>
    </message>
    <message>
        <source>Descartar o rascunho?</source>
        <translation>Discard the draft?</translation>
    </message>
    <message>
        <source>O conteúdo digitado será perdido.</source>
        <translation>What you typed will be lost.</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Continuar editando</source>
        <translation>Keep editing</translation>
    </message>
    <message>
        <source>O que capturar? (texto ou URL)</source>
        <translation>What to capture? (text or URL)</translation>
    </message>
    <message>
        <source>Notas</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Vai para o inbox web (triagem depois) — ⌘V anexa arquivo</source>
        <translation>Goes to the web inbox (triage later) — ⌘V attaches a file</translation>
    </message>
    <message>
        <source>Título da tarefa</source>
        <translation>Task title</translation>
    </message>
    <message>
        <source>Data (3h · 2d · seg · 15/04 · amanhã)</source>
        <translation>Date (3h · 2d · mon · 15/04 · tomorrow)</translation>
    </message>
    <message>
        <source>Projeto (opcional)</source>
        <translation>Project (optional)</translation>
    </message>
    <message>
        <source>O que aconteceu?</source>
        <translation>What happened?</translation>
    </message>
    <message>
        <source>Data (vazio = hoje)</source>
        <translation>Date (empty = today)</translation>
    </message>
    <message>
        <source>Notas (viram sub-itens da entrada)</source>
        <translation>Notes (become sub-items of the entry)</translation>
    </message>
    <message>
        <source>Vai para o journal do dia como “- HH:MM texto”</source>
        <translation>Goes to the day's journal as “- HH:MM text”</translation>
    </message>
    <message>
        <source>Título da nota</source>
        <translation>Note title</translation>
    </message>
    <message>
        <source>Corpo (markdown livre)</source>
        <translation>Body (free markdown)</translation>
    </message>
    <message>
        <source>Vai para “Material de Referência” como .md em disco</source>
        <translation>Goes to “Material de Referência” as a .md file on disk</translation>
    </message>
    <message>
        <source>Número (+55…)</source>
        <translation>Number (+55…)</translation>
    </message>
    <message>
        <source>URL do contato</source>
        <translation>Contact URL</translation>
    </message>
    <message>
        <source>Nome de exibição (opcional)</source>
        <translation>Display name (optional)</translation>
    </message>
    <message>
        <source>Link (dispensa arquivo — vira anexo tipo link)</source>
        <translation>Link (no file needed — becomes a link attachment)</translation>
    </message>
    <message>
        <source>Projeto (padrão: Temp)</source>
        <translation>Project (default: Temp)</translation>
    </message>
    <message>
        <source>Vai para reference/ do projeto; ao salvar, o caminho vai para o clipboard</source>
        <translation>Goes to the project's reference/; on saving, the path goes to the clipboard</translation>
    </message>
    <message>
        <source>Nome do projeto</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>Descrição (markdown livre)</source>
        <translation>Description (free markdown)</translation>
    </message>
    <message>
        <source>Cria o projeto no Tarvix — a pasta nasce em ~/projects</source>
        <translation>Creates the project in Tarvix — its folder is made in ~/projects</translation>
    </message>
    <message>
        <source>Solte para anexar</source>
        <translation>Drop to attach</translation>
    </message>
    <message>
        <source>Arraste arquivos aqui ou ⌘V</source>
        <translation>Drag files here or ⌘V</translation>
    </message>
    <message>
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Buscar projeto…</source>
        <translation>Search projects…</translation>
    </message>
    <message>
        <source>↑↓ navegam · Enter seleciona · Esc fecha</source>
        <translation>↑↓ move · Enter selects · Esc closes</translation>
    </message>
    <message>
        <source>Nome da pasta</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <source>Nova pasta</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>(reference/ do projeto)</source>
        <translation>(the project's reference/)</translation>
    </message>
    <message>
        <source>Tags…</source>
        <translation>Tags…</translation>
    </message>
    <message>
        <source>Ditado</source>
        <translation>Dictation</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Hospedagem</source>
        <translation>Hosting</translation>
    </message>
    <message>
        <source>Avisos</source>
        <translation>Notices</translation>
    </message>
    <message>
        <source>Teclado</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Aparência</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Sua conta Tarvix: é ela que guarda e sincroniza os seus dados.</source>
        <translation>Your Tarvix account: it keeps and syncs your data.</translation>
    </message>
    <message>
        <source>Como o Tarvix ouve e transcreve o que você fala.</source>
        <translation>How Tarvix listens to and transcribes what you say.</translation>
    </message>
    <message>
        <source>Para onde vai um ditado sem projeto marcado.</source>
        <translation>Where a dictation without a project goes.</translation>
    </message>
    <message>
        <source>Onde os agentes rodam e como os pedidos chegam a eles.</source>
        <translation>Where the agents run and how requests reach them.</translation>
    </message>
    <message>
        <source>O servidor onde os agentes publicam o que precisa estar na web.</source>
        <translation>The server where agents publish what needs to be on the web.</translation>
    </message>
    <message>
        <source>O que o Tarvix avisa enquanto o pedido anda.</source>
        <translation>What Tarvix tells you while a request travels.</translation>
    </message>
    <message>
        <source>A captura rápida, a caixa de itens e a pasta monitorada.</source>
        <translation>Quick capture, the item box and the watched folder.</translation>
    </message>
    <message>
        <source>O que vai dos seus contatos para os contatos do sistema.</source>
        <translation>What goes from your contacts to the system's contacts.</translation>
    </message>
    <message>
        <source>Um atalho de qualquer app para abrir projetos e links.</source>
        <translation>A shortcut from any app to open projects and links.</translation>
    </message>
    <message>
        <source>Atalhos e o modo vim dos campos de texto.</source>
        <translation>Shortcuts and the vim mode of text fields.</translation>
    </message>
    <message>
        <source>Ajustes visuais da janela de demandas.</source>
        <translation>Visual settings of the requests window.</translation>
    </message>
    <message>
        <source>Idioma, formato da data, abertura no login e o que fica no arquivo.</source>
        <translation>Language, date format, opening at login and what stays in the file.</translation>
    </message>
    <message>
        <source>IA</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>fixo</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Buscar nos ajustes</source>
        <translation>Search the settings</translation>
    </message>
    <message>
        <source>Ferramentas, templates e o resto que não está aqui</source>
        <translation>Tools, templates and the rest that is not here</translation>
    </message>
    <message>
        <source>O config.json não abre como JSON — não gravei por cima. Corrija o arquivo.</source>
        <translation>config.json does not read as JSON — I did not write over it. Fix the file.</translation>
    </message>
    <message>
        <source>Não consegui gravar o config.json; nada mudou.</source>
        <translation>I could not write config.json; nothing changed.</translation>
    </message>
    <message>
        <source>Clique e aperte a tecla nova</source>
        <translation>Click and press the new key</translation>
    </message>
    <message>
        <source>Atalho da captura</source>
        <translation>Capture shortcut</translation>
    </message>
    <message>
        <source>Abre a captura de qualquer app.</source>
        <translation>Opens the capture from any app.</translation>
    </message>
    <message>
        <source>O conteúdo desta seção chega numa próxima versão.</source>
        <translation>This section's content comes in a later version.</translation>
    </message>
    <message>
        <source>Segue o idioma</source>
        <translation>Follows the language</translation>
    </message>
    <message>
        <source>Dia/mês (25/03)</source>
        <translation>Day/month (25/03)</translation>
    </message>
    <message>
        <source>Mês/dia (03/25)</source>
        <translation>Month/day (03/25)</translation>
    </message>
    <message>
        <source>Abrir o Tarvix no login</source>
        <translation>Open Tarvix at login</translation>
    </message>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Muda na próxima vez que o Tarvix abrir. O que vai para os agentes continua em português.</source>
        <translation>Changes the next time Tarvix opens. What goes to the agents stays in Portuguese.</translation>
    </message>
    <message>
        <source>Formato da data</source>
        <translation>Date format</translation>
    </message>
    <message>
        <source>A ordem de dia e mês na tela e no que você digita. Muda na próxima vez que o Tarvix abrir.</source>
        <translation>The order of day and month on screen and in what you type. Changes the next time Tarvix opens.</translation>
    </message>
    <message>
        <source>Porta do servidor de debug</source>
        <translation>Debug server port</translation>
    </message>
    <message>
        <source>Só no config.json.</source>
        <translation>Only in config.json.</translation>
    </message>
    <message>
        <source>config.json</source>
        <translation>config.json</translation>
    </message>
    <message>
        <source>Ferramentas, templates e o resto que não está aqui.</source>
        <translation>Tools, templates and the rest that is not here.</translation>
    </message>
    <message>
        <source>Avisar quando a mensagem chegar ao agente</source>
        <translation>Notify when the message reaches the agent</translation>
    </message>
    <message>
        <source>Pedir ao agente que avise ao concluir</source>
        <translation>Ask the agent to report when it finishes</translation>
    </message>
    <message>
        <source>Atalho do lançador</source>
        <translation>Launcher shortcut</translation>
    </message>
    <message>
        <source>Abre de qualquer app. ⏎ abre o projeto na janela ou o link no navegador; ⌘⏎ mostra a pasta no gerenciador de arquivos ou copia o endereço.</source>
        <translation>Opens from any app. ⏎ opens the project in the window or the link in the browser; ⌘⏎ shows the folder in the file manager or copies the address.</translation>
    </message>
    <message>
        <source>Atalho do ditado</source>
        <translation>Dictation shortcut</translation>
    </message>
    <message>
        <source>Aperte para falar; Enter para enviar.</source>
        <translation>Press to speak; Enter to send.</translation>
    </message>
    <message>
        <source>Microfone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Duração mínima</source>
        <translation>Minimum length</translation>
    </message>
    <message>
        <source>Abaixo disso é toque acidental, não ditado.</source>
        <translation>Anything shorter is an accidental press, not a dictation.</translation>
    </message>
    <message>
        <source>Transcrição</source>
        <translation>Transcription</translation>
    </message>
    <message>
        <source>Neste computador</source>
        <translation>On this computer</translation>
    </message>
    <message>
        <source>Grátis e privado: o áudio não sai deste computador.</source>
        <translation>Free and private: the audio never leaves this computer.</translation>
    </message>
    <message>
        <source>Não há modelo de reconhecimento de fala para %@ instalado neste computador.</source>
        <translation>No speech recognition model for %@ is installed on this computer.</translation>
    </message>
    <message>
        <source>Com a sua chave da OpenAI.</source>
        <translation>With your OpenAI key.</translation>
    </message>
    <message>
        <source>O áudio vai direto deste computador para a OpenAI, cobrado na sua conta de lá.</source>
        <translation>The audio goes straight from this computer to OpenAI, billed to your account there.</translation>
    </message>
    <message>
        <source>O áudio passa pelo servidor do Tarvix, que o envia à OpenAI e o guarda por 30 dias — para dar para reprocessar um ditado que saiu mal. Depois disso, é apagado.</source>
        <translation>The audio goes through the Tarvix server, which sends it to OpenAI and keeps it for 30 days — so a dictation that came out wrong can be processed again. After that, it is deleted.</translation>
    </message>
    <message>
        <source>Usar a minha própria chave da OpenAI</source>
        <translation>Use my own OpenAI key</translation>
    </message>
    <message>
        <source>Chave guardada — cole outra para trocar</source>
        <translation>Key stored — paste another to replace it</translation>
    </message>
    <message>
        <source>Não consegui guardar a chave: %@</source>
        <translation>Could not store the key: %@</translation>
    </message>
    <message>
        <source>Buscar ditados do celular</source>
        <translation>Fetch dictations from the phone</translation>
    </message>
    <message>
        <source>A caixa do TVX Inbox, a cada %@ s.</source>
        <translation>The TVX Inbox box, every %@ s.</translation>
    </message>
    <message>
        <source>A caixa do TVX Inbox fica sem buscar.</source>
        <translation>The TVX Inbox box is not fetched.</translation>
    </message>
    <message>
        <source>Vocabulário</source>
        <translation>Vocabulary</translation>
    </message>
    <message>
        <source>%@ nomes de projetos e termos, mandados ao transcritor para acertar a grafia.</source>
        <translation>%@ project names and terms, sent to the transcriber to get the spelling right.</translation>
    </message>
    <message>
        <source>Nomes de projetos mandados ao transcritor para acertar a grafia.</source>
        <translation>Project names sent to the transcriber to get the spelling right.</translation>
    </message>
    <message>
        <source>Ver lista</source>
        <translation>Show list</translation>
    </message>
    <message>
        <source>Padrão do sistema</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Escolher o destino por IA</source>
        <translation>Choose the destination with AI</translation>
    </message>
    <message>
        <source>Desligado, todo ditado sem projeto escolhido vai para o destino fixo.</source>
        <translation>When off, every dictation without a chosen project goes to the fixed destination.</translation>
    </message>
    <message>
        <source>Destino fixo</source>
        <translation>Fixed destination</translation>
    </message>
    <message>
        <source>Também é para onde vai o que a IA não souber decidir.</source>
        <translation>Also where whatever the AI cannot decide goes.</translation>
    </message>
    <message>
        <source>nome da sessão ou do projeto</source>
        <translation>session or project name</translation>
    </message>
    <message>
        <source>Quem escolhe</source>
        <translation>Who chooses</translation>
    </message>
    <message>
        <source>O haiku é o mais rápido.</source>
        <translation>haiku is the fastest.</translation>
    </message>
    <message>
        <source>Regras de escolha</source>
        <translation>Choice rules</translation>
    </message>
    <message>
        <source>Regras para escolher o destino de um ditado sem projeto marcado. Os marcadores {destinations} (sessões abertas), {startable} (projetos sem sessão), {session} (o fallback) e {previous} (o ditado anterior) são preenchidos na hora.</source>
        <translation>Rules for choosing the destination of a dictation with no project marked. The placeholders {destinations} (open sessions), {startable} (projects without a session), {session} (the fallback) and {previous} (the previous dictation) are filled in at the time.</translation>
    </message>
    <message>
        <source>Com o canal, só vale o que vem antes de &quot;A mensagem a entregar é TUDO&quot;: dali em diante é a parte da entrega, usada só quando o destino não tem canal.</source>
        <translation>With the channel, only what comes before &quot;A mensagem a entregar é TUDO&quot; counts: from there on it is the delivery part, used only when the destination has no channel.</translation>
    </message>
    <message>
        <source>Restaurar padrão</source>
        <translation>Restore default</translation>
    </message>
    <message>
        <source>TESTAR</source>
        <translation>TEST</translation>
    </message>
    <message>
        <source>Um ditado de exemplo, como você falaria</source>
        <translation>An example dictation, as you would say it</translation>
    </message>
    <message>
        <source>Testar</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Testando…</source>
        <translation>Testing…</translation>
    </message>
    <message>
        <source>O teste só escolhe — não entrega nada a ninguém. Usa o texto da tela, mesmo sem salvar.</source>
        <translation>The test only chooses — it delivers nothing to anyone. It uses the text on screen, even unsaved.</translation>
    </message>
    <message>
        <source>Sem %@</source>
        <translation>Missing %@</translation>
    </message>
    <message>
        <source>Alterado, ainda não salvo</source>
        <translation>Changed, not saved yet</translation>
    </message>
    <message>
        <source>escolhendo entre %@ sessões…</source>
        <translation>choosing among %@ sessions…</translation>
    </message>
    <message>
        <source>(vazio)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>⚠ não é uma sessão da lista</source>
        <translation>⚠ not a session on the list</translation>
    </message>
    <message>
        <source>Subir agentes no tmux</source>
        <translation>Run agents in tmux</translation>
    </message>
    <message>
        <source>Sem janela enquanto trabalham; o espaço traz a janela quando você quiser falar. Desligado, quem sobe é o Relvo.</source>
        <translation>No window while they work; space brings the window up when you want to talk. When off, Relvo starts them.</translation>
    </message>
    <message>
        <source>Entregar por canal</source>
        <translation>Deliver through the channel</translation>
    </message>
    <message>
        <source>As sessões do tmux sobem com o canal do Tarvix e os pedidos chegam nelas na hora, sem claude -p. Vale para sessões abertas daqui em diante. Desligado, volta tudo ao claude -p.</source>
        <translation>tmux sessions start with the Tarvix channel and requests reach them at once, without claude -p. Applies to sessions opened from now on. When off, everything goes back to claude -p.</translation>
    </message>
    <message>
        <source>O canal não veio neste build do app.</source>
        <translation>The channel did not come with this build of the app.</translation>
    </message>
    <message>
        <source>Janela do espaço</source>
        <translation>Space key window</translation>
    </message>
    <message>
        <source>O padrão do sistema é o terminal que a área de trabalho escolheu. A janela abre com 80% da tela, centralizada — no kitty a medida é exata; no Ghostty o tamanho é estimado pela célula.</source>
        <translation>The system default is the terminal your desktop chose. The window opens at 80% of the screen, centred — in kitty the size is exact; in Ghostty it is estimated from the cell.</translation>
    </message>
    <message>
        <source>Atalho do comando por texto</source>
        <translation>Text command shortcut</translation>
    </message>
    <message>
        <source>Atalho da captura de tela</source>
        <translation>Screen capture shortcut</translation>
    </message>
    <message>
        <source>Recorta a tela e abre a anotação, de qualquer app.</source>
        <translation>Cuts out the screen and opens the annotation, from any app.</translation>
    </message>
    <message>
        <source>Projetos e links, de qualquer app.</source>
        <translation>Projects and links, from any app.</translation>
    </message>
    <message>
        <source>Modo vim nos campos de texto</source>
        <translation>Vim mode in text fields</translation>
    </message>
    <message>
        <source>Os campos abrem escrevendo; o esc leva à navegação. Só o registro reescrito na timeline nasce navegando.</source>
        <translation>Fields open in insert mode; esc leads to navigation. Only the record rewritten in the timeline starts in navigation.</translation>
    </message>
    <message>
        <source>um caractere para a esquerda, para a direita</source>
        <translation>one character left, right</translation>
    </message>
    <message>
        <source>uma linha abaixo, acima</source>
        <translation>one line down, up</translation>
    </message>
    <message>
        <source>escrever onde o cursor está</source>
        <translation>type where the cursor is</translation>
    </message>
    <message>
        <source>escrever no começo do que está escrito</source>
        <translation>type at the start of what is written</translation>
    </message>
    <message>
        <source>escrever no fim da linha</source>
        <translation>type at the end of the line</translation>
    </message>
    <message>
        <source>linha nova abaixo, acima — já escrevendo</source>
        <translation>new line below, above — already typing</translation>
    </message>
    <message>
        <source>apaga a linha</source>
        <translation>deletes the line</translation>
    </message>
    <message>
        <source>troca a palavra sob o cursor</source>
        <translation>replaces the word under the cursor</translation>
    </message>
    <message>
        <source>volta a navegar; navegando, fecha a janela</source>
        <translation>back to navigating; when navigating, closes the window</translation>
    </message>
    <message>
        <source>Espessura</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Opacidade</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Cantos</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>Recuo da borda</source>
        <translation>Inset from the edge</translation>
    </message>
    <message>
        <source>Restaurar (1 pt · 100% · 9 · 3)</source>
        <translation>Restore (1 pt · 100% · 9 · 3)</translation>
    </message>
    <message>
        <source>A janela de demandas muda enquanto você arrasta.</source>
        <translation>The requests window changes while you drag.</translation>
    </message>
    <message>
        <source>Moldura de foco (provisório)</source>
        <translation>Focus frame (provisional)</translation>
    </message>
    <message>
        <source>Confirma?</source>
        <translation>Confirm?</translation>
    </message>
    <message>
        <source>Ditar sobre este item (v) — vai para um agente</source>
        <translation>Dictate about this item (v) — goes to an agent</translation>
    </message>
    <message>
        <source>Enter abre</source>
        <translation>Enter opens</translation>
    </message>
    <message>
        <source>#%1 · %2</source>
        <translation>#%1 · %2</translation>
    </message>
    <message>
        <source>Inbox vazio 🎉</source>
        <translation>Inbox empty 🎉</translation>
    </message>
    <message>
        <source>Atualizar (r)</source>
        <translation>Refresh (r)</translation>
    </message>
    <message>
        <source>j/k · espaço tocar · Enter abrir · a anotar · y copiar · m migrar · p agente · dd apagar · r atualizar</source>
        <translation>j/k · space play · Enter open · a annotate · y copy · m migrate · p agent · dd delete · r refresh</translation>
    </message>
    <message>
        <source>Migrar #%1 para o Tarvix</source>
        <translation>Migrate #%1 to Tarvix</translation>
    </message>
    <message>
        <source>Tarefa (t)</source>
        <translation>Task (t)</translation>
    </message>
    <message>
        <source>Nota (n)</source>
        <translation>Note (n)</translation>
    </message>
    <message>
        <source>Anexo (a)</source>
        <translation>Attachment (a)</translation>
    </message>
    <message>
        <source>Contato (c)</source>
        <translation>Contact (c)</translation>
    </message>
    <message>
        <source>Projeto (padrão: Inbox)</source>
        <translation>Project (default: Inbox)</translation>
    </message>
    <message>
        <source>Projeto (padrão: Material de Referência)</source>
        <translation>Project (default: Material de Referência)</translation>
    </message>
    <message>
        <source>Projeto (padrão: Contatos)</source>
        <translation>Project (default: Contatos)</translation>
    </message>
    <message>
        <source>Pasta (raiz do projeto)</source>
        <translation>Folder (project root)</translation>
    </message>
    <message>
        <source>(raiz do projeto)</source>
        <translation>(project root)</translation>
    </message>
    <message>
        <source>Prompt extra (opcional — vai antes do contexto; Enter envia)</source>
        <translation>Extra prompt (optional — goes before the context; Enter sends)</translation>
    </message>
    <message>
        <source>Migrando…</source>
        <translation>Migrating…</translation>
    </message>
    <message>
        <source>P (fora de campo de texto) ou ⌘P — abre o prompt opcional e envia a um agente</source>
        <translation>P (outside a text field) or ⌘P — opens the optional prompt and sends to an agent</translation>
    </message>
    <message>
        <source>Anotar (a)</source>
        <translation>Annotate (a)</translation>
    </message>
    <message>
        <source>Desenhar e escrever sobre esta imagem</source>
        <translation>Draw and write on this image</translation>
    </message>
    <message>
        <source>Fechar (esc)</source>
        <translation>Close (esc)</translation>
    </message>
    <message>
        <source>Bem-vindo ao Tarvix</source>
        <translation>Welcome to Tarvix</translation>
    </message>
    <message>
        <source>Onde ficam seus dados?</source>
        <translation>Where does your data live?</translation>
    </message>
    <message>
        <source>Projetos, tarefas e conversas com os agentes.</source>
        <translation>Projects, tasks and conversations with the agents.</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Tudo fica só neste computador, sem conta.</source>
        <translation>Everything stays on this computer only, no account.</translation>
    </message>
    <message>
        <source>Com conta</source>
        <translation>With an account</translation>
    </message>
    <message>
        <source>Tarefas e projetos sincronizados na nuvem: use em vários computadores e no celular.</source>
        <translation>Tasks and projects synced to the cloud: use them on several computers and on your phone.</translation>
    </message>
    <message>
        <source>Entre ou crie a conta, é o mesmo caminho:</source>
        <translation>Sign in or create the account, it is the same path:</translation>
    </message>
    <message>
        <source>A VPS não roda o Tarvix: o app e os agentes continuam no seu computador. Ela é só o destino onde os agentes publicam o que precisa ficar acessível pela web, como sites, APIs e painéis.</source>
        <translation>The VPS does not run Tarvix: the app and the agents stay on your computer. It is only where the agents publish what has to be reachable on the web, such as sites, APIs and dashboards.</translation>
    </message>
    <message>
        <source>Usar uma VPS para os agentes</source>
        <translation>Use a VPS for the agents</translation>
    </message>
    <message>
        <source>Desligado, os agentes não recebem servidor nenhum daqui: cada projeto diz onde publica.</source>
        <translation>Off, the agents get no server from here: each project says where it publishes.</translation>
    </message>
    <message>
        <source>O IP ou o nome do servidor.</source>
        <translation>The server's IP or name.</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Quem entra por SSH.</source>
        <translation>Who logs in over SSH.</translation>
    </message>
    <message>
        <source>Porta SSH</source>
        <translation>SSH port</translation>
    </message>
    <message>
        <source>Entrar com</source>
        <translation>Log in with</translation>
    </message>
    <message>
        <source>Chave SSH</source>
        <translation>SSH key</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Chave privada</source>
        <translation>Private key</translation>
    </message>
    <message>
        <source>Só o caminho fica guardado; a chave não sai do seu computador.</source>
        <translation>Only the path is stored; the key never leaves your computer.</translation>
    </message>
    <message>
        <source>Escolher…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Guardada no chaveiro do sistema. Digite outra para trocar.</source>
        <translation>Stored in the desktop's keyring. Type another one to replace it.</translation>
    </message>
    <message>
        <source>Fica no chaveiro do sistema, não no arquivo de ajustes.</source>
        <translation>Kept in the desktop's keyring, not in the settings file.</translation>
    </message>
    <message>
        <source>Domínio</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>Opcional: o domínio base das soluções publicadas.</source>
        <translation>Optional: the base domain of what gets published.</translation>
    </message>
    <message>
        <source>Notas para os agentes</source>
        <translation>Notes for the agents</translation>
    </message>
    <message>
        <source>Como o servidor está montado: nginx ou Caddy, pm2, onde ficam os apps.</source>
        <translation>How the server is set up: nginx or Caddy, pm2, where the apps live.</translation>
    </message>
    <message>
        <source>Testar conexão</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Falta o endereço.</source>
        <translation>The address is missing.</translation>
    </message>
    <message>
        <source>Endereço inválido.</source>
        <translation>Invalid address.</translation>
    </message>
    <message>
        <source>Falta a senha.</source>
        <translation>The password is missing.</translation>
    </message>
    <message>
        <source>Não achei a chave em %@.</source>
        <translation>No key found at %@.</translation>
    </message>
    <message>
        <source>Conectou: %@</source>
        <translation>Connected: %@</translation>
    </message>
    <message>
        <source>Não conectou: %@</source>
        <translation>Could not connect: %@</translation>
    </message>
    <message>
        <source>tempo esgotado</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>Chave da sincronia cifrada</source>
        <translation>Encrypted sync key</translation>
    </message>
    <message>
        <source>Guardada no chaveiro sincronizado: chega sozinha aos seus outros aparelhos.</source>
        <translation>Stored in the synced keyring: it reaches your other devices on its own.</translation>
    </message>
    <message>
        <source>Guardada só no chaveiro deste computador — não há chaveiro sincronizado para o Tarvix aqui.</source>
        <translation>Stored only in this computer's keyring — there is no synced keyring for Tarvix here.</translation>
    </message>
    <message>
        <source>Copiar a cópia de recuperação</source>
        <translation>Copy the recovery copy</translation>
    </message>
    <message>
        <source>Colar uma chave</source>
        <translation>Paste a key</translation>
    </message>
    <message>
        <source>Para recuperar a chave ou trazer a de outro aparelho. Substitui a atual.</source>
        <translation>To recover the key or bring the one from another device. Replaces the current one.</translation>
    </message>
    <message>
        <source>Colar…</source>
        <translation>Paste…</translation>
    </message>
    <message>
        <source>Copiada. Cole no gerenciador de senhas; o clipboard se limpa em 90 s.</source>
        <translation>Copied. Paste it into your password manager; the clipboard clears in 90 s.</translation>
    </message>
    <message>
        <source>Colar a chave da sincronia</source>
        <translation>Paste the sync key</translation>
    </message>
    <message>
        <source>A cópia de recuperação, em base64.</source>
        <translation>The recovery copy, in base64.</translation>
    </message>
    <message>
        <source>A chave atual será trocada. O que já subiu cifrado com ela só volta a ser lido com ela.</source>
        <translation>The current key will be replaced. What was already uploaded sealed with it can only be read with it.</translation>
    </message>
    <message>
        <source>cópia de recuperação</source>
        <translation>recovery copy</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Chave colada.</source>
        <translation>Key pasted.</translation>
    </message>
    <message>
        <source>Isso não é uma cópia de recuperação: são 32 bytes em base64.</source>
        <translation>That is not a recovery copy: it is 32 bytes in base64.</translation>
    </message>
    <message>
        <source>Não consegui guardar a chave (%@).</source>
        <translation>Could not store the key (%@).</translation>
    </message>
    <message>
        <source>Entre com a sua conta</source>
        <translation>Sign in with your account</translation>
    </message>
    <message>
        <source>Google, Apple ou e-mail. A senha fica no Vexhall; o Tarvix nunca a vê.</source>
        <translation>Google, Apple or e-mail. The password stays with Vexhall; Tarvix never sees it.</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Apple</source>
        <translation>Apple</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Termine o login no navegador…</source>
        <translation>Finish signing in in the browser…</translation>
    </message>
    <message>
        <source>Abre o navegador para o login e volta para cá sozinho.</source>
        <translation>Opens the browser to sign in and comes back here by itself.</translation>
    </message>
    <message>
        <source>E-mail errado ou preso na confirmação?</source>
        <translation>Wrong e-mail or stuck at the confirmation?</translation>
    </message>
    <message>
        <source>Usar outro e-mail</source>
        <translation>Use another e-mail</translation>
    </message>
    <message>
        <source>Criar com outro e-mail</source>
        <translation>Create with another e-mail</translation>
    </message>
    <message>
        <source>Continuar</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Conta conectada</source>
        <translation>Account connected</translation>
    </message>
    <message>
        <source>Trocar</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>Chave de criptografia criada</source>
        <translation>Encryption key created</translation>
    </message>
    <message>
        <source>Sincronia ligada</source>
        <translation>Sync on</translation>
    </message>
    <message>
        <source>Claude Code</source>
        <translation>Claude Code</translation>
    </message>
    <message>
        <source>Ainda não está neste computador.</source>
        <translation>Not on this computer yet.</translation>
    </message>
    <message>
        <source>Conferimos este computador sozinhos.</source>
        <translation>We checked this computer by ourselves.</translation>
    </message>
    <message>
        <source>Falta só entrar na sua conta Claude.</source>
        <translation>All that is left is signing in to your Claude account.</translation>
    </message>
    <message>
        <source>Instalado</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Versão %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <source>Conectado à sua conta Claude</source>
        <translation>Connected to your Claude account</translation>
    </message>
    <message>
        <source>Entrar na conta Claude</source>
        <translation>Sign in to your Claude account</translation>
    </message>
    <message>
        <source>Entrar</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>Esperando a instalação… o Continuar libera sozinho.</source>
        <translation>Waiting for the installation… Continue enables itself.</translation>
    </message>
    <message>
        <source>Esperando o login… o Continuar libera sozinho.</source>
        <translation>Waiting for the sign-in… Continue enables itself.</translation>
    </message>
    <message>
        <source>Voltar</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Seu primeiro projeto</source>
        <translation>Your first project</translation>
    </message>
    <message>
        <source>Um projeto é uma pasta no seu computador com um agente cuidando dela: um app, um site, uma pesquisa.</source>
        <translation>A project is a folder on your computer with an agent looking after it: an app, a site, a piece of research.</translation>
    </message>
    <message>
        <source>Ex.: Site da loja</source>
        <translation>E.g.: Shop website</translation>
    </message>
    <message>
        <source>Ex.: vender online até o fim do ano</source>
        <translation>E.g.: sell online by the end of the year</translation>
    </message>
    <message>
        <source>Ex.: loja de cerâmica artesanal; site em Next.js</source>
        <translation>E.g.: handmade ceramics shop; site in Next.js</translation>
    </message>
    <message>
        <source>É o contexto que o agente do projeto recebe, e o guia da conversa entre os agentes. Dá para mudar depois.</source>
        <translation>It is the context the project's agent receives, and the guide of the conversation between the agents. You can change it later.</translation>
    </message>
    <message>
        <source>Começar sem projeto</source>
        <translation>Start without a project</translation>
    </message>
    <message>
        <source>Tudo pronto</source>
        <translation>All set</translation>
    </message>
    <message>
        <source>Faça o primeiro pedido</source>
        <translation>Make your first request</translation>
    </message>
    <message>
        <source>aperte, fale "%@, cria um README explicando o projeto" e tecle Enter para enviar</source>
        <translation>press, say "%@, create a README explaining the project" and hit Enter to send</translation>
    </message>
    <message>
        <source>fala um pedido; Enter envia</source>
        <translation>say a request; Enter sends it</translation>
    </message>
    <message>
        <source>abre o campo para escrever o pedido</source>
        <translation>opens the field to write the request</translation>
    </message>
    <message>
        <source>Dá para trocar os dois atalhos em Ajustes › Ditado.</source>
        <translation>You can change both shortcuts in Settings › Dictation.</translation>
    </message>
    <message>
        <source>Abrir o Tarvix</source>
        <translation>Open Tarvix</translation>
    </message>
    <message>
        <source>Nos outros aparelhos</source>
        <translation>On your other devices</translation>
    </message>
    <message>
        <source>Instale o Tarvix no outro computador ou no celular e entre com a mesma conta: as tarefas e os projetos aparecem lá.</source>
        <translation>Install Tarvix on the other computer or on your phone and sign in with the same account: the tasks and projects show up there.</translation>
    </message>
    <message>
        <source>Quem faz os pedidos</source>
        <translation>Who carries out the requests</translation>
    </message>
    <message>
        <source>Como funciona</source>
        <translation>How it works</translation>
    </message>
    <message>
        <source>Onde encontrar</source>
        <translation>Where to find it</translation>
    </message>
    <message>
        <source>O Tarvix mora no ícone da bandeja do sistema, no painel da área de trabalho. A janela principal abre por ali.</source>
        <translation>Tarvix lives in the system tray icon, on the desktop's panel. The main window opens from there.</translation>
    </message>
    <message>
        <source>Tarefas e informações dos projetos sincronizadas com a nuvem.</source>
        <translation>Tasks and project information synced with the cloud.</translation>
    </message>
    <message>
        <source>Use em vários computadores e no celular, sempre com os mesmos dados.</source>
        <translation>Use it on several computers and on your phone, always with the same data.</translation>
    </message>
    <message>
        <source>Criptografado de ponta a ponta: só os seus aparelhos conseguem ler.</source>
        <translation>End-to-end encrypted: only your devices can read it.</translation>
    </message>
    <message>
        <source>Nada sai deste computador.</source>
        <translation>Nothing leaves this computer.</translation>
    </message>
    <message>
        <source>Dá para ligar a sincronia depois, em Ajustes › Conta, sem perder nada.</source>
        <translation>You can turn sync on later, in Settings › Account, without losing anything.</translation>
    </message>
    <message>
        <source>Cada projeto ganha um agente do Claude Code.</source>
        <translation>Each project gets a Claude Code agent.</translation>
    </message>
    <message>
        <source>Você dita ou escreve; o agente executa e responde na thread.</source>
        <translation>You dictate or write; the agent does it and answers in the thread.</translation>
    </message>
    <message>
        <source>Sem ele o Tarvix não funciona: é o único passo obrigatório.</source>
        <translation>Tarvix does not work without it: it is the only required step.</translation>
    </message>
    <message>
        <source>Você pede</source>
        <translation>You ask</translation>
    </message>
    <message>
        <source>Aperte o atalho e fale, ou escreva. De qualquer app.</source>
        <translation>Press the shortcut and speak, or type. From any app.</translation>
    </message>
    <message>
        <source>O agente do projeto faz</source>
        <translation>The project's agent does it</translation>
    </message>
    <message>
        <source>O pedido vai para o projeto certo, e o Claude Code trabalha na pasta dele.</source>
        <translation>The request goes to the right project, and Claude Code works in its folder.</translation>
    </message>
    <message>
        <source>Você acompanha</source>
        <translation>You follow along</translation>
    </message>
    <message>
        <source>Cada pedido vira uma thread com a resposta. Revise e responda por ali.</source>
        <translation>Each request becomes a thread with the answer. Review and reply there.</translation>
    </message>
    <message>
        <source>Não tem conta?</source>
        <translation>No account?</translation>
    </message>
    <message>
        <source>Crie uma conta Tarvix — vale para todos os apps da suíte.</source>
        <translation>Create a Tarvix account — it works for every app of the suite.</translation>
    </message>
    <message>
        <source>Criar conta</source>
        <translation>Create account</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>Conectada</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Pronto. A sincronia segue com a sua conta.</source>
        <translation>Done. Sync goes on with your account.</translation>
    </message>
    <message>
        <source>Esta não é a conta dona dos dados deste computador (%@). A sincronia está parada, e nada daqui vai para esta conta. Para voltar a sincronizar, saia e entre com a conta dona.</source>
        <translation>This is not the account that owns this computer's data (%@). Sync is stopped, and nothing from here goes to this account. To sync again, sign out and sign in with the owning account.</translation>
    </message>
    <message>
        <source>Servidor do inbox</source>
        <translation>Inbox server</translation>
    </message>
    <message>
        <source>Token do inbox</source>
        <translation>Inbox token</translation>
    </message>
    <message>
        <source>Sem ele, a captura e a caixa ficam desligadas.</source>
        <translation>Without it, capture and the inbox stay off.</translation>
    </message>
    <message>
        <source>Servidor de tarefas e projetos</source>
        <translation>Tasks and projects server</translation>
    </message>
    <message>
        <source>Token do aparelho</source>
        <translation>Device token</translation>
    </message>
    <message>
        <source>É com ele que a captura grava tarefas e projetos.</source>
        <translation>Capture records tasks and projects with it.</translation>
    </message>
    <message>
        <source>Pasta monitorada</source>
        <translation>Watched folder</translation>
    </message>
    <message>
        <source>O que cair nela vai para o inbox e sai da pasta.</source>
        <translation>Whatever lands in it goes to the inbox and leaves the folder.</translation>
    </message>
    <message>
        <source>Aplicar</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Refaz a pasta monitorada, o atalho e o menu</source>
        <translation>Redoes the watched folder, the shortcut and the menu</translation>
    </message>
    <message>
        <source>Recusado: %@ — só endereços https:// (ou desta própria máquina, como localhost) são aceitos.</source>
        <translation>Refused: %@ — only https:// addresses (or this machine's own, such as localhost) are accepted.</translation>
    </message>
    <message>
        <source>Não copiar</source>
        <translation>Don't copy</translation>
    </message>
    <message>
        <source>Só os novos</source>
        <translation>New ones only</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Vai o contato que você criar daqui em diante, e o que já tem cartão segue as edições. Os antigos ficam só aqui.</source>
        <translation>Contacts you create from now on go, and those that already have a card follow your edits. Older ones stay here only.</translation>
    </message>
    <message>
        <source>Vão todos. Quem tem o mesmo telefone ou email de um cartão seu só fica ligado a ele; os outros viram cartão novo no grupo «Tarvix».</source>
        <translation>All of them go. One with the same phone or e-mail as a card of yours is only linked to it; the others become new cards in the «Tarvix» group.</translation>
    </message>
    <message>
        <source>Sem a permissão de Contatos, nada foi copiado.</source>
        <translation>Without the Contacts permission, nothing was copied.</translation>
    </message>
    <message>
        <source>%@ cartões criados, %@ ligados a cartões que já existiam</source>
        <translation>%@ cards created, %@ linked to existing cards</translation>
    </message>
    <message>
        <source>, %@ não foram (veja o log).</source>
        <translation>, %@ did not go (see the log).</translation>
    </message>
    <message>
        <source>%@ · mapa mental</source>
        <translation>%@ · mind map</translation>
    </message>
    <message>
        <source>buscar no mapa</source>
        <translation>search the map</translation>
    </message>
    <message>
        <source>nada</source>
        <translation>none</translation>
    </message>
    <message>
        <source>⏎ fica · ↑↓ anda · esc limpa</source>
        <translation>⏎ stays · ↑↓ moves · esc clears</translation>
    </message>
    <message>
        <source>n N anda · esc limpa</source>
        <translation>n N moves · esc clears</translation>
    </message>
    <message>
        <source>Change Parent?</source>
        <translation>Change Parent?</translation>
    </message>
    <message>
        <source>Move %@ under %@?</source>
        <translation>Move %@ under %@?</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>this node</source>
        <translation>this node</translation>
    </message>
    <message>
        <source>Ou escreva a resposta para o Tobrin…</source>
        <translation>Or write the answer for Tobrin…</translation>
    </message>
    <message>
        <source>Responder</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Abrir conversa</source>
        <translation>Open conversation</translation>
    </message>
    <message>
        <source>a resposta vai só para o Tobrin</source>
        <translation>the answer goes only to Tobrin</translation>
    </message>
    <message>
        <source>esperando você desde %@</source>
        <translation>waiting for you since %@</translation>
    </message>
    <message>
        <source>Essa pendência não existe mais no Orvessa.</source>
        <translation>This question no longer exists in Orvessa.</translation>
    </message>
    <message>
        <source>A conversa não está mais esperando você.</source>
        <translation>The conversation is no longer waiting for you.</translation>
    </message>
    <message>
        <source>Não consegui falar com o Orvessa: %@</source>
        <translation>I couldn't reach Orvessa: %@</translation>
    </message>
    <message>
        <source>Levar para qual projeto?</source>
        <translation>Take it to which project?</translation>
    </message>
    <message>
        <source>Thread em %@</source>
        <translation>Thread in %@</translation>
    </message>
    <message>
        <source>trocar projeto</source>
        <translation>change project</translation>
    </message>
    <message>
        <source>Nenhuma thread aberta neste projeto.</source>
        <translation>No open thread in this project.</translation>
    </message>
    <message>
        <source>título da thread nova</source>
        <translation>title of the new thread</translation>
    </message>
    <message>
        <source>Criar thread</source>
        <translation>Create thread</translation>
    </message>
    <message>
        <source>Não consegui gravar na thread.</source>
        <translation>I couldn't write to the thread.</translation>
    </message>
    <message>
        <source>Resumo da missão gravado na thread “%@” (%@).</source>
        <translation>Mission summary saved in the thread “%@” (%@).</translation>
    </message>
    <message>
        <source>Pergunte sobre a pesquisa…</source>
        <translation>Ask about the research…</translation>
    </message>
    <message>
        <source>Perguntar</source>
        <translation>Ask</translation>
    </message>
    <message>
        <source>Nova conversa</source>
        <translation>New conversation</translation>
    </message>
    <message>
        <source>Limpa esta conversa e começa outra; a anterior fica guardada no Orvessa.</source>
        <translation>Clears this conversation and starts another; the previous one stays stored in Orvessa.</translation>
    </message>
    <message>
        <source>Pergunte qualquer coisa sobre "%@": preços, condições, quem disse o quê. O Tobrin responde com o que está nas conversas; nada é enviado a ninguém.</source>
        <translation>Ask anything about "%@": prices, terms, who said what. Tobrin answers from what is in the conversations; nothing is sent to anyone.</translation>
    </message>
    <message>
        <source>O Tobrin está lendo a pesquisa…</source>
        <translation>Tobrin is reading the research…</translation>
    </message>
    <message>
        <source>Resposta no cartão de pendência acima.</source>
        <translation>Answer in the question card above.</translation>
    </message>
    <message>
        <source>Pausar, retomar ou encerrar a conversa com %@</source>
        <translation>Pause, resume or close the conversation with %@</translation>
    </message>
    <message numerus="yes">
        <source>Encerrar as %@ conversas em andamento?</source>
        <translation>
            <numerusform>Close the conversation in progress?</numerusform>
            <numerusform>Close the %@ conversations in progress?</numerusform>
        </translation>
    </message>
    <message>
        <source>Com despedida</source>
        <translation>With a farewell</translation>
    </message>
    <message>
        <source>Sem mensagem</source>
        <translation>Without a message</translation>
    </message>
    <message>
        <source>Fechar perguntas</source>
        <translation>Close questions</translation>
    </message>
    <message>
        <source>Perguntar sobre a pesquisa</source>
        <translation>Ask about the research</translation>
    </message>
    <message>
        <source>Retomar missão</source>
        <translation>Resume mission</translation>
    </message>
    <message>
        <source>Pausar missão</source>
        <translation>Pause mission</translation>
    </message>
    <message>
        <source>Encerrar missão…</source>
        <translation>Close mission…</translation>
    </message>
    <message>
        <source>Levar para uma thread…</source>
        <translation>Take to a thread…</translation>
    </message>
    <message>
        <source>Missão pausada: o Tobrin não responde até você retomar.</source>
        <translation>Mission paused: Tobrin doesn't answer until you resume.</translation>
    </message>
    <message>
        <source>Missão retomada: cada conversa volta ao status dela.</source>
        <translation>Mission resumed: each conversation goes back to its status.</translation>
    </message>
    <message>
        <source>Conversa sem endereço no Orvessa.</source>
        <translation>Conversation without an address in Orvessa.</translation>
    </message>
    <message>
        <source>%@: conversa %@.</source>
        <translation>%@: conversation %@.</translation>
    </message>
    <message>
        <source>%@: encerrada. O Tobrin está mandando a despedida.</source>
        <translation>%@: closed. Tobrin is sending the farewell.</translation>
    </message>
    <message>
        <source>%@: encerrada sem mensagem. O Tobrin não responde mais.</source>
        <translation>%@: closed without a message. Tobrin no longer answers.</translation>
    </message>
    <message>
        <source>Arquivada. Sai do painel na próxima atualização.</source>
        <translation>Archived. It leaves the panel at the next refresh.</translation>
    </message>
    <message>
        <source>Informar o agente: algo que o Tobrin deve saber para seguir as conversas…</source>
        <translation>Inform the agent: something Tobrin should know to carry on the conversations…</translation>
    </message>
    <message>
        <source>Enviar ao agente</source>
        <translation>Send to the agent</translation>
    </message>
    <message>
        <source>Todas as conversas ativas</source>
        <translation>All active conversations</translation>
    </message>
    <message>
        <source>Missão pausada: a informação fica guardada e o Tobrin usa quando você retomar.</source>
        <translation>Mission paused: the information is kept and Tobrin uses it when you resume.</translation>
    </message>
    <message>
        <source>Você → %@: %@</source>
        <translation>You → %@: %@</translation>
    </message>
    <message>
        <source>Você → missão: %@</source>
        <translation>You → mission: %@</translation>
    </message>
    <message>
        <source>Tobrin: %@</source>
        <translation>Tobrin: %@</translation>
    </message>
    <message>
        <source>Tobrin: avaliando…</source>
        <translation>Tobrin: evaluating…</translation>
    </message>
    <message>
        <source>Enviado. O Tobrin está avaliando; o veredito aparece aqui.</source>
        <translation>Sent. Tobrin is evaluating; the verdict shows here.</translation>
    </message>
    <message>
        <source>Respondido %@</source>
        <translation>Answered %@</translation>
    </message>
    <message numerus="yes">
        <source>%@ esperando você</source>
        <translation>
            <numerusform>%@ waiting for you</numerusform>
            <numerusform>%@ waiting for you</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ em andamento</source>
        <translation>
            <numerusform>%@ in progress</numerusform>
            <numerusform>%@ in progress</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ pausadas</source>
        <translation>
            <numerusform>%@ paused</numerusform>
            <numerusform>%@ paused</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ concluídas</source>
        <translation>
            <numerusform>%@ done</numerusform>
            <numerusform>%@ done</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ encerradas</source>
        <translation>
            <numerusform>%@ closed</numerusform>
            <numerusform>%@ closed</numerusform>
        </translation>
    </message>
    <message>
        <source>Desfazer encerramento</source>
        <translation>Undo closing</translation>
    </message>
    <message>
        <source>ativa</source>
        <translation>active</translation>
    </message>
    <message>
        <source>Encerrar conversa</source>
        <translation>Close conversation</translation>
    </message>
    <message>
        <source>encerrada</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>Retomar conversa</source>
        <translation>Resume conversation</translation>
    </message>
    <message>
        <source>Pausar conversa</source>
        <translation>Pause conversation</translation>
    </message>
    <message>
        <source>pausada</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>Não anexado: %@</source>
        <translation>Not attached: %@</translation>
    </message>
    <message>
        <source>sumiu antes de ser anexado</source>
        <translation>gone before it could be attached</translation>
    </message>
    <message>
        <source>fora da pasta do compartilhamento</source>
        <translation>outside the share's folder</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>%@ (pasta vazia)</source>
        <translation>%@ (empty folder)</translation>
    </message>
    <message>
        <source>o compartilhamento não conseguiu copiar</source>
        <translation>the share could not copy it</translation>
    </message>
    <message>
        <source>pasta ilegível</source>
        <translation>folder cannot be read</translation>
    </message>
    <message>
        <source>arquivo ilegível</source>
        <translation>file cannot be read</translation>
    </message>
    <message>
        <source>não é um caminho</source>
        <translation>not a path</translation>
    </message>
    <message>
        <source>PASTA</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>ARQUIVO</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>IMAGEM SAÍDA</source>
        <translation>IMAGE OUT</translation>
    </message>
    <message>
        <source>Uso: quenvar [OPÇÃO] [LINK | ARQUIVO...]</source>
        <translation>Usage: quenvar [OPTION] [LINK | FILE...]</translation>
    </message>
    <message>
        <source>Tarvix guarda seus projetos, os pedidos aos seus agentes de código e os relatos deles, as tarefas e o diário, e fica na bandeja do sistema. Só um quenvar roda por usuário: um segundo entrega os seus links e arquivos ao que já roda e termina; sem argumentos, traz a janela principal.</source>
        <translation>Tarvix keeps your projects, your requests to your coding agents and their reports, your tasks and your journal, and lives in the system tray. Only one quenvar runs per user: a second one hands its links and files to the running one and ends; without arguments, it brings the main window up.</translation>
    </message>
    <message>
        <source>Links e arquivos:</source>
        <translation>Links and files:</translation>
    </message>
    <message>
        <source>um link quenvar:// (como quenvar://thread/CHAVE), tvxinboxmac: ou com.halvorn.quenvar:, entregue ao quenvar que está rodando</source>
        <translation>a quenvar:// link (such as quenvar://thread/KEY), tvxinboxmac: or com.halvorn.quenvar:, handed to the running quenvar</translation>
    </message>
    <message>
        <source>os arquivos viram anexos de um pedido digitado</source>
        <translation>the files become attachments of a typed request</translation>
    </message>
    <message>
        <source>Diagnóstico (imprime e termina; o aplicativo não abre):</source>
        <translation>Diagnostics (print and end; the application does not open):</translation>
    </message>
    <message>
        <source>uma linha sobre a chave da sincronia criptografada</source>
        <translation>one line on the encrypted-sync key</translation>
    </message>
    <message>
        <source>uma linha sobre a configuração do inbox embutido</source>
        <translation>one line on the embedded inbox&apos;s configuration</translation>
    </message>
    <message>
        <source>a transcrição de ARQUIVO, feita nesta máquina no idioma &quot;locale&quot; dos ajustes; sai com 1 quando vazia ou quando falha</source>
        <translation>the transcript of FILE, made on this machine in the settings&apos; &quot;locale&quot;; exits with 1 when it is empty or fails</translation>
    </message>
    <message>
        <source>o autoteste da janela de imagem sobre IMAGEM, desenhada fora da tela: uma linha por verificação e retratos PNG em SAÍDA; sai com o número de verificações que falharam (1: IMAGEM não abriu)</source>
        <translation>the image window&apos;s self-check on IMAGE, drawn off screen: one line per check and PNG snapshots in OUT; exits with the number of failed checks (1: IMAGE did not open)</translation>
    </message>
    <message>
        <source>o autoteste da integração com os agentes em PASTA, que é esvaziada antes (nunca a pasta pessoal nem uma pasta de arquivos seus); uma linha por verificação; sai com 0 quando todas passam, senão 1</source>
        <translation>the agent self-check in FOLDER, which is emptied first (never the home folder or a folder of your files); one line per check; exits with 0 when all pass, else 1</translation>
    </message>
    <message>
        <source>Opções:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>mostra esta ajuda e termina</source>
        <translation>prints this help and exits</translation>
    </message>
    <message>
        <source>mostra o nome e a versão e termina</source>
        <translation>prints the name and version and exits</translation>
    </message>
    <message>
        <source>As opções do Qt, como -platform NOME, também valem.</source>
        <translation>Qt&apos;s own options, such as -platform NAME, are accepted too.</translation>
    </message>
    <message>
        <source>Para ver as opções: quenvar --help</source>
        <translation>To see the options: quenvar --help</translation>
    </message>
    <message>
        <source>quenvar: opção desconhecida: %@</source>
        <translation>quenvar: unknown option: %@</translation>
    </message>
    <message>
        <source>quenvar: %@ não leva valor</source>
        <translation>quenvar: %@ takes no value</translation>
    </message>
    <message>
        <source>quenvar: falta o valor de %@</source>
        <translation>quenvar: %@ needs a value</translation>
    </message>
    <message>
        <source>Custom View</source>
        <translation>Custom View</translation>
    </message>
    <message>
        <source>daily, 1:1 com a Ana</source>
        <translation>daily, 1:1 with Ana</translation>
    </message>
    <message>
        <source>quenvar: %@</source>
        <translation>quenvar: %@</translation>
    </message>
    <message>
        <source>j k anda · / busca · ⏎ tarefas · c renomeia · e descreve · n cria · d d apaga · esc fecha</source>
        <translation>j k moves · / searches · ⏎ tasks · c renames · e describes · n creates · d d deletes · esc closes</translation>
    </message>
    <message>
        <source>abre o endereço</source>
        <translation>opens the address</translation>
    </message>
    <message>
        <source>encerra</source>
        <translation>ends</translation>
    </message>
    <message>
        <source>revisor</source>
        <translation>reviewer</translation>
    </message>
    <message>
        <source>ditado neste computador</source>
        <translation>dictated on this computer</translation>
    </message>
    <message>
        <source>escrito neste computador</source>
        <translation>typed on this computer</translation>
    </message>
    <message>
        <source>ditado no celular</source>
        <translation>dictated on the phone</translation>
    </message>
    <message>
        <source>escrito no celular</source>
        <translation>typed on the phone</translation>
    </message>
    <message>
        <source>compartilhado do celular</source>
        <translation>shared from the phone</translation>
    </message>
    <message>
        <source>vindo do TVX Inbox</source>
        <translation>from TVX Inbox</translation>
    </message>
    <message>
        <source>Veja o que foi compartilhado do celular.</source>
        <translation>See what was shared from the phone.</translation>
    </message>
    <message>
        <source>chaveiro sincronizado: %@ · este computador: %@</source>
        <translation>synced keyring: %@ · this computer: %@</translation>
    </message>
    <message>
        <source>achada</source>
        <translation>found</translation>
    </message>
    <message>
        <source>indisponível</source>
        <translation>unavailable</translation>
    </message>
    <message>
        <source>ausente</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>status %@</source>
        <translation>status %@</translation>
    </message>
    <message numerus="yes">
        <source>Feitas: %@ · com falha: %@, marcadas para tentar de novo.</source>
        <translation>
            <numerusform>Done: %@ · failed: %@, marked to try again.</numerusform>
            <numerusform>Done: %@ · failed: %@, marked to try again.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Pronto: %@ mudanças na agenda.</source>
        <translation>
            <numerusform>Done: %@ change in the calendar.</numerusform>
            <numerusform>Done: %@ changes in the calendar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>  - e mais %@ mudanças antigas sem commit</source>
        <translation>
            <numerusform>  - and %@ older uncommitted change</numerusform>
            <numerusform>  - and %@ older uncommitted changes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>- **Git:** nenhum arquivo mudou desde o pedido (%@ mudanças antigas sem commit)</source>
        <translation>
            <numerusform>- **Git:** no file changed since the request (%@ older uncommitted change)</numerusform>
            <numerusform>- **Git:** no file changed since the request (%@ older uncommitted changes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@: mais %@ arquivos além dos %@ primeiros</source>
        <translation>
            <numerusform>%@: %@ more file beyond the first %@</numerusform>
            <numerusform>%@: %@ more files beyond the first %@</numerusform>
        </translation>
    </message>
    <message>
        <source>Arraste para escolher uma área, clique numa janela, Esc desiste</source>
        <translation>Drag to pick an area, click a window, Esc gives up</translation>
    </message>
    <message>
        <source>Imprimir o checklist de %@</source>
        <translation>Print the checklist of %@</translation>
    </message>
    <message>
        <source>Escolher arquivos</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ÁUDIO</source>
        <translation>AUDIO</translation>
    </message>
    <message>
        <source>IMAGEM</source>
        <translation>IMAGE</translation>
    </message>
    <message>
        <source>TEXTO</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Não consegui gravar %@ (%@).</source>
        <translation>Could not write %@ (%@).</translation>
    </message>
    <message>
        <source>inbox.json ilegível</source>
        <translation>inbox.json cannot be read</translation>
    </message>
    <message>
        <source>%@ está ilegível (%@): o inbox do celular e a sincronia ficam sem as credenciais dele até o arquivo ser corrigido.</source>
        <translation>%@ cannot be read (%@): the phone inbox and the sync go without its credentials until the file is fixed.</translation>
    </message>
    <message>
        <source>Sincronia desligada</source>
        <translation>Sync off</translation>
    </message>
    <message>
        <source>Colunas do quadro</source>
        <translation>Board columns</translation>
    </message>
    <message>
        <source>Cartões da coluna</source>
        <translation>Cards of the column</translation>
    </message>
    <message>
        <source>Grade do dia</source>
        <translation>Day grid</translation>
    </message>
    <message>
        <source>Tarefas a planejar</source>
        <translation>Tasks to plan</translation>
    </message>
    <message>
        <source>Nome, objetivo e descrição</source>
        <translation>Name, goal and description</translation>
    </message>
    <message>
        <source>Tipo, revisão e agentes</source>
        <translation>Kind, review and agents</translation>
    </message>
    <message>
        <source>Pasta</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Prompt extra</source>
        <translation>Extra prompt</translation>
    </message>
    <message>
        <source>Conteúdo de %@</source>
        <translation>Contents of %@</translation>
    </message>
    <message>
        <source>Imagem</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Mapa mental das tarefas</source>
        <translation>Task mind map</translation>
    </message>
    <message>
        <source>Informar o agente</source>
        <translation>Inform the agent</translation>
    </message>
    <message>
        <source>Regras para escolher o destino</source>
        <translation>Rules for choosing the destination</translation>
    </message>
    <message>
        <source>Ditado de exemplo</source>
        <translation>Example dictation</translation>
    </message>
    <message>
        <source>Revisão, em dias</source>
        <translation>Review, in days</translation>
    </message>
    <message>
        <source>Falas do agente</source>
        <translation>What the agent says</translation>
    </message>
    <message>
        <source>Mudanças a mandar para a agenda</source>
        <translation>Changes to send to the calendar</translation>
    </message>
    <message>
        <source>Este desktop não mostra o ícone do Tarvix na bandeja</source>
        <translation>This desktop shows no Tarvix icon in the tray</translation>
    </message>
    <message>
        <source>Sem a bandeja, o menu do ícone não aparece, mas o que ele abre continua à mão: o lançador, a captura de tela e o painel de texto estão na paleta de comandos da janela principal (Ctrl+P), e o menu de aplicativos do desktop tem as ações do Tarvix. Abrir o Tarvix de novo traz a janela principal.</source>
        <translation>Without a tray the icon's menu does not show, but what it opens is still at hand: the launcher, the screen capture and the text panel are in the main window's command palette (Ctrl+P), and the desktop's applications menu has Tarvix's actions. Opening Tarvix again brings up the main window.</translation>
    </message>
    <message>
        <source>Outro aplicativo ou o próprio desktop já usa essa combinação. Escolha outra em Ajustes: clique no atalho e aperte a tecla nova.</source>
        <translation>Another application or the desktop itself already uses that combination. Choose another in Settings: click the shortcut and press the new key.</translation>
    </message>
    <message>
        <source>Esta sessão do desktop não deixa o Tarvix ter atalhos globais</source>
        <translation>This desktop session does not let Tarvix have global shortcuts</translation>
    </message>
    <message>
        <source>O desktop não oferece o serviço de atalhos globais, então as teclas dos Ajustes não funcionam aqui. Você pode criar um atalho personalizado nas configurações de teclado do desktop com um destes comandos:

%@

Enquanto isso, tudo também abre pela paleta de comandos da janela principal (Ctrl+P).</source>
        <translation>The desktop offers no global-shortcuts service, so the keys in Settings do not work here. You can make a custom shortcut in the desktop's keyboard settings with one of these commands:

%@

Meanwhile, everything also opens from the main window's command palette (Ctrl+P).</translation>
    </message>
    <message>
        <source>%@ roda no %@, fora do tmux, e o desktop não deixou trazer a janela dele para a frente: procure-a na lista de janelas.</source>
        <translation>%@ runs in %@, outside tmux, and the desktop did not let its window come to the front: look for it in the window list.</translation>
    </message>
    <message>
        <source>quenvar: uma ação de cada vez: --%@</source>
        <translation>quenvar: one action at a time: --%@</translation>
    </message>
    <message>
        <source>Ações (as dos atalhos globais; o quenvar que está rodando as faz, ou este, depois de abrir):</source>
        <translation>Actions (those of the global shortcuts; the running quenvar does them, or this one once it has started):</translation>
    </message>
    <message>
        <source>começa um ditado, ou termina e envia o que grava</source>
        <translation>starts a dictation, or ends it and sends what it recorded</translation>
    </message>
    <message>
        <source>abre o painel de texto, ou o fecha</source>
        <translation>opens the text panel, or closes it</translation>
    </message>
    <message>
        <source>abre a captura do inbox, ou a fecha</source>
        <translation>opens the inbox capture, or closes it</translation>
    </message>
    <message>
        <source>captura a tela para anotar</source>
        <translation>captures the screen to annotate</translation>
    </message>
    <message>
        <source>abre o lançador, ou o fecha</source>
        <translation>opens the launcher, or closes it</translation>
    </message>
    <message>
        <source>O desktop não mostra as notificações do Tarvix</source>
        <translation>The desktop does not show Tarvix's notifications</translation>
    </message>
    <message>
        <source>Nenhum servidor de notificações respondeu, então os avisos de entrega e dos relatos dos agentes não aparecem fora da janela principal. O que eles dizem continua na janela principal.</source>
        <translation>No notification server answered, so the notices of deliveries and of the agents' reports do not show outside the main window. What they say is still in the main window.</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Pronto · %@ ditar</source>
        <translation>Ready · %@ dictate</translation>
    </message>
    <message>
        <source>Pronto · %@ digitar</source>
        <translation>Ready · %@ type</translation>
    </message>
    <message>
        <source>Não consegui capturar a tela</source>
        <translation>Could not capture the screen</translation>
    </message>
    <message>
        <source>O desktop recusou a captura de tela ou não a oferece a aplicativos. Tente de novo; se não der, capture com a ferramenta do próprio desktop e abra a imagem com o Tarvix.</source>
        <translation>The desktop refused the screen capture or does not offer it to applications. Try again; if it still fails, capture with the desktop's own tool and open the picture with Tarvix.</translation>
    </message>
    <message>
        <source>A captura %@ não abriu como imagem.</source>
        <translation>The capture %@ did not open as a picture.</translation>
    </message>
    <message>
        <source>Não há uma pasta só sua onde guardar a captura.</source>
        <translation>There is no folder of yours alone to keep the capture in.</translation>
    </message>
    <message>
        <source>%@ (não funciona nesta sessão)</source>
        <translation>%@ (does not work in this session)</translation>
    </message>
    <message>
        <source>O desktop não aceitou esta combinação. Clique e aperte outra tecla.</source>
        <translation>The desktop did not take this combination. Click and press another key.</translation>
    </message>
    <message>
        <source>Agora não</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>O Tarvix pode criar esses atalhos no GNOME, com as teclas dos Ajustes.</source>
        <translation>Tarvix can make those shortcuts in GNOME, with the keys in Settings.</translation>
    </message>
    <message>
        <source>Criar os atalhos no GNOME</source>
        <translation>Make the shortcuts in GNOME</translation>
    </message>
    <message>
        <source>O GNOME não gravou os atalhos</source>
        <translation>GNOME did not save the shortcuts</translation>
    </message>
    <message>
        <source>Atalhos criados no GNOME</source>
        <translation>Shortcuts made in GNOME</translation>
    </message>
    <message>
        <source>%@. Eles aparecem nas Configurações do GNOME, em Teclado › Atalhos personalizados, onde você pode mudar as teclas.</source>
        <translation>%@. They are in GNOME's Settings, under Keyboard › Custom Shortcuts, where you can change the keys.</translation>
    </message>
    <message>
        <source>recebido pelo agente</source>
        <translation>received by the agent</translation>
    </message>
    <message>
        <source>Dia aberto pela tarefa “%@”.</source>
        <translation>Day opened by the task “%@”.</translation>
    </message>
    <message>
        <source>Ligue “%@” nos ajustes (Ctrl+,) para chamar a janela.</source>
        <translation>Turn on “%@” in the settings (Ctrl+,) to summon the window.</translation>
    </message>
    <message>
        <source>o texto</source>
        <translation>the text</translation>
    </message>
    <message>
        <source>ditado</source>
        <translation>dictation</translation>
    </message>
    <message>
        <source>migração</source>
        <translation>migration</translation>
    </message>
    <message>
        <source>%@ · trabalhando desde %@</source>
        <translation>%@ · working since %@</translation>
    </message>
    <message>
        <source>%@ · trabalhando</source>
        <translation>%@ · working</translation>
    </message>
    <message>
        <source>%@ ✓ concluído</source>
        <translation>%@ ✓ done</translation>
    </message>
    <message>
        <source>%@ · concluído</source>
        <translation>%@ · done</translation>
    </message>
    <message>
        <source>Pausar o áudio</source>
        <translation>Pause the audio</translation>
    </message>
    <message>
        <source>Tocar o áudio</source>
        <translation>Play the audio</translation>
    </message>
    <message>
        <source>Enviado ao agente</source>
        <translation>Sent to the agent</translation>
    </message>
    <message>
        <source>%@ · falhou</source>
        <translation>%@ · failed</translation>
    </message>
    <message>
        <source>%@ %@ · acompanhar</source>
        <translation>%@ %@ · follow</translation>
    </message>
    <message>
        <source>%@ %@ · aguardando retorno</source>
        <translation>%@ %@ · awaiting reply</translation>
    </message>
    <message>
        <source>Enviado ao agente — clique para abrir a thread e conversar com ele</source>
        <translation>Sent to the agent — click to open the thread and talk with it</translation>
    </message>
    <message>
        <source>Enviado ao agente — aguardando retorno</source>
        <translation>Sent to the agent — awaiting reply</translation>
    </message>
    <message>
        <source>exemplo.com.br</source>
        <translation>example.com</translation>
    </message>
    <message>
        <source>Conhece o Tarvix (TVX), o app onde ficam os projetos, as tarefas e as threads do usuário. Use quando um pedido falar da &quot;lista&quot;, das &quot;tarefas&quot;, do &quot;todo&quot;, de uma thread, do kanban ou de outro projeto sem dizer onde estão — eles moram no TVX, não em arquivos do repositório. Consulta e edita as tarefas de qualquer projeto, lê threads, cria, renomeia, arquiva e reabre threads, e manda pedido ao agente de um projeto.</source>
        <translation>Knows Tarvix (TVX), the app that holds the user's projects, tasks and threads. Use it when a request speaks of &quot;the list&quot;, &quot;the tasks&quot;, &quot;the todo&quot;, a thread, the board or another project without saying where they are — they live in TVX, not in the repository's files. Reads and edits the tasks of any project, reads threads, creates, renames, archives and reopens threads, and sends a request to a project's agent.</translation>
    </message>
    <message>
        <source>Copiar para a pasta de contatos</source>
        <translation>Copy to the contacts folder</translation>
    </message>
    <message>
        <source>Nada vai para a pasta de contatos. Os cartões que já foram ficam lá.</source>
        <translation>Nothing goes to the contacts folder. Cards already there stay.</translation>
    </message>
    <message>
        <source>Copiando para a pasta de contatos…</source>
        <translation>Copying to the contacts folder…</translation>
    </message>
    <message>
        <source>%@ de %@ contatos já estão na pasta de contatos.</source>
        <translation>%@ of %@ contacts are already in the contacts folder.</translation>
    </message>
    <message>
        <source>Todos já estavam na pasta de contatos.</source>
        <translation>All were already in the contacts folder.</translation>
    </message>
    <message>
        <source>Vai como cartões vCard para a pasta de contatos do desktop. O que mudar lá não volta para cá.</source>
        <translation>Goes as vCard cards to the desktop's contacts folder. What changes there does not come back here.</translation>
    </message>
    <message>
        <source>1. Cole num terminal e aperte Enter</source>
        <translation>1. Paste into a terminal and press Enter</translation>
    </message>
    <message>
        <source>Abrir um terminal</source>
        <translation>Open a terminal</translation>
    </message>
    <message>
        <source>Abre um terminal com o login; volte aqui depois.</source>
        <translation>Opens a terminal with the sign-in; come back here afterwards.</translation>
    </message>
    <message>
        <source>Precisa do tmux instalado (sudo apt install tmux).</source>
        <translation>Needs tmux installed (sudo apt install tmux).</translation>
    </message>
    <message>
        <source>Ainda não chegou. No primeiro computador da conta ela nasce sozinha; nos outros, cole aqui a cópia de recuperação.</source>
        <translation>Not here yet. On the account's first computer it is made on its own; on the others, paste its recovery copy here.</translation>
    </message>
    <message>
        <source>Escolha uma área da tela</source>
        <translation>Pick an area of the screen</translation>
    </message>
    <message>
        <source>Pré-visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Nenhum microfone encontrado. Ligue um e escolha-o em Microfone, no menu.</source>
        <translation>No microphone found. Plug one in and pick it under Microphone, in the menu.</translation>
    </message>
    <message>
        <source>Acesso ao microfone negado. Autorize o Tarvix nas permissões de privacidade do desktop.</source>
        <translation>Microphone access denied. Allow Tarvix in the desktop's privacy permissions.</translation>
    </message>
    <message>
        <source>nativos</source>
        <translation>native</translation>
    </message>
    <message numerus="yes">
        <source>%@ itens não foram enviados ao inbox: %@.</source>
        <translation>
            <numerusform>%@ item was not sent to the inbox: %@.</numerusform>
            <numerusform>%@ items were not sent to the inbox: %@.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ arquivos não foram copiados: %@.</source>
        <translation>
            <numerusform>%@ file was not copied: %@.</numerusform>
            <numerusform>%@ files were not copied: %@.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Arquivar %@ e as %@ voltas dela?</source>
        <translation>
            <numerusform>Archive %@ and its %@ follow-up?</numerusform>
            <numerusform>Archive %@ and its %@ follow-ups?</numerusform>
        </translation>
    </message>
    <message>
        <source>Registro manual</source>
        <translation>Manual record</translation>
    </message>
    <message>
        <source>Tirar o anexo %@</source>
        <translation>Remove the attachment %@</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>Arquivos</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>hora marcada %@</source>
        <translation>due at %@</translation>
    </message>
    <message>
        <source>no horário às %@</source>
        <translation>scheduled at %@</translation>
    </message>
    <message>
        <source>Repete: %@</source>
        <translation>Repeats: %@</translation>
    </message>
    <message>
        <source>fora de hoje</source>
        <translation>not today</translation>
    </message>
    <message>
        <source>Repetição</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
</context>
</TS>
