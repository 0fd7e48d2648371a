/*
 * Maintains a cheque lot as a master row with a grid of items, both held in the cheque module's
 * datasets, on top of the shared register form. Keys and menu choices arrive in FormKeyDown() and
 * Manutencao(), the base class runs the lot row's life cycle, and the overrides reopen the items
 * after a load, save, cancel or delete so that they match the lot on show. Grid edits stay in the
 * ITEM dataset until Grava() writes them with the lot, while deletion, approval and the listing
 * work directly on the database. Lot number 0 stands for no lot.
 */
#include "lot_form.h"

#include "received_cheque_rules.h"
#include "received_cheque_store.h"

#include "cheque_form_parts.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/report/format_float.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTime>

#include <stdexcept>

namespace {

const QString kLoteNaoEditando =
    QStringLiteral("ATENCAO: O LOTE NAO ESTA EM EDICAO !\n PARA EDITAR CLICK EM ALTERAR.");

} // namespace

// Describes the form to the base class: table, key, fields and key captions. It is static because
// the constructor passes its result to CadastroBase before the object itself exists.
DefinicaoCadastro TLOTE_CHEQUE::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TLOTE_CHEQUE");
    d.titulo = QStringLiteral("MANUTENÇÃO LOTE DE CHEQUE");
    d.tabela = QStringLiteral("LOTE_CHEQUE");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("LOTE")};
    // A function rather than a stored value, so the company is read from EmpresaAtual when the
    // parent key is asked for, not when the form is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("HISTORICO");
    d.codigo = ModoCodigo::Gerador;
    // One generator serves all companies. The items depend on that: they are opened, deleted and
    // joined by LOTE alone, so a lot number must not occur in two companies.
    d.gerador = QStringLiteral("GEN_LOTE_CHEQUE");
    d.auditoria = {QStringLiteral("LCT_USUARIO"), QStringLiteral("LCT_TERMINAL"), QStringLiteral("LCT_DATA"),
                   QStringLiteral("LCT_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.comConsultar = false;
    d.focoNovo = QStringLiteral("dbHistorico");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F8 - Imprimir"),
                QStringLiteral("F9 - Sair"),     QStringLiteral("F10 - Ferramentas")};
    // The PainelProprio entries are empty places in the layout. The constructor fills them through
    // ColocarNoPainel() and BotaoNoPainel(), so a panel renamed here must be renamed there too.
    CampoCadastro grade = PainelProprio(QStringLiteral("pnlCheques"));
    grade.preenche = true;
    d.campos = {CampoCheque("dbLote", "LOTE", "Lote", 80),
                PainelProprio(QStringLiteral("pnlUltimo"), {}, QStringLiteral("Último")),
                SoExibe(CampoCheque("lblEmissao", "EMISSAO", "Emissão", 90)),
                PainelProprio(QStringLiteral("pnlSituacao"), {}, QStringLiteral("Situação")),
                CampoCheque("dbHistorico", "HISTORICO", "Histórico", 420),
                grade,
                PainelProprio(QStringLiteral("pnlTotal"), {}, QStringLiteral("Total R$")),
                SoExibe(CampoCheque("lblUsuario", "LCT_USUARIO", "Usuário", 200)),
                SoExibe(CampoCheque("lblTerminal", "LCT_TERMINAL", "Terminal", 200)),
                SoExibe(CampoCheque("lblData", "LCT_DATA", "Data", 90)),
                SoExibe(CampoCheque("lblHora", "LCT_HORA", "Hora", 90))};
    return d;
}

