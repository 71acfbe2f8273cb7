#include "inbox/migration/MigrationState.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTcpServer>

#include "inbox/migration/MigracaoDeTeste.h"

using namespace Qt::StringLiterals;

namespace {

using F = MigrationField;

InboxWebItem itemDeTexto(qint64 id, const std::optional<QString> &texto)
{
    InboxWebItem item = itemDoInbox(id, QStringLiteral("text"));
    item.text = texto;
    return item;
}

} // namespace

using MigrationStateTest = MigracaoTest;

TEST_F(MigrationStateTest, TheFormOpensWithTheItemsNameOrFirstLineAndItsTranscriptionOrText)
{
    struct Caso
    {
        const char *nome;
        std::optional<QString> displayName, text, transcription;
        QString titulo, notas;
    };
    const QString cem = QStringLiteral("e\u0301").repeated(100);
    const Caso casos[] = {
        {"name", u"foto.png"_s, u"a\nb"_s, {}, u"foto.png"_s, u"a\nb"_s},
        {"blank lines first", {}, u"\n\nlinha\nresto"_s, {}, u"linha"_s, u"\n\nlinha\nresto"_s},
        {"graphemes", {}, cem, {}, QStringLiteral("e\u0301").repeated(80), cem},
        {"transcription", {}, u"texto"_s, u"falado"_s, u"texto"_s, u"falado"_s},
        {"nothing", {}, {}, {}, {}, {}},
        {"only line feeds", {}, u"\n\n"_s, {}, {}, u"\n\n"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        InboxWebItem item = itemDoInbox(3, QStringLiteral("image"), true);
        item.displayName = caso.displayName;
        item.text = caso.text;
        item.transcription = caso.transcription;
        MigrationState s(item, model, ditado, ambienteDoFormulario());
        EXPECT_EQ(s.title, caso.titulo);
        EXPECT_EQ(s.notes, caso.notas);
        EXPECT_EQ(s.kind, u"task");
        EXPECT_EQ(s.contactType, u"telefone");
        EXPECT_FALSE(s.focus);
    }

    // Nothing to take: both ways out wait for a title that is not blank.
    MigrationState s(itemDeTexto(1, {}), model, ditado, ambienteDoFormulario());
    EXPECT_FALSE(s.canMigrate());
    EXPECT_FALSE(s.canSend());
    s.setTitle(QStringLiteral(" \t "));
    EXPECT_FALSE(s.canMigrate());
    EXPECT_FALSE(s.canSend());
    s.setTitle(QStringLiteral("x"));
    EXPECT_TRUE(s.canMigrate());
    EXPECT_TRUE(s.canSend());
    // A contact also needs its value; the hand-off does not.
    s.setKind(QStringLiteral("contact"));
    s.setContactValue(QStringLiteral("  "));
    EXPECT_FALSE(s.canMigrate());
    EXPECT_TRUE(s.canSend());
}

TEST_F(MigrationStateTest, KindsNameTheirPlaceholdersAndRowsAndAnUnknownOneShowsTheCommonRows)
{
    const auto s = abrir(itemDeTexto(1, u"a"_s));
    struct Caso
    {
        const char *kind;
        const char *projeto, *titulo;
        bool tarefa, contato, notas;
    };
    const Caso casos[] = {
        {"task", "Projeto (padrão: Inbox)", "Título", true, false, true},
        {"note", "Projeto (padrão: Material de Referência)", "Título", false, false, true},
        {"attachment", "Projeto (padrão: Material de Referência)", "Título", false, false, false},
        {"contact", "Projeto (padrão: Contatos)", "Nome", false, true, false},
        {"x", "Projeto (padrão: Inbox)", "Título", false, false, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.kind);
        s->setKind(QString::fromLatin1(caso.kind));
        EXPECT_EQ(s->projectPlaceholder(), QString::fromUtf8(caso.projeto));
        EXPECT_EQ(s->titlePlaceholder(), QString::fromUtf8(caso.titulo));
        EXPECT_EQ(s->showsTaskRows(), caso.tarefa);
        EXPECT_EQ(s->showsContactRow(), caso.contato);
        EXPECT_EQ(s->showsNotes(), caso.notas);
        EXPECT_FALSE(s->showsFolderRow());
    }
    EXPECT_EQ(s->contactPlaceholder(), u"Número (+55…)");
    s->setContactType(QStringLiteral("whatsapp"));
    EXPECT_EQ(s->contactPlaceholder(), u"URL do contato");
    s->setContactType(QStringLiteral("google chat"));
    EXPECT_EQ(s->contactPlaceholder(), u"URL do contato");
}

TEST_F(MigrationStateTest, TabWalksTheKindsOrderWrappingAndShiftTabFromNothingLandsOnTheTitle)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")}});
    home.write(QStringLiteral("projetos/prj-a/reference/docs/x.txt"), "x");
    const auto s = abrir(itemDeTexto(1, u"a"_s));
    using L = QList<MigrationField>;
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::date, F::tags, F::title, F::notes}));

    s->moveFocus(1);
    EXPECT_EQ(s->focus, F::project);
    s->setFocus(std::nullopt);
    s->moveFocus(-1);
    EXPECT_EQ(s->focus, F::title);
    s->setFocus(F::notes);
    s->moveFocus(1);
    EXPECT_EQ(s->focus, F::project);
    s->moveFocus(-1);
    EXPECT_EQ(s->focus, F::notes);
    // The prompt field is outside the order: Tab from it lands on the first field.
    s->setFocus(F::quenvarPrompt);
    s->moveFocus(1);
    EXPECT_EQ(s->focus, F::project);

    s->setKind(QStringLiteral("note"));
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::title, F::notes}));
    s->setKind(QStringLiteral("contact"));
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::title, F::contactValue}));
    s->setKind(QStringLiteral("attachment"));
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::title}));
    EXPECT_FALSE(s->showsFolderRow());
    s->selectProject(projeto(QStringLiteral("Alfa")));
    EXPECT_EQ(s->fieldOrder(), (L{F::folder, F::title}));
    EXPECT_TRUE(s->showsFolderRow());
    s->selectFolder(QStringLiteral("docs"));
    EXPECT_EQ(s->fieldOrder(), (L{F::title}));
    s->setFocus(F::title);
    s->moveFocus(1);
    EXPECT_EQ(s->focus, F::title);

    // Clearing the chip brings the project field back, empty.
    s->setKind(QStringLiteral("note"));
    s->clearProject();
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::title, F::notes}));
    EXPECT_TRUE(s->projectQuery.isEmpty());
    s->setKind(QStringLiteral("x"));
    EXPECT_EQ(s->fieldOrder(), (L{F::project, F::title}));
}

