<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Quenvar</name>
    <message>
        <source>Sem projeto</source>
        <translation>No project</translation>
    </message>
    <message>
        <source>%@ demanda</source>
        <translation>%@ request</translation>
    </message>
    <message>
        <source>%@ demandas</source>
        <translation>%@ requests</translation>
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
</context>
</TS>
