/*
 * Keeps production batches on screen: a header and its product items, typed, saved, listed,
 * approved, cancelled or deleted, in two layouts driven by a FormatoLote. Both layouts work on the
 * PRODUCAO and ITEM datasets of the shared data module, and nearly every action ends by reloading
 * the batch through AbrirLote. Typing stays in the datasets until Grava applies header and items
 * in one transaction. Approval, cancellation and deletion work on the stored batch by its number
 * and share passo for the wait form, the reload and the messages.
 */
#include "batch_forms.h"

#include "batch_listing.h"
#include "producao_data_module.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

QString L(const char *s) { return QString::fromUtf8(s); }

// The module is asked for on every access, so the code here never depends on which form was opened
// first.
TDMProducao &dm()
{
    CriarDMProducao();
    return *DMProducao;
}

Connection &conexao() { return VIVudorov->CONEXAO; }

// Serves the header and the items alike: a row being typed is in one of these two states.
bool emEdicaoOuInclusao(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

CampoCadastro exibe(const char *controle, const char *coluna, const QString &rotulo, const char *grupo, int largura)
{
    CampoCadastro c{L(controle), L(coluna), rotulo, largura};
    c.exibe = true;
    c.grupo = L(grupo);
    return c;
}

// the batch changed state at another station while it was edited here
struct RecusaDoLote {};

const FormatoLote kProducao{"TLCT_PRODUCAO", "Produção", FormaLote::Producao,
                            "Atenção: Grave as Informaçõe antes de Sair ! !", true, false, true};
const FormatoLote kAntiga{"TLOTE_PRODUCAO", "MANUTENÇÃO DE PRODUCAO", FormaLote::Antiga,
                          "ATENCAO: SALVE AS INFORMACOES ANTES DE SAIR !", false, true, false};

} // namespace

FormularioLote::FormularioLote(const FormatoLote &formato, QWidget *parent) : ManutencaoBase(parent), formato_(formato)
{
    montar();
}