TEST_F(MigrationStateTest, TheFirstSendRequestOpensThePromptAndOnlyAValidOneCounts)
{
    const auto s = abrir(itemDeTexto(1, {}));
    s->requestSend();
    EXPECT_FALSE(s->showQuenvarPrompt);
    s->setTitle(QStringLiteral("x"));
    s->requestSend();
    EXPECT_TRUE(s->showQuenvarPrompt);
    EXPECT_EQ(s->focus, F::quenvarPrompt);
    EXPECT_TRUE(apiLocal.pedidos().empty());

    // The list's prompt key opens the form with the row, its field focused a turn later.
    model.migrationOpensPrompt = true;
    const auto outro = abrir(itemDeTexto(2, u"b"_s));
    outro->appear();
    EXPECT_FALSE(model.migrationOpensPrompt);
    EXPECT_TRUE(outro->showQuenvarPrompt);
    EXPECT_FALSE(outro->focus);
    rodarDepois();
    EXPECT_EQ(outro->focus, F::quenvarPrompt);
}

TEST_F(MigrationStateTest, TheProjectPickerListsEightFavouritesFirstAndMovesTheFocusByKind)
{
    QList<ProjetoDeTeste> projetos;
    for (int i = 0; i < 10; ++i)
        projetos.append({QStringLiteral("prj-%1").arg(i), QStringLiteral("Projeto %1").arg(i)});
    projetos[9].favorito = true;
    registrar(projetos);
    const auto s = abrir(itemDeTexto(1, u"a"_s));

    s->setProjectQuery(QStringLiteral("  "));
    ASSERT_EQ(s->projectResults.size(), 8);
    EXPECT_EQ(s->projectResults.first().nome, u"Projeto 9");
    EXPECT_EQ(s->projectResults.at(1).nome, u"Projeto 0");
    EXPECT_TRUE(s->projectListShown());
    EXPECT_TRUE(s->notesTransparent());
    s->setProjectQuery(QString());
    EXPECT_TRUE(s->projectResults.isEmpty());
    EXPECT_FALSE(s->notesTransparent());

    // The highlight stays within the rows; each keystroke goes back to the first.
    s->setProjectQuery(QStringLiteral("projeto 1"));
    ASSERT_EQ(s->projectResults.size(), 1);
    EXPECT_TRUE(s->projectKey(MigrationState::PickerKey::down));
    EXPECT_TRUE(s->projectKey(MigrationState::PickerKey::up));
    EXPECT_EQ(s->projectHighlight, 0);
    s->setProjectQuery(QStringLiteral("projeto"));
    s->projectKey(MigrationState::PickerKey::down);
    s->projectKey(MigrationState::PickerKey::down);
    EXPECT_EQ(s->projectHighlight, 2);
    s->setProjectQuery(QStringLiteral("projet"));
    EXPECT_EQ(s->projectHighlight, 0);
    // Enter with no results is not the picker's.
    s->setProjectQuery(QStringLiteral("nada"));
    EXPECT_FALSE(s->projectKey(MigrationState::PickerKey::enter));
    EXPECT_FALSE(s->projectKey(MigrationState::PickerKey::down));

    struct Caso
    {
        const char *kind;
        MigrationField foco;
    };
    for (const Caso caso : {Caso{"task", F::date},
                            Caso{"attachment", F::folder},
                            Caso{"note", F::title},
                            Caso{"contact", F::title}}) {
        SCOPED_TRACE(caso.kind);
        s->clearProject();
        s->setFocus(F::project);
        s->setKind(QString::fromLatin1(caso.kind));
        s->setProjectQuery(QStringLiteral("projeto 3"));
        ASSERT_TRUE(s->projectKey(MigrationState::PickerKey::enter));
        EXPECT_EQ(s->selectedProject->nome, u"Projeto 3");
        EXPECT_TRUE(s->projectResults.isEmpty());
        EXPECT_EQ(s->projectQuery, u"projeto 3");
        // The focus moves a turn later, once the rows for the new state exist.
        EXPECT_EQ(s->focus, F::project);
        rodarDepois();
        EXPECT_EQ(s->focus, caso.foco);
    }
}