TLOTE_CHEQUE::TLOTE_CHEQUE(QWidget *parent)
    : CadastroBase(definicao(), ModuloCheque().SQL_LOTE, ModuloCheque().LOTE, parent)
{
    auto rotulo = [this](const char *nome, const char *painel) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(110);
        ColocarNoPainel(QString::fromLatin1(painel), l);
        return l;
    };
    lblUltimo = rotulo("lblUltimo", "pnlUltimo");
    lblSituacao = rotulo("lblSituacao", "pnlSituacao");
    lblTotal = rotulo("lblTotal", "pnlTotal");
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DS_ITEM = new DataSource(&DMCheque->ITEM, this);
    DS_ITEM->setObjectName(QStringLiteral("DS_ITEM"));
    // CHEQUE is the one column flagged true, because it is what the user types; the others show
    // data of the cheque it points to. The value typed is the register code CHEQUE.CODIGO, as the
    // join in Listagem() shows, not the number printed on the cheque.
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("CHEQUE"), QStringLiteral("Cheque"), true, 80},
        {QStringLiteral("BANCO"), QStringLiteral("Banco"), false, 140},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), false, 100},
        {QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"), false, 90},
        {QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), false, 70},
        {QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome"), false, 220},
        {QStringLiteral("TITULAR"), QStringLiteral("Titular "), false, 220},
    });
    // Asked through a callback, so the grid follows the form in and out of edit mode without being
    // told of each change.
    modelo->podeEditar = [this] { return editando(); };
    dbgCheques = new GradeEditavel(modelo, DS_ITEM, this);
    dbgCheques->setObjectName(QStringLiteral("dbgCheques"));
    dbgCheques->setToolTip(QStringLiteral("Pressione a tecla <INSERT> para incluir o cheque"));
    dbgCheques->setMinimumHeight(180);
    dbgCheques->OnEnter = [this](const QString &c) { enterNaGrade(c); };
    ColocarNoPainel(QStringLiteral("pnlCheques"), dbgCheques);

    MNUFerramentas = new QMenu(this);
    MNUFerramentas->setObjectName(QStringLiteral("MNUFerramentas"));
    MNUFerramentas->addAction(QStringLiteral("&A - Aprovar"), this, [this] { Aprovar(); });
    MNUFerramentas->addAction(QStringLiteral("B - Lançamento - Conta Movimento"), this,
                              [] { AbrirFormulario(QStringLiteral("TLCT_CAIXA")); });
    MNUFerramentas->addAction(QStringLiteral("&C - Gerar Lançamento Financeiro"), this,
                              [] { AbrirFormulario(QStringLiteral("TLCT_CAIXA_ITEM")); });
    auto *botao = BotaoNoPainel(QStringLiteral("pnlSituacao"), "cmdFerramentas", QStringLiteral("Ferra&mentas"));
    connect(botao, &QPushButton::clicked, this, [this] { MNUFerramentas->popup(QPoint(500, 120)); });

    // With no lot on show an empty status is passed on, so the label does not keep the status of
    // the lot shown before.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] {
        lblSituacao->setText(NomeSituacaoLote(Dados().Active() && !Dados().IsEmpty()
                                                  ? Dados().FieldByName(QStringLiteral("SITUACAO")).AsString()
                                                  : QString()));
    });
    connect(DS_ITEM, &DataSource::dataChanged, this, [this] { AtualizarTotal(); });
}

// Gives the number of the lot on show, or 0 when there is no row or its LOTE is still null. A row
// being inserted counts even if the dataset otherwise reports itself empty.
long long TLOTE_CHEQUE::loteAtual()
{
    ClientDataSet &ds = Dados();
    const bool comLinha = ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert);
    const Field &f = ds.FieldByName(QStringLiteral("LOTE"));
    return comLinha && !f.IsNull() ? f.AsInteger() : 0;
}

void TLOTE_CHEQUE::mostrarUltimo()
{
    ::Query q(Consulta().connection());
    // MAX without GROUP BY returns one row even for a company with no lots, and its value is then
    // null. The label uses Brazilian digit grouping, so 1234 is shown as 1.234.
    q.setSQL(QStringLiteral("SELECT MAX(LOTE) AS ULTIMO FROM LOTE_CHEQUE WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    lblUltimo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(
        q.rows().empty() ? 0LL : dbvalue::toInt(q.value(QStringLiteral("ULTIMO")))));
}

// Replaces the items on show with those stored for the given lot. Unsaved grid changes are not
// written here, so callers use it only once the edits have been saved, cancelled or are no longer
// wanted.
void TLOTE_CHEQUE::abrirItens(long long lote)
{
    AbrirConsulta(DMCheque->SQL_ITEM, DMCheque->ITEM, {lote});
    AtualizarTotal();
}

void TLOTE_CHEQUE::AtualizarTotal()
{
    // Reads the cells by row index instead of moving through the dataset, so the current row of
    // the grid stays where it is. A closed or empty dataset leaves the total at its starting
    // value. For items of 100.00 and 250.50 the label gets 350.50.
    ClientDataSet &it = DMCheque->ITEM;
    Decimal total;
    if (it.Active()) {
        const int coluna = it.FieldByName(QStringLiteral("VALOR")).index();
        for (int r = 0; r < it.RecordCount(); ++r)
            total = total + dbvalue::toDecimal(it.cell(r, coluna));
    }
    lblTotal->setText(FormatFloat(QStringLiteral("###,##0.00"), total));
}