// Builds the whole form once, from the constructor. The data sources come first because the
// toolbar, the fields and the grid are bound to them. The last-number panel and the progress
// labels are made just for a layout that asks for them, so other methods test those pointers
// before use.
void FormularioLote::montar()
{
    const bool antiga = formato_.forma == FormaLote::Antiga;
    setObjectName(L(formato_.classe));
    setCaption(L(formato_.titulo));
    setNavigationKeys(true);
    setAvisoSair(L(formato_.avisoSair));
    TDMProducao &m = dm();
    DATASOURCE_PRODUCAO = new DataSource(&m.PRODUCAO, this);
    DATASOURCE_PRODUCAO->setObjectName(QStringLiteral("DATASOURCE_PRODUCAO"));
    DATASOURCE_ITEM = new DataSource(&m.ITEM, this);
    DATASOURCE_ITEM->setObjectName(QStringLiteral("DATASOURCE_ITEM"));
    // These numbers are the tags that Manutencao receives; 2, 6 and 7 are handled there and the
    // others go to the base form.
    MontarAcoes(DATASOURCE_PRODUCAO, {2, 3, 4, 5, 6, 7, 9});
    if (Action *a = acao(7))
        a->setCaption(QStringLiteral("&Imprimir"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(TB_OPCAO);
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 0);
    topo->addWidget(new QLabel(antiga ? QStringLiteral("LOTE") : QString::fromUtf8("Número"), this));
    txtNumero = new QLineEdit(this);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaxLength(6);
    txtNumero->setFixedWidth(80);
    topo->addWidget(txtNumero);
    if (formato_.painelUltimo) {
        pnl_ultimo = new QLabel(this);
        pnl_ultimo->setObjectName(QStringLiteral("pnl_ultimo"));
        pnl_ultimo->setFrameShape(QFrame::StyledPanel);
        pnl_ultimo->setMinimumWidth(80);
        pnl_ultimo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        topo->addWidget(new QLabel(QString::fromUtf8("Último"), this));
        topo->addWidget(pnl_ultimo);
    }
    topo->addStretch(1);
    raiz->addLayout(topo);

    // FocarEdicao finds this control by the name dbData, so the two must change together.
    CampoCadastro data{QStringLiteral("dbData"), QStringLiteral("DATA"), antiga ? QStringLiteral("DATA") : QStringLiteral("Data"), 90};
    data.mascara = QStringLiteral("!99/99/9999;1;_");
    const char *g = antiga ? "" : "Lançamento";
    const std::vector<CampoCadastro> campos = {
        data,
        exibe("dbDiaSemana", "NOME_DIASEMANA", QString(), "", 160),
        exibe("dbUsuario", "LCT_USUARIO", antiga ? L("USUÁRIO") : L("Usuário"), g, 160),
        exibe("dbTerminal", "LCT_TERMINAL", antiga ? L("TERMINAL") : L("Terminal"), g, 160),
        exibe("dbLctData", "LCT_DATA", antiga ? L("DATA") : L("Data "), g, 90),
        exibe("dbLctHora", "LCT_HORA", antiga ? L("HORA") : L("Hora"), g, 70),
        exibe("dbSituacao", "NOME_SITUACAO", antiga ? L("STATUS") : L("Stattus"), g, 120),
    };
    raiz->addWidget(MontarCampos(campos, DATASOURCE_PRODUCAO, this));

    std::vector<ColunaGrade> colunas;
    if (antiga)
        colunas = {{QStringLiteral("ITEN"), QStringLiteral("IT"), false, 40},
                   {QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), true, 80},
                   {QStringLiteral("DESCRICAO"), L("DESCRIÇÃO"), false, 360},
                   {QStringLiteral("QTD"), L("PRODUÇÃO"), true, 100},
                   {QStringLiteral("ESTOQUE"), QStringLiteral("ESTOQUE"), false, 100},
                   {QStringLiteral("ORDEM_PRODUCAO"), QStringLiteral("ORDEM"), true, 80}};
    else
        colunas = {{QStringLiteral("ITEM"), QStringLiteral("Item"), false, 50},
                   {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 80},
                   {QStringLiteral("DESCRICAO"), L("Descrição"), false, 360},
                   {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 80},
                   {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), false, 100},
                   {QStringLiteral("QTD"), QStringLiteral("Quantidade"), true, 100},
                   {QStringLiteral("ORDEM_PRODUCAO"), L("Ordem de Produção"), true, 110}};
    auto *modelo = new ModeloGradeEditavel(std::move(colunas));
    // Asked through the header's state: the cells open for typing while the batch itself is being
    // edited or inserted.
    modelo->podeEditar = [this] { return emEdicao(); };
    dbgProducao = new GradeEditavel(modelo, DATASOURCE_ITEM, this);
    dbgProducao->setObjectName(QStringLiteral("dbgProducao"));
    dbgProducao->pontoViraVirgula = true;
    // An item whose product was already found has its description filled, so entering the product
    // column moves on to the quantity.
    dbgProducao->OnEnter = [this](const QString &campo) {
        if (campo == QLatin1String("PRODUTO") && !dm().ITEM.FieldByName(QStringLiteral("DESCRICAO")).IsNull())
            dbgProducao->focarCampo(QStringLiteral("QTD"));
    };
    raiz->addWidget(dbgProducao, 1);

    if (formato_.progresso) {
        auto *linha = new QHBoxLayout;
        lblProdutos = new QLabel(this);
        lblProdutos->setObjectName(QStringLiteral("lblProdutos"));
        lblMateriaPrima = new QLabel(this);
        lblMateriaPrima->setObjectName(QStringLiteral("lblMateriaPrima"));
        linha->addWidget(lblProdutos);
        linha->addWidget(lblMateriaPrima);
        raiz->addLayout(linha);
    }
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair"),
                       QStringLiteral("F10 - Ferramentas")});
    raiz->addWidget(SB_OPCAO);

    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    struct Entrada {
        const char *nome, *rotulo;
        std::function<void()> faz;
    };
    // Approval and cancellation act on the batch on screen; the other entries open separate forms
    // by their registered names.
    const Entrada entradas[] = {
        {"MNUAprovar", "&A - Aprovar", [this] { MNUAprovarClick(); }},
        {"MNUCadastrodeProdutos", "&B - Cadastro de Produtos", [] { AbrirFormulario(QStringLiteral("TCADProduto")); }},
        {"MNUComposicaoProdutos", "&C - Composicao Produtos", [] { AbrirFormulario(QStringLiteral("TLCT_COMPOSTO")); }},
        {"MNUCancelamento", "&D - Cancelamento", [this] { MNUCancelamentoClick(); }},
        {"MNUCalendario", "&E - Calendário", [] { AbrirFormulario(QStringLiteral("TCalendario")); }},
        {"MNUCalculadora", "&F - Calculadora", [] { AbrirFormulario(QStringLiteral("TCalculadora")); }},
    };
    for (const Entrada &e : entradas) {
        QAction *a = MNURapido->addAction(L(e.rotulo));
        a->setObjectName(L(e.nome));
        connect(a, &QAction::triggered, this, e.faz);
    }
    AtualizarBotoes();
}