TEST_F(MigrationStateTest, TheFolderPickerOpensOnTheRootAndAChangeOfProjectResetsIt)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")},
               {QStringLiteral("prj-b"), QStringLiteral("Beta")}});
    home.write(QStringLiteral("projetos/prj-a/reference/Contratos/2024/a.txt"), "a");
    home.write(QStringLiteral("projetos/prj-a/reference/fotos/b.txt"), "b");
    const auto s = abrir(itemDeTexto(1, u"a"_s));
    s->setKind(QStringLiteral("attachment"));
    s->selectProject(projeto(QStringLiteral("Alfa")));
    rodarDepois();
    ASSERT_EQ(s->focus, F::folder);
    EXPECT_TRUE(s->folderListShown());
    using R = QList<std::optional<QString>>;
    EXPECT_EQ(s->folderRows(), (R{std::nullopt, u"Contratos"_s, u"Contratos/2024"_s, u"fotos"_s}));
    EXPECT_EQ(s->folderHighlight, 0);

    // A filter that matches nothing leaves the root row; Enter takes it and goes to the title.
    s->setFolderFilter(QStringLiteral("zzz"));
    EXPECT_EQ(s->folderRows(), (R{std::nullopt}));
    ASSERT_TRUE(s->folderKey(MigrationState::PickerKey::enter));
    EXPECT_FALSE(s->selectedFolder);
    EXPECT_TRUE(s->folderFilter.isEmpty());
    rodarDepois();
    EXPECT_EQ(s->focus, F::title);
    // Outside its field the folder picker takes no key.
    EXPECT_FALSE(s->folderKey(MigrationState::PickerKey::down));

    s->setFocus(F::folder);
    s->setFolderFilter(QStringLiteral("CONTR"));
    s->folderKey(MigrationState::PickerKey::down);
    s->folderKey(MigrationState::PickerKey::down);
    s->folderKey(MigrationState::PickerKey::down);
    EXPECT_EQ(s->folderHighlight, 2);
    s->folderKey(MigrationState::PickerKey::enter);
    EXPECT_EQ(s->selectedFolder, u"Contratos/2024");
    EXPECT_FALSE(s->folderListShown());
    // The chip's clear button opens the list again at once.
    s->clearFolder();
    EXPECT_EQ(s->focus, F::folder);
    EXPECT_TRUE(s->folderListShown());
    s->selectFolder(QStringLiteral("fotos"));

    // Another project: back to its root, its own folders.
    s->clearProject();
    EXPECT_FALSE(s->selectedFolder);
    EXPECT_TRUE(s->folders.isEmpty());
    s->selectProject(projeto(QStringLiteral("Beta")));
    EXPECT_FALSE(s->selectedFolder);
    EXPECT_EQ(s->folderRows(), (R{std::nullopt}));
}