void TLOTE_CHEQUE::FormShow()
{
    // The base class prepares the form first. Opening the items of lot 0 then gives the grid an
    // active dataset before any lot has been chosen.
    CadastroBase::FormShow();
    mostrarUltimo();
    abrirItens(0);
}

// Fills the defaults of a lot just started. The status N is the starting one, and Aprovar() is the
// operation here that moves a lot on from it.
void TLOTE_CHEQUE::NovoRegistro(ClientDataSet &ds)
{
    ds.FieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate::currentDate());
    ds.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("N"));
    CarimbarAuditoria(ds);
    abrirItens(-1); // a new lot has no items
}

bool TLOTE_CHEQUE::Validar()
{
    if (Dados().FieldByName(QStringLiteral("HISTORICO")).AsString().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe o histórico do lote !"));
        focar(QStringLiteral("dbHistorico"));
        return false;
    }
    return true;
}

bool TLOTE_CHEQUE::Grava()
{
    // The order matters: closing the cell editor hands the typed text to the dataset, and the
    // Post() below then completes the pending row. Without both steps the last cell typed could be
    // missing from what is written.
    dbgCheques->fecharEditor();
    ClientDataSet &it = DMCheque->ITEM;
    if (it.State() == DataSetState::Edit || it.State() == DataSetState::Insert)
        it.Post();
    // The items are applied inside the lot's own save, so a refusal of the items also makes the
    // save of the lot fail.
    const bool gravou = GravarNumaTransacao([&](Connection &) {
        // the items take the number the lot was saved with
        AplicarNaTransacaoComChave(it, QStringLiteral("LOTE"), Dados().FieldByName(QStringLiteral("LOTE")).Value(),
                                   QStringLiteral("A gravação dos cheques do lote foi recusada pelo banco de dados."));
    });
    if (gravou) {
        // Reached only after a successful save. The items are read again from the database under
        // the final lot number; after a failure the grid keeps what the user typed.
        mostrarUltimo();
        abrirItens(loteAtual());
    }
    return gravou;
}

// Wraps the base commands to add what the items need. Tag 5 is save and tag 6 is cancel. The edit
// state is taken beforehand, because afterwards it alone cannot tell whether this command ended
// the edit.
void TLOTE_CHEQUE::Manutencao(ClientDataSet &dados, int tag)
{
    const bool editavaAntes = editando();
    if (tag == 6 && editavaAntes) {
        CadastroBase::Manutencao(dados, tag);
        if (!editando())
            abrirItens(loteAtual()); // the items as saved
        return;
    }
    CadastroBase::Manutencao(dados, tag);
    // The tools menu opens only when the save really ended an edit. If Validar() refuses the lot
    // the form is still editing, and no menu appears over the warning's field.
    if (tag == 5 && editavaAntes && !editando())
        MNUFerramentas->popup(QPoint(500, 120));
}