// The rights are looked up by the object name, which montar takes from the format's classe;
// renaming the object would change whose rights apply.
DireitosCadastro FormularioLote::direitos() const { return DireitosDoFormulario(objectName()); }

// Looks at the header alone. An item left in edit state does not by itself put the form in
// edition.
bool FormularioLote::emEdicao() const { return emEdicaoOuInclusao(dm().PRODUCAO); }

// Answers 0 for no batch, which callers use as their guard. A dataset that counts as empty is
// still accepted in Insert state, because a new batch already has its number in the row being
// typed.
int FormularioLote::NumeroLote() const
{
    ClientDataSet &p = dm().PRODUCAO;
    if (!p.Active() || (p.IsEmpty() && p.State() != DataSetState::Insert))
        return 0;
    Field &f = p.FieldByName(QStringLiteral("PRODUCAO"));
    return f.IsNull() ? 0 : int(f.AsInteger());
}

void FormularioLote::FormShow()
{
    ManutencaoBase::FormShow();
    // Number 0 stands for no batch, so the form starts blank instead of showing what the shared
    // datasets held before.
    dm().AbrirLote(EmpresaAtual, 0);
    MostraUltimo();
    AtualizarBotoes();
    txtNumero->setFocus();
}

// MAX over a company without batches still gives one row, holding null; that is shown and returned
// as 0. A layout without the panel skips the query and also answers 0.
long long FormularioLote::MostraUltimo()
{
    if (!pnl_ultimo)
        return 0;
    ::Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT MAX(PRODUCAO) AS ULTIMO FROM PRODUCAO WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    const QVariant v = q.IsEmpty() ? QVariant() : q.value(QStringLiteral("ULTIMO"));
    const long long ultimo = dbvalue::isNull(v) ? 0 : dbvalue::toInt(v);
    pnl_ultimo->setText(FormatFloat(QStringLiteral("###,##0"), double(ultimo)));
    return ultimo;
}

bool FormularioLote::AbrirLote(int numero)
{
    // Zero makes IncluirProduto look for the highest item number again, since the items loaded
    // next belong to another reading.
    contador_ = 0;
    const bool achou = dm().AbrirLote(EmpresaAtual, numero);
    AtualizarBotoes();
    return achou;
}

// Starts a batch in memory: the datasets are reopened on the new number, a header is appended and
// stamped with the user, terminal, date and time, and the cursor goes to the product column. The
// row reaches the PRODUCAO table when Grava applies it.
void FormularioLote::acNovoExecute()
{
    TDMProducao &m = dm();
    const int numero = NumeroNovoLote(conexao(), EmpresaAtual);
    AbrirLote(numero); // empty: no batch of the company has it
    ClientDataSet &p = m.PRODUCAO;
    p.Append();
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    p.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    p.FieldByName(QStringLiteral("PRODUCAO")).setAsInteger(numero);
    p.FieldByName(QStringLiteral("DATA")).setAsDate(hoje);
    p.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("N"));
    p.FieldByName(QStringLiteral("LCT_USUARIO")).setAsString(NomeProprio(UsuarioAtual).left(20));
    p.FieldByName(QStringLiteral("LCT_TERMINAL")).setAsString(NomeProprio(NomeTerminal).left(20));
    p.FieldByName(QStringLiteral("LCT_DATA")).setAsDate(hoje);
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:03:27.815 is kept as
    // 14:03:27.
    p.FieldByName(QStringLiteral("LCT_HORA")).setValue(QTime(agora.hour(), agora.minute(), agora.second()));
    if (formato_.forma == FormaLote::Antiga) {
        p.FieldByName(QStringLiteral("APROVADA")).setAsDate(hoje);
        p.FieldByName(QStringLiteral("CANCELADA")).setAsString(QStringLiteral("N"));
    }
    txtNumero->setText(QString::number(numero));
    contador_ = 0;
    AtualizarBotoes();
    dbgProducao->setFocus();
    dbgProducao->focarCampo(QStringLiteral("PRODUTO"));
}

