<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Quenvar</name>
    <message>
        <source>Mind map</source>
        <translation>Mapa mental</translation>
    </message>
    <message>
        <source>done</source>
        <translation>concluída</translation>
    </message>
    <message>
        <source>Follows the system appearance</source>
        <translation>Segue a aparência do sistema</translation>
    </message>
    <message>
        <source>Change Parent?</source>
        <translation>Mudar o pai?</translation>
    </message>
    <message>
        <source>Move %@ under %@?</source>
        <translation>Mover %@ para baixo de %@?</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Mover</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>this node</source>
        <translation>este nó</translation>
    </message>
    <message>
        <source>Mark done</source>
        <translation>Marcar como feita</translation>
    </message>
    <message>
        <source>Mark all done</source>
        <translation>Marcar todas como feitas</translation>
    </message>
    <message>
        <source>Mark not done</source>
        <translation>Desmarcar</translation>
    </message>
    <message>
        <source>Collapse child nodes</source>
        <translation>Recolher os nós filhos</translation>
    </message>
    <message>
        <source>Expand %@ child nodes</source>
        <translation>Abrir os %@ nós filhos</translation>
    </message>
    <message>
        <source>Collapse branch</source>
        <translation>Recolher o ramo</translation>
    </message>
    <message>
        <source>Expand branch</source>
        <translation>Abrir o ramo</translation>
    </message>
    <message>
        <source>Edit note for %@</source>
        <translation>Editar a nota de %@</translation>
    </message>
    <message>
        <source>Add note to %@</source>
        <translation>Pôr uma nota em %@</translation>
    </message>
    <message>
        <source>Note present for %@</source>
        <translation>%@ tem nota</translation>
    </message>
    <message>
        <source>Edit Title</source>
        <translation>Editar o título</translation>
    </message>
    <message>
        <source>Open Note</source>
        <translation>Abrir a nota</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Pôr uma nota</translation>
    </message>
    <message>
        <source>Add Child Idea</source>
        <translation>Pôr uma ideia filha</translation>
    </message>
    <message>
        <source>Fold Branch</source>
        <translation>Recolher o ramo</translation>
    </message>
    <message>
        <source>Unfold Branch</source>
        <translation>Abrir o ramo</translation>
    </message>
    <message>
        <source>Reset Position</source>
        <translation>Voltar à posição de origem</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Delete Node Only</source>
        <translation>Apagar só o nó</translation>
    </message>
    <message>
        <source>Add child</source>
        <translation>Pôr filho</translation>
    </message>
    <message>
        <source>Add child node</source>
        <translation>Pôr um nó filho</translation>
    </message>
    <message>
        <source>Opens a centered note editor without creating another node.</source>
        <translation>Abre o editor de nota no centro, sem criar outro nó.</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>+ Note</source>
        <translation>+ Nota</translation>
    </message>
    <message>
        <source>Image unavailable</source>
        <translation>Imagem indisponível</translation>
    </message>
    <message>
        <source>Node note</source>
        <translation>Nota do nó</translation>
    </message>
    <message>
        <source>Open on YouTube</source>
        <translation>Abrir no YouTube</translation>
    </message>
    <message>
        <source>Note image</source>
        <translation>Imagem da nota</translation>
    </message>
    <message>
        <source>YouTube video player</source>
        <translation>Player de vídeo do YouTube</translation>
    </message>
    <message>
        <source>Loads the privacy-enhanced player from %@. Playback requires network access.</source>
        <translation>Carrega o player com privacidade reforçada de %@. Tocar o vídeo precisa de rede.</translation>
    </message>
    <message>
        <source>YouTube video, %@</source>
        <translation>Vídeo do YouTube, %@</translation>
    </message>
    <message>
        <source>YouTube video</source>
        <translation>Vídeo do YouTube</translation>
    </message>
    <message>
        <source>Main Idea</source>
        <translation>Ideia central</translation>
    </message>
    <message>
        <source>New node</source>
        <translation>Nó novo</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Note text</source>
        <translation>Texto da nota</translation>
    </message>
    <message>
        <source>Rich text note editor</source>
        <translation>Editor da nota com formatação</translation>
    </message>
</context>
</TS>