TEST_F(MigrationStateTest, TagsToggleFromTheirListAndAChipRemovesOneKeepingTheFilter)
{
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["urgente", "casa", "compras"])");
    const auto s = abrir(itemDeTexto(1, u"a"_s));
    s->loadFlags();
    ASSERT_EQ(s->flags.size(), 3);
    EXPECT_EQ(s->flags.first(), (MigrationState::Flag{u"casa"_s, u"#9aa0a6"_s}));
    // Read once for the life of the form.
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["outra"])");
    s->loadFlags();
    EXPECT_EQ(s->flags.size(), 3);

    s->setFocus(F::tags);
    EXPECT_TRUE(s->tagListShown());
    EXPECT_TRUE(s->notesTransparent());
    s->setTagFilter(QStringLiteral("UR"));
    ASSERT_EQ(s->filteredFlags().size(), 1);
    ASSERT_TRUE(s->tagsKey(MigrationState::PickerKey::enter));
    EXPECT_EQ(s->selectedFlagIds, (QSet<QString>{u"urgente"_s}));
    EXPECT_TRUE(s->tagFilter.isEmpty());
    EXPECT_EQ(s->filteredFlags().size(), 3);

    // Enter on a chosen tag removes it and empties the filter.
    s->setTagFilter(QStringLiteral("urg"));
    ASSERT_TRUE(s->tagsKey(MigrationState::PickerKey::enter));
    EXPECT_TRUE(s->selectedFlagIds.isEmpty());
    EXPECT_TRUE(s->tagFilter.isEmpty());

    s->tagsKey(MigrationState::PickerKey::down);
    s->tagsKey(MigrationState::PickerKey::enter);
    s->setTagFilter(QStringLiteral("ca"));
    s->removeFlag(QStringLiteral("compras"));
    EXPECT_TRUE(s->selectedFlagIds.isEmpty());
    EXPECT_EQ(s->tagFilter, u"ca");

    // Text that matches no tag leaves Enter to the form.
    s->setTagFilter(QStringLiteral("nenhuma"));
    EXPECT_FALSE(s->tagListShown());
    EXPECT_FALSE(s->tagsKey(MigrationState::PickerKey::enter));
}

TEST_F(MigrationStateTest, ANoteIsWrittenUnderItsSafeNameAndTheItemLeavesTheInbox)
{
    registrar({{QStringLiteral("prj-r"), QStringLiteral("material de referência")}});
    for (const char *nome : {"Plano__v2_final.md", "Plano__v2_final-2.md"}) {
        SCOPED_TRACE(nome);
        const auto s = abrir(itemDeTexto(4, u"corpo"_s));
        s->setKind(QStringLiteral("note"));
        s->setTitle(QStringLiteral("Plano: v2/final"));
        s->setNotes(QStringLiteral("as notas"));
        esperarFim(*s, s->migrate());
        EXPECT_FALSE(s->error) << s->error.value_or(QString()).toStdString();
        EXPECT_EQ(home.read(QStringLiteral("projetos/prj-r/reference/") + QLatin1String(nome)),
                  "# Plano: v2/final\n\nas notas\n");
        EXPECT_FALSE(model.migrating);
        EXPECT_TRUE(model.items.isEmpty());
    }
    EXPECT_EQ(pedidosA("DELETE /api/items/4").size(), 2u);
}

TEST_F(MigrationStateTest, WithoutTheDefaultProjectNothingIsWrittenAndTheFormStays)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")}});
    struct Caso
    {
        const char *kind;
        const char *erro;
    };
    for (const Caso caso :
         {Caso{"note", "Não gravou: Projeto Material de Referência não está no Tarvix"},
          Caso{"contact", "Não gravou: Projeto Contatos não está no Tarvix"}}) {
        SCOPED_TRACE(caso.kind);
        const auto s = abrir(itemDeTexto(4, u"x"_s));
        s->setKind(QString::fromLatin1(caso.kind));
        s->setContactValue(QStringLiteral("1"));
        esperarFim(*s, s->migrate());
        EXPECT_EQ(s->error, QString::fromUtf8(caso.erro));
        EXPECT_TRUE(model.migrating);
        EXPECT_EQ(model.items.size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(referencia(QStringLiteral("prj-a"))));
    EXPECT_TRUE(pedidosA("DELETE").empty());
}