// Appends an item with the next number of the batch. Does nothing unless the header is being
// edited.
void FormularioLote::IncluirProduto()
{
    if (!emEdicao())
        return;
    ClientDataSet &i = dm().ITEM;
    // The cell being typed and the item it belongs to are closed first, because the search below
    // moves the dataset from row to row.
    dbgProducao->fecharEditor();
    i.CheckBrowseMode();
    // Searched once per loaded batch: items 1, 2 and 5 set the counter to 5, so the new item is 6
    // and the following one 7 without another search. A number given and then deleted is not
    // handed out again until the batch is reloaded.
    if (contador_ == 0)
        for (int r = 1; r <= i.RecordCount(); ++r) {
            i.setRecNo(r);
            contador_ = std::max(contador_, int(i.FieldByName(QStringLiteral("ITEM")).AsInteger()));
        }
    ++contador_;
    i.Append();
    i.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    i.FieldByName(QStringLiteral("PRODUCAO")).setAsInteger(NumeroLote());
    i.FieldByName(QStringLiteral("ITEM")).setAsInteger(contador_);
    dbgProducao->setFocus();
    dbgProducao->focarCampo(QStringLiteral("PRODUTO"));
}

// Lets an open batch be changed and tells the user why any other cannot. This reading takes no
// part in the saving: Grava checks the state again under its own lock, as another station may act
// in between.
bool FormularioLote::PodeAlterar()
{
    const int numero = NumeroLote();
    if (!numero)
        return false;
    // the state as stored now, not as it was read
    switch (LerEstadoLote(conexao(), EmpresaAtual, numero)) {
    case EstadoLote::Aprovado:
        Dialogs::Information(L(textos_lote::EmEstoque));
        return false;
    case EstadoLote::Cancelado:
        Dialogs::Warning(L(textos_lote::Cancelado));
        return false;
    case EstadoLote::Inexistente:
        Dialogs::Warning(L(textos_lote::NaoEncontrado));
        return false;
    case EstadoLote::Aberto:
        break;
    }
    return true;
}

void FormularioLote::FocarEdicao()
{
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbData")))
        w->setFocus();
}

// Saves header and items together, then reloads the batch. Answers false when the user lacks the
// right, when the batch is no longer open, or when the database refuses; the transaction is then
// left without a commit.
bool FormularioLote::Grava()
{
    if (!PermissaoAlterar())
        return false;
    // The control with the focus and the open grid cell may hold text not yet in the datasets;
    // without these two calls the last value typed would be missing from the save.
    FieldDataLink::UpdateRecord(DATASOURCE_PRODUCAO);
    dbgProducao->fecharEditor();
    TDMProducao &m = dm();
    ClientDataSet &p = m.PRODUCAO;
    ClientDataSet &i = m.ITEM;
    // Read before Post, which ends the Insert state. A new batch has no stored row to lock, so the
    // check of its state is for existing ones.
    const bool inserindo = p.State() == DataSetState::Insert;
    const int numero = NumeroLote();
    Connection &c = conexao();
    try {
        TransactionScope tx(c);
        // told once the transaction is over, so no lock waits on the box
        if (!inserindo && TravarLote(c, EmpresaAtual, numero) != EstadoLote::Aberto)
            throw RecusaDoLote();
        p.Post();
        i.CheckBrowseMode();
        // The header goes before the items, which carry its number.
        AplicarNaTransacao(p, QStringLiteral("A gravação do lote foi recusada pelo banco de dados."));
        // the items hang on the batch's own number
        AplicarNaTransacaoComChave(i, QStringLiteral("PRODUCAO"), numero,
                                   QStringLiteral("A gravação dos itens foi recusada pelo banco de dados."));
        tx.commit();
    } catch (const RecusaDoLote &) {
        // Thrown before Post, so the header is still in edition with what was typed.
        Dialogs::Warning(L(textos_lote::AlteradoPorOutro));
        return false;
    } catch (const DbError &e) {
        if (p.State() == DataSetState::Browse && p.ChangeCount() > 0)
            p.Edit(); // as typed, to be mended and saved again
        MostrarRecusa(e);
        AtualizarBotoes();
        return false;
    }
    // Shows the batch as stored and restarts the item counter.
    AbrirLote(numero);
    txtNumero->setText(QString::number(numero));
    MostraUltimo();
    return true;
}