// Replaces the base deletion, since the items must go with the lot. The checks run from left to
// right: without a lot nobody is asked for anything, and the confirmation comes after the
// supervisor's release.
void TLOTE_CHEQUE::Excluir(ClientDataSet &)
{
    const long long lote = loteAtual();
    if (lote == 0 || !PedirLiberacaoSupervisor() || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    Connection &c = *Consulta().connection();
    // The transaction and the query are created inside the function, so each run of it starts
    // afresh and repeats both deletes. The commit comes after the second one, which keeps a lot
    // from losing its items alone.
    RepetirEmConflito(c, [&] {
        TransactionScope tx(c);
        ::Query q(&c);
        // Items go first, while their lot still exists, so that no item is left pointing to a
        // deleted lot.
        q.setSQL(QStringLiteral("DELETE FROM LOTE_CHEQUE_ITEM WHERE LOTE = :LOTE"));
        q.setParam(QStringLiteral("LOTE"), lote);
        ExecutarAguardando(q);
        q.setSQL(QStringLiteral("DELETE FROM LOTE_CHEQUE WHERE EMPRESA = :EMPRESA AND LOTE = :LOTE"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("LOTE"), lote);
        ExecutarAguardando(q);
        tx.commit();
    });
    // Clears the deleted lot from the form and its items from the grid; the highest number and the
    // buttons are then refreshed to match.
    Carregar(0);
    abrirItens(0);
    mostrarUltimo();
    AtualizarBotoes();
}

void TLOTE_CHEQUE::Aprovar()
{
    const long long lote = loteAtual();
    if (lote == 0)
        return;
    // Approval works on the stored lot, so changes still in the datasets would not take part in
    // it.
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Atenção: Grave as Informações Antes de Aprovar !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Operação ?")))
        return;
    try {
        // A database error is shown and the form stays as it was. On success the lot and its items
        // are loaded again below, because approval changes the stored rows behind the datasets.
        AprovarLote(*Consulta().connection(), EmpresaAtual, lote, QDate::currentDate());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    Carregar(lote);
    abrirItens(lote);
}

void TLOTE_CHEQUE::incluirItem()
{
    if (!editando()) {
        Dialogs::Warning(kLoteNaoEditando);
        return;
    }
    ClientDataSet &it = DMCheque->ITEM;
    // A half-entered item is posted before the next is appended, so pressing Insert twice does not
    // discard the first.
    if (it.State() == DataSetState::Edit || it.State() == DataSetState::Insert)
        it.Post();
    it.Append();
    // This number is provisional for a new lot: Grava() gives the items the final one when they
    // are saved.
    it.FieldByName(QStringLiteral("LOTE")).setValue(Dados().FieldByName(QStringLiteral("LOTE")).Value());
    dbgCheques->focarCampo(QStringLiteral("CHEQUE"));
}

void TLOTE_CHEQUE::removerItem()
{
    ClientDataSet &it = DMCheque->ITEM;
    // Does nothing when there is no item or a cell is open, since Delete then belongs to the text
    // being typed.
    if (!it.Active() || it.IsEmpty() || dbgCheques->editandoCelula())
        return;
    if (!editando()) {
        Dialogs::Warning(kLoteNaoEditando);
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("CONFIRMA A EXCLUSÃO DO CHEQUE")))
        return;
    it.Delete(); // written with the lot's save
    AtualizarTotal();
}

// Runs when Enter is pressed in a grid cell and checks the cheque just typed. Other columns need
// no check, as their values follow from the cheque.
void TLOTE_CHEQUE::enterNaGrade(const QString &coluna)
{
    if (coluna != QLatin1String("CHEQUE"))
        return;
    ClientDataSet &it = DMCheque->ITEM;
    if (it.State() == DataSetState::Edit || it.State() == DataSetState::Insert)
        it.Post(); // the cheque's values are looked up
    if (it.IsEmpty())
        return;
    // The lookup after Post() fills CLIENTE, so a null or 0 here means no cheque was found for the
    // code. The user may delete the item; answering no keeps it in the grid.
    if (it.FieldByName(QStringLiteral("CLIENTE")).IsNull() || it.FieldByName(QStringLiteral("CLIENTE")).AsInteger() == 0) {
        if (Dialogs::Confirm(QStringLiteral("Lançamento Não Encontrado !!!\n\nDeseja Excluir o Lançamento ?")))
            it.Delete();
    }
    AtualizarTotal();
}

bool TLOTE_CHEQUE::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // An open cell editor is a child widget with the focus of its own, so the grid's descendants
    // must count as the grid too.
    const bool naGrade = foco && (foco == dbgCheques || dbgCheques->isAncestorOf(foco));
    if (naGrade) {
        if (e->key() == Qt::Key_Insert) {
            incluirItem();
            return true;
        }
        if (e->key() == Qt::Key_Delete && !dbgCheques->editandoCelula()) {
            removerItem();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            dbgCheques->fecharEditor();
            focar(QStringLiteral("dbLote"));
            return true;
        }
        // Function keys go to the base class even from the grid, so F5 saves from there. F10 is
        // left out because it falls through to the tools menu below.
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12 && e->key() != Qt::Key_F10)
            return CadastroBase::FormKeyDown(e);
        if (e->key() != Qt::Key_F10)
            return false; // the grid keeps its keys
    }
    // F10 is consumed even while editing, when no menu is shown.
    if (e->key() == Qt::Key_F10) {
        if (!editando())
            MNUFerramentas->popup(QPoint(500, 120));
        return true;
    }
    if (TeclaEnter(e)) {
        const QString nome = foco ? foco->objectName() : QString();
        if (nome == QLatin1String("dbLote") && !editando()) {
            auto *edit = qobject_cast<QLineEdit *>(foco);
            bool ok = false;
            const long long lote = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
            if (ok) {
                Carregar(lote);
                // Uses loteAtual() rather than the number typed, so the items follow the row that
                // was really loaded. Text that is not a number leaves the present lot in place.
                abrirItens(loteAtual());
            }
            focar(QStringLiteral("dbHistorico"));
            return true;
        }
        if (nome == QLatin1String("dbHistorico") && editando()) {
            // Hands the text still in the field to the dataset first; otherwise the save would
            // miss what was typed just before Enter.
            FieldDataLink::UpdateRecord(DATASOURCE);
            CadastroBase::Manutencao(Dados(), 5); // saved, without the tools menu
            return true;
        }
    }
    return CadastroBase::FormKeyDown(e);
}