TEST_F(MigrationStateTest, AnAttachmentIsCopiedUnderAFreeNameAndItsLinkGoesToTheClipboard)
{
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")}});
    home.write(QStringLiteral("projetos/prj-a/reference/docs/.keep"), "");
    InboxWebItem item = itemDoInbox(5, QStringLiteral("file"), true);
    item.displayName = QStringLiteral("contrato.pdf");
    comArquivo(5, "%PDF");
    for (const char *nome : {"5_contrato.pdf", "5_contrato-2.pdf"}) {
        SCOPED_TRACE(nome);
        const auto s = abrir(item);
        s->setKind(QStringLiteral("attachment"));
        s->selectProject(projeto(QStringLiteral("Alfa")));
        s->selectFolder(QStringLiteral("docs"));
        esperarFim(*s, s->migrate());
        EXPECT_FALSE(s->error) << s->error.value_or(QString()).toStdString();
        EXPECT_EQ(home.read(QStringLiteral("projetos/prj-a/reference/docs/") + QLatin1String(nome)),
                  "%PDF");
        EXPECT_EQ(copiados.last(), QStringLiteral("- [](%1)").arg(QLatin1String(nome)));
        EXPECT_FALSE(model.migrating);
    }

    // An item without a file writes nothing.
    const auto s = abrir(itemDeTexto(6, u"x"_s));
    s->setKind(QStringLiteral("attachment"));
    s->selectProject(projeto(QStringLiteral("Alfa")));
    esperarFim(*s, s->migrate());
    EXPECT_EQ(s->error, u"Este item não tem arquivo para anexar.");
    EXPECT_EQ(copiados.size(), 2);
    EXPECT_TRUE(model.migrating);
    EXPECT_EQ(QDir(referencia(QStringLiteral("prj-a"))).entryList(QDir::Files).size(), 0);
}

TEST_F(MigrationStateTest, AContactIsAppendedWithItsValueTrimmedAndItsMedium)
{
    registrar({{QStringLiteral("prj-c"), QStringLiteral("Contatos")}});
    const auto s = abrir(itemDeTexto(7, u"x"_s));
    s->setKind(QStringLiteral("contact"));
    s->setTitle(QStringLiteral("Ana"));
    s->setContactValue(QStringLiteral(" 99 "));
    esperarFim(*s, s->migrate());
    EXPECT_FALSE(s->error);
    EXPECT_EQ(home.read(QStringLiteral("projetos/prj-c/reference/contatos.md")),
              "# Contatos\n\n## Ana\n\n99 · telefone\n\n");
    EXPECT_FALSE(model.migrating);
}

TEST_F(MigrationStateTest, ATaskLeavesAsOneChangeRecordWithItsFieldsAndDate)
{
    const auto s = abrir(itemDeTexto(8, u"x"_s));
    s->setTitle(QStringLiteral("Comprar pão"));
    s->setNotes(QStringLiteral(" \n "));
    s->selectedFlagIds = {QStringLiteral("zeta"), QStringLiteral("alfa")};
    s->setDateText(QStringLiteral("5h"));
    // A second Return while the first runs sends nothing more.
    QFuture<void> primeira = s->migrate();
    EXPECT_TRUE(s->busy);
    EXPECT_TRUE(s->migrate().isFinished());
    esperarFim(*s, primeira);
    EXPECT_FALSE(s->error) << s->error.value_or(QString()).toStdString();
    ASSERT_EQ(pedidosA(kRotaDasMudancas).size(), 1u);
    const QJsonObject mudanca = camposDaTarefa();
    EXPECT_EQ(mudanca["entidade"], "tarefa");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^tar-[a-z0-9]{8}$"))
                    .match(mudanca["entidadeId"].toString())
                    .hasMatch());
    EXPECT_EQ(mudanca["campos"].toObject(),
              (QJsonObject{{"titulo", "Comprar pão"},
                           {"projeto", "prj-semprojeto"},
                           {"ordem", 1714566896},
                           {"criadaEm", "2024-05-01T12:34:56Z"},
                           {"vence", "2024-05-01T17:34:56Z"},
                           {"comHora", true},
                           {"tags", QJsonArray{"alfa", "zeta"}}}));
    EXPECT_FALSE(model.migrating);
    EXPECT_TRUE(model.items.isEmpty());
    EXPECT_EQ(pedidosA("DELETE /api/items/8").size(), 1u);

    // A day: its local midnight, in UTC, without "comHora".
    const auto dia = abrir(itemDeTexto(9, u"x"_s));
    dia->setDateText(QStringLiteral("20/05/2024"));
    esperarFim(*dia, dia->migrate());
    const QJsonObject campos = camposDaTarefa()["campos"].toObject();
    EXPECT_EQ(
        campos["vence"].toString(),
        QDateTime(QDate(2024, 5, 20), QTime(0, 0), Qt::LocalTime).toUTC().toString(Qt::ISODate));
    EXPECT_FALSE(campos.contains("comHora"));
    EXPECT_EQ(campos["notas"], "x");
}