// Drops what was typed after a confirmation, items first and then the header, and goes back to the
// stored batch.
void FormularioLote::descartar()
{
    if (!Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
        return;
    TDMProducao &m = dm();
    dbgProducao->fecharEditor();
    m.ITEM.Cancel();
    m.ITEM.CancelUpdates();
    // Taken before the header is cancelled, since cancelling an insert removes the row that holds
    // the number.
    const int numero = NumeroLote();
    m.PRODUCAO.Cancel();
    m.PRODUCAO.CancelUpdates();
    // A batch that was being edited is found and shown again; a new one was never stored, so its
    // number is cleared from the box.
    if (!AbrirLote(numero))
        txtNumero->clear();
}

// Deletes the stored batch by its number through ExcluirLote, so the dataset handed in is not
// used.
void FormularioLote::Excluir(ClientDataSet &)
{
    const int numero = NumeroLote();
    if (!numero || !Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    passo([&] { return ExcluirLote(conexao(), EmpresaAtual, numero); }, QString::fromUtf8(textos_lote::Excluido));
    // Opened once more for the answer: after a deletion the batch is not found and the box is
    // cleared, while a refused deletion leaves the batch and its number on screen.
    if (!AbrirLote(numero))
        txtNumero->clear();
    MostraUltimo();
}

// Common course of approval, cancellation and deletion: run the action, reload the batch whatever
// came of it, then show the refusal or the success text. A database error is shown by
// MostrarRecusa and ends the step.
void FormularioLote::passo(const std::function<ResultadoLoteProducao()> &acao, const QString &feito)
{
    const int numero = NumeroLote();
    ResultadoLoteProducao r;
    try {
        // Lives inside the try block, so the wait form is gone before any message box opens, also
        // when the action throws.
        AguardeProcessando aguarde;
        r = acao();
    } catch (const DbError &e) {
        AbrirLote(numero);
        MostrarRecusa(e);
        return;
    }
    // Reloaded before the message, so the form behind the box already shows the state the action
    // left.
    AbrirLote(numero);
    if (!r.ok) {
        if (r.informacao)
            Dialogs::Information(r.mensagem);
        else
            Dialogs::Warning(r.mensagem);
        return;
    }
    mostrarProgresso();
    Dialogs::Information(feito);
}

void FormularioLote::mostrarProgresso()
{
    if (lblProdutos)
        lblProdutos->setText(QStringLiteral("ATUALIZANDO ESTOQUE DE PRODUTOS"));
    if (lblMateriaPrima)
        lblMateriaPrima->setText(QStringLiteral("ATUALIZANDO ESTOQUE DE MATERIA PRIMA"));
}

void FormularioLote::MNUAprovarClick()
{
    const int numero = NumeroLote();
    // Refused during edition: the step works on the stored batch, and the reload in passo would
    // lose what was typed.
    if (!numero || emEdicao())
        return;
    passo([&] { return AprovarLote(conexao(), EmpresaAtual, numero, formato_.forma); },
          QString::fromUtf8(textos_lote::Aprovado));
}

void FormularioLote::MNUCancelamentoClick()
{
    // Guarded like the approval, for the same reload.
    const int numero = NumeroLote();
    if (!numero || emEdicao())
        return;
    passo([&] { return CancelarLote(conexao(), EmpresaAtual, numero, formato_.forma); },
          QString::fromUtf8(textos_lote::CanceladoAgora));
}

void FormularioLote::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        acNovoExecute();
        // No button update is needed here because acNovoExecute ends its own way with one.
        return;
    case 6:
        descartar();
        AtualizarBotoes();
        return;
    case 7:
        Listagem();
        AtualizarBotoes();
        return;
    default:
        ManutencaoBase::Manutencao(dados, tag);
    }
}