// Prints from the database, not from the grid, so item changes not yet saved do not appear.
void TLOTE_CHEQUE::Listagem()
{
    const long long lote = loteAtual();
    Connection &c = *Consulta().connection();
    ::Query q(&c);
    // The joins are inner ones: an item is printed only if its cheque, bank and customer all exist
    // and the cheque belongs to the lot's company.
    q.setSQL(QStringLiteral(
        "SELECT C.CODIGO, B.NOME, CL.RAZAO, C.VENCIMENTO, C.VALOR FROM LOTE_CHEQUE L "
        "JOIN LOTE_CHEQUE_ITEM I ON I.LOTE = L.LOTE "
        "JOIN CHEQUE C ON C.CODIGO = I.CHEQUE AND C.EMPRESA = L.EMPRESA "
        "JOIN BANCO B ON B.BANCO = C.BANCO "
        "JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE "
        "WHERE L.EMPRESA = :EMPRESA AND L.LOTE = :LOTE ORDER BY CL.RAZAO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("LOTE"), lote);
    q.Open();
    const QString historico = Dados().Active() && !Dados().IsEmpty()
                                  ? Dados().FieldByName(QStringLiteral("HISTORICO")).AsString()
                                  : QString();
    const QDate hoje = QDate::currentDate();
    TextReport &r = relatorio_;
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S12cpp;
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    const QString regua = Replicate(QLatin1Char('-'), 96);
    int linha = 8;
    // Prints the seven heading lines and sets linha back to 8. It works on local variables by
    // reference, which is why it is detached before the method ends.
    r.OnNewPage = [&](int pagina) {
        r.Imp(1, 1, regua);
        r.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        r.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        r.Imp(2, 90, QTime::currentTime().toString(QStringLiteral("hh:mm")));
        r.ImpF(3, 1, QStringLiteral("LOTE DE CHEQUE ") + QString::number(lote), Estilo::Negrito | Estilo::Expandido);
        r.Imp(3, 77, QStringLiteral("EMISSÃO:") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        r.Imp(4, 1, QStringLiteral("HISTORICO :"));
        r.ImpF(4, 12, historico, Estilo::Negrito);
        r.Imp(5, 1, regua);
        r.Imp(6, 1, QStringLiteral("CHEQUE   BANCO          NOME DO CLIENTE                      VENCIMENTO          DIAS      VALOR"));
        r.Imp(7, 1, regua);
        linha = 8;
    };
    r.Abrir();
    Decimal total;
    for (const Row &l : q.rows()) {
        if (linha > 63)
            r.Novapagina();
        const QDate vencimento = dbvalue::toDate(l[3]);
        r.Imp(linha, 1, QString::number(dbvalue::toInt(l[0])));
        // Texts are cut and padded to their column: 14 characters from column 10 end at 23, and 35
        // from column 25 end at 59.
        r.Imp(linha, 10, PadL(dbvalue::toString(l[1]).left(14), 14, QLatin1Char(' '), PadDireita));
        r.Imp(linha, 25, PadL(dbvalue::toString(l[2]).left(35), 35, QLatin1Char('.'), PadDireita));
        r.Imp(linha, 62, vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        r.Imp(linha, 74, DiasLoteCheque(hoje, vencimento));
        r.ImpVal(linha, 87, dbvalue::toDecimal(l[4]), QStringLiteral("###,##0.00"));
        total = total + dbvalue::toDecimal(l[4]);
        ++linha;
    }
    if (linha > 64)
        r.Novapagina();
    r.Imp(linha, 1, regua);
    r.Imp(linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(q.rows().size()));
    // Starts two columns left of the values because its mask is two characters longer: 12 from
    // column 85 and 10 from column 87 both end at 96.
    r.ImpVal(linha + 1, 85, total, QStringLiteral("#,###,##0.00"), Estilo::Negrito);
    r.OnNewPage = nullptr;
    r.Fechar();
}

// Makes the form available by name. The string must match the one used to open it, and the form is
// built only when asked for.
[[gnu::cold]] void RegistrarLotesCheque()
{
    FormRegistry::registrar(QStringLiteral("TLOTE_CHEQUE"), [] { return new TLOTE_CHEQUE; });
}