TEST_F(MigrationStateTest, ATasksFileIsCopiedOutsideAnyProjectAndALinkItemKeepsItsAddress)
{
    InboxWebItem arquivo = itemDoInbox(10, QStringLiteral("audio"), true);
    arquivo.displayName = QStringLiteral("nota.m4a");
    comArquivo(10, "AUDIO");
    const auto s = abrir(arquivo);
    esperarFim(*s, s->migrate());
    const QString copia = home.file(QStringLiteral(".quenvar/sem-projeto/reference/10_nota.m4a"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/sem-projeto/reference/10_nota.m4a")), "AUDIO");
    EXPECT_EQ(camposDaTarefa()["campos"].toObject()["link"], copia);

    InboxWebItem link = itemDoInbox(11, QStringLiteral("url"), true);
    link.text = QStringLiteral("https://exemplo.com/a");
    const auto l = abrir(link);
    esperarFim(*l, l->migrate());
    EXPECT_EQ(camposDaTarefa()["campos"].toObject()["link"], "https://exemplo.com/a");
    EXPECT_TRUE(pedidosA("GET /api/items/11").empty());
}

TEST_F(MigrationStateTest, ARefusedRecordLeavesTheFormOpenWithTheServersAnswer)
{
    servico.responder(kRotaDasMudancas, {{500, "boom"}});
    const auto s = abrir(itemDeTexto(12, u"x"_s));
    esperarFim(*s, s->migrate());
    EXPECT_EQ(s->error, u"Não gravou: O servidor respondeu 500 boom");
    EXPECT_TRUE(model.migrating);
    EXPECT_EQ(model.items.size(), 1);
    EXPECT_TRUE(pedidosA("DELETE").empty());
    // The error stays through the next try until replaced.
    QFuture<void> outra = s->migrate();
    EXPECT_EQ(s->error, u"Não gravou: O servidor respondeu 500 boom");
    esperarFim(*s, outra);
}

// --- hand-off ------------------------------------------------------------------------------

TEST_F(MigrationStateTest, TheHandOffMessageHoldsWhatTheFormAndTheItemSay)
{
    apiLocal.responder("POST /dictate", {{200, R"({"ok": true, "thread": "casa-0a0b"})"}});
    registrar({{QStringLiteral("prj-a"), QStringLiteral("Alfa")}});
    home.write(QStringLiteral(".quenvar/etiquetas.json"), R"(["b", "a"])");
    struct Caso
    {
        const char *nome;
        std::optional<QString> texto;
        std::function<void(MigrationState &)> preparar;
        QString esperado;
    };
    const Caso casos[] = {
        {"bare title",
         {},
         [](MigrationState &s) { s.setTitle(QStringLiteral("  x  ")); },
         u"x\nOrigem: TVX Inbox #20"_s},
        {"prompt first",
         {},
         [](MigrationState &s) {
             s.setTitle(QStringLiteral("x"));
             s.setQuenvarPrompt(QStringLiteral(" faça já \n"));
         },
         u"faça já\n\nx\nOrigem: TVX Inbox #20"_s},
        {"context and capture",
         u"z"_s,
         [](MigrationState &s) {
             s.setTitle(QStringLiteral("x"));
             s.setNotes(QStringLiteral(" y "));
         },
         u"x\nContexto:\ny\nCaptura original:\nz\nOrigem: TVX Inbox #20"_s},
        {"project, date and tags",
         u"z"_s,
         [this](MigrationState &s) {
             s.setTitle(QStringLiteral("x"));
             s.setNotes(QStringLiteral("z\n"));
             s.selectProject(projeto(QStringLiteral("Alfa")));
             s.setDateText(QStringLiteral("3h"));
             s.loadFlags();
             s.selectedFlagIds = {QStringLiteral("b"), QStringLiteral("a")};
         },
         u"x\nProjeto: Alfa\nData: %1\nTags: a, b\nContexto:\nz\nOrigem: TVX Inbox #20"_s.arg(
             QDateTime(QDate(2024, 5, 1), QTime(15, 34, 56), Qt::UTC)
                 .toLocalTime()
                 .toString(QStringLiteral("yyyy-MM-dd HH:mm")))},
        {"no date outside a task",
         u"z"_s,
         [](MigrationState &s) {
             s.setTitle(QStringLiteral("x"));
             s.setNotes(QStringLiteral("z"));
             s.setDateText(QStringLiteral("3h"));
             s.setKind(QStringLiteral("note"));
         },
         u"x\nContexto:\nz\nOrigem: TVX Inbox #20"_s},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto s = abrir(itemDeTexto(20, caso.texto));
        caso.preparar(*s);
        esperarFim(*s, s->sendToQuenvar());
        const QJsonObject corpo = ultimoEnvio();
        EXPECT_EQ(corpo["text"].toString(), caso.esperado);
        EXPECT_EQ(corpo["source"], "tvx-inbox");
        EXPECT_EQ(corpo["anexos"], QJsonArray());
        EXPECT_EQ(apiLocal.pedidos().back().cabecalhos.at("content-type"), "application/json");
        // Accepted: the record, the form closed, the item kept.
        EXPECT_EQ(ditado.record(20)->thread, u"casa-0a0b");
        EXPECT_EQ(ditado.record(20)->kind, u"migração");
        EXPECT_FALSE(model.migrating);
        EXPECT_EQ(model.items.size(), 1);
    }
    EXPECT_TRUE(pedidosA("DELETE").empty());
}

TEST_F(MigrationStateTest, AnImagesCopyTravelsAsAnAttachmentWithTheTextReadInIt)
{
    apiLocal.responder("POST /dictate", {{200, R"({"thread": "t-1"})"}});
    QImage imagem(1400, 300, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    {
        QPainter pintor(&imagem);
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(72);
        pintor.setFont(fonte);
        pintor.setPen(Qt::black);
        pintor.drawText(60, 180, QStringLiteral("HELLO WORLD"));
    }
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    imagem.save(&saida, "PNG");
    comArquivo(21, png);
    InboxWebItem item = itemDoInbox(21, QStringLiteral("image"), true);
    item.displayName = QStringLiteral("quadro.png");
    const QString copia = home.file(QStringLiteral(".quenvar/anexos/tvx-21-21_quadro.png"));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const auto s = abrir(item);
        esperarFim(*s, s->sendToQuenvar());
        const QJsonObject corpo = ultimoEnvio();
        EXPECT_EQ(corpo["anexos"], QJsonArray{copia});
        EXPECT_EQ(corpo["text"].toString(),
                  u"quadro.png\nTexto lido na imagem:\nHELLO WORLD\nOrigem: TVX Inbox #21"_s);
        EXPECT_EQ(QFile(copia).size(), png.size());
    }
    // The second hand-off reused the copy and replaced the record.
    EXPECT_EQ(QDir(home.file(QStringLiteral(".quenvar/anexos"))).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(ditado.sent.size(), 1);
}

TEST_F(MigrationStateTest, WithoutACopyTheAgentIsToldWhereToFetchTheFileNeverWithTheToken)
{
    apiLocal.responder("POST /dictate", {{200, R"({"thread": "t-1"})"}});
    comArquivo(22, "PDF");
    // Something in the attachments folder's place: no copy can be made.
    home.write(QStringLiteral(".quenvar/anexos"), "not a folder");
    InboxWebItem item = itemDoInbox(22, QStringLiteral("file"), true);
    item.displayName = QStringLiteral("a.pdf");
    const auto s = abrir(item);
    s->setTitle(QStringLiteral("contrato"));
    esperarFim(*s, s->sendToQuenvar());
    const QJsonObject corpo = ultimoEnvio();
    EXPECT_EQ(corpo["anexos"], QJsonArray());
    EXPECT_EQ(corpo["text"].toString(),
              u"contrato\nBinário: GET %1/api/items/22/file (Authorization: Bearer <token do TVX "
              u"Inbox — o agente do projeto o conhece>)\nOrigem: TVX Inbox #22"_s.arg(
                  servico.endereco()));
    EXPECT_FALSE(apiLocal.pedidos().back().corpo.contains("tk\""));
    EXPECT_FALSE(apiLocal.pedidos().back().bruto.contains("Bearer tk"));

    // A file the service cannot give says the same.
    servico.responder("GET /api/items/23/file", {{404, {}}});
    InboxWebItem semArquivo = itemDoInbox(23, QStringLiteral("image"), true);
    const auto t = abrir(semArquivo);
    esperarFim(*t, t->sendToQuenvar());
    EXPECT_TRUE(ultimoEnvio()["text"].toString().contains(u"/api/items/23/file"));
    EXPECT_EQ(ultimoEnvio()["anexos"], QJsonArray());
}

TEST_F(MigrationStateTest, ARefusalOrAStoppedApiKeepsTheFormOpenAndGoesToTheSystemLog)
{
    apiLocal.responder("POST /dictate", {{400, R"({"error":"campo text ausente ou vazio"})"}});
    const auto s = abrir(itemDeTexto(30, u"z"_s));
    esperarFim(*s, s->sendToQuenvar());
    EXPECT_EQ(s->error, u"O envio foi recusado (HTTP 400).");
    EXPECT_TRUE(model.migrating);
    EXPECT_FALSE(ditado.record(30));
    {
        const QMutexLocker trava(&mutex);
        EXPECT_EQ(
            linhasDoSistema,
            QStringList{u"[Quenvar] HTTP 400: {\"error\":\"campo text ausente ou vazio\"}"_s});
    }

    // Nobody listens on the port.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    EnderecoLocal::porta = livre.serverPort();
    livre.close();
    esperarFim(*s, s->sendToQuenvar());
    ASSERT_TRUE(s->error);
    EXPECT_TRUE(s->error->startsWith(u"Não consegui enviar — ")) << s->error->toStdString();
    EXPECT_GT(s->error->size(), QStringLiteral("Não consegui enviar — ").size());
    EXPECT_TRUE(model.migrating);
    const QMutexLocker trava(&mutex);
    ASSERT_EQ(linhasDoSistema.size(), 2);
    EXPECT_TRUE(linhasDoSistema.last().startsWith(u"[Quenvar] erro de rede: "));
}

TEST_F(MigrationStateTest, AnAcceptedAnswerWithoutAThreadIsRecordedAndASecondEnterSendsNothing)
{
    apiLocal.responder("POST /dictate", {{202, "[1, 2]"}});
    const auto s = abrir(itemDeTexto(31, u"z"_s));
    s->showQuenvarPrompt = true;
    QFuture<void> primeira = s->sendToQuenvar();
    EXPECT_TRUE(s->busy);
    EXPECT_TRUE(s->sendToQuenvar().isFinished());
    s->requestSend();
    esperarFim(*s, primeira);
    EXPECT_EQ(apiLocal.pedidos().size(), 1u);
    ASSERT_TRUE(ditado.record(31));
    EXPECT_FALSE(ditado.record(31)->thread);
    EXPECT_EQ(ditado.record(31)->kind, u"migração");
    EXPECT_FALSE(model.migrating);
    EXPECT_EQ(model.items.size(), 1);
    EXPECT_TRUE(s->error.has_value() == false);
}

TEST_F(MigrationStateTest, AWriteUnderWayStillCountsWhenTheFormClosesMeanwhile)
{
    apiLocal.responder("POST /dictate", {{200, R"({"thread": "t-2"})"}});
    auto s = abrir(itemDeTexto(40, u"z"_s));
    const QFuture<void> envio = s->sendToQuenvar();
    s->cancel();
    s.reset();
    ASSERT_TRUE(esperar([this] { return ditado.record(40).has_value(); }));
    EXPECT_EQ(ditado.record(40)->thread, u"t-2");

    auto t = abrir(itemDeTexto(41, u"z"_s));
    const QFuture<void> tarefa = t->migrate();
    t->cancel();
    t.reset();
    ASSERT_TRUE(esperar([this] { return pedidosA("DELETE /api/items/41").size() == 1; }));
    EXPECT_TRUE(esperar([this] { return model.items.isEmpty(); }));
    EXPECT_EQ(pedidosA(kRotaDasMudancas).size(), 1u);
}