// Prints the items as they stand in the dataset, so changes not yet saved are listed too. The
// lines are copied first and the report is written from the copy; an empty quantity goes out as
// zero.
void FormularioLote::Listagem()
{
    ClientDataSet &i = dm().ITEM;
    std::vector<LinhaListagemLote> linhas;
    if (i.Active()) {
        // The loop moves the current row, so the position is kept and put back for the user; the
        // test before the return skips an empty dataset.
        const int registro = i.RecNo();
        for (int r = 1; r <= i.RecordCount(); ++r) {
            i.setRecNo(r);
            linhas.push_back({int(i.FieldByName(QStringLiteral("PRODUTO")).AsInteger()),
                              i.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                              i.FieldByName(QStringLiteral("QTD")).IsNull() ? Decimal()
                                                                            : i.FieldByName(QStringLiteral("QTD")).AsDecimal()});
        }
        if (registro > 0 && registro <= i.RecordCount())
            i.setRecNo(registro);
    }
    ConfigurarListagemLote(RELATORIO, formato_.zoomProprio);
    try {
        RELATORIO.Abrir();
        EscreverListagemLote(RELATORIO, EmpresaFantasia, QDateTime::currentDateTime(), linhas);
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// Answers true when the key is dealt with and false when the focused control should have it. The
// order matters: the number box first, then F10, then the grid, and what is left goes to the base
// form.
bool FormularioLote::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool naGrade = w && (w == dbgProducao || dbgProducao->isAncestorOf(w));
    if (w == txtNumero && enter) {
        // Enter is swallowed during edition, since opening another batch would drop the one being
        // typed.
        if (emEdicao())
            return true;
        bool ok = false;
        // Spaces around the number are accepted, so " 42 " opens batch 42; "abc", "0" and "-3" get
        // the warning.
        const int numero = txtNumero->text().trimmed().toInt(&ok);
        if (!ok || numero <= 0) {
            Dialogs::Warning(QString::fromUtf8("Atenção: informe o número do lote (somente números) !"));
            return true;
        }
        if (!AbrirLote(numero))
            Dialogs::Warning(L(textos_lote::NaoEncontrado));
        return true;
    }
    if (e->key() == Qt::Key_F10 && !emEdicao()) {
        MNURapido->popup(QPoint(500, 120));
        return true;
    }
    if (naGrade) {
        ClientDataSet &i = dm().ITEM;
        switch (e->key()) {
        case Qt::Key_Insert:
            IncluirProduto();
            return true;
        case Qt::Key_Delete:
            // An item still being typed is not in Browse state, so Delete leaves it alone and asks
            // nothing.
            if (emEdicao() && i.State() == DataSetState::Browse && !i.IsEmpty() &&
                Dialogs::Confirm(QString::fromUtf8("CONFIRMA A EXCLUSÃO DO ITEM")))
                i.Delete(); // written with the batch
            return true;
        case Qt::Key_Escape:
            // The first Escape belongs to the open cell; once no cell is open, the next one leaves
            // the grid.
            if (dbgProducao->editandoCelula())
                return false;
            txtNumero->setFocus(); // the item typed stays, saved with the batch
            return true;
        case Qt::Key_F1:
            if (dbgProducao->campoAtual() == QLatin1String("PRODUTO")) {
                const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
                activateWindow();
                // The choice is written when both the batch and the current item are in edition;
                // otherwise the search closes without changing anything.
                if (!escolha.trimmed().isEmpty() && emEdicao() && emEdicaoOuInclusao(i)) {
                    i.FieldByName(QStringLiteral("PRODUTO")).setAsString(escolha.trimmed());
                    dbgProducao->focarCampo(QStringLiteral("QTD"));
                }
            }
            return true;
        default:
            break;
        }
        // The form's function keys must work from inside the grid too, so they are passed to the
        // base form before the rest is left to the grid.
        if (e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F9)
            return ManutencaoBase::FormKeyDown(e);
        return false; // Enter, arrows and typing belong to the grid
    }
    return ManutencaoBase::FormKeyDown(e);
}

TLCT_PRODUCAO::TLCT_PRODUCAO(QWidget *parent) : FormularioLote(kProducao, parent) {}

TLOTE_PRODUCAO::TLOTE_PRODUCAO(QWidget *parent) : FormularioLote(kAntiga, parent) {}

// Has to run before either form is opened by name. The names are the same texts as the formats'
// classe, so the name that opens a form is also the one its rights are looked up by.
[[gnu::cold]] void RegistrarFormulariosLoteProducao()
{
    FormRegistry::registrar(QStringLiteral("TLCT_PRODUCAO"), [] { return new TLCT_PRODUCAO; });
    FormRegistry::registrar(QStringLiteral("TLOTE_PRODUCAO"), [] { return new TLOTE_PRODUCAO; });
}
