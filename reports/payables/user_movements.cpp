/*
 * Looks up a user by code, shows in two grids the receivable settlements and cash-book rows that
 * user entered, and prints the settlements grouped by species. Enter on the user field stores the
 * name found, and the grids and the print both filter by that stored name and the two date fields.
 * The print runs its own query instead of reading the grids, so it does not depend on them having
 * been filled. Both paths use one date comparison to mark rows entered on another day, and both
 * pass their exceptions to one handler.
 */
#include "user_movements.h"

#include "reports/receivables/receivables_headings.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/data/snapshot_transaction.h"
#include "core/forms/date_field.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "titles/settlement_common.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

// Either direction counts, a row entered before the date it records as well as after it. Two null
// dates are equal, while one null against a real date counts as another day.
bool LancadoEmOutroDia(const QDate &lancamento, const QDate &data) { return lancamento != data; }

// ------------------------------------------------------------------ the print

QList<ConsultaRelatorio> RelatorioMovimentoUsuario::consultas() const
{
    QVariantMap p = parametrosPeriodo();
    // The query compares with UPPER(LACTO_USUARIO), so the name must be in upper case here. The
    // inner joins leave out a settlement that lacks its instalment, bill, species or customer.
    p.insert(QStringLiteral("NOME"), Parametros.value(QStringLiteral("NOME")).toString().trimmed().toUpper());
    // species by name, then code, so that each species forms one group
    return {{QStringLiteral("SELECT B.NUMERO, B.ESPECIE, E.DESCRICAO AS ESPECIE_NOME, B.LACTO_DATA, B.DATA_RECEBIMENTO, "
                            "P.VENCIMENTO, R.CLIENTE, C.RAZAO, COALESCE(B.VALOR_RECEBIDO, 0) AS VALOR_RECEBIDO, "
                            "COALESCE(B.JUROS, 0) AS JUROS, COALESCE(B.DESCONTOS, 0) AS DESCONTOS "
                            "FROM RECEBER_BAIXA B "
                            "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
                            "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
                            "JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
                            "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
                            "WHERE R.EMPRESA = :EMPRESA AND UPPER(B.LACTO_USUARIO) = :NOME "
                            "AND B.LACTO_DATA BETWEEN :INICIO AND :FINAL "
                            "ORDER BY E.DESCRICAO, B.ESPECIE, B.LACTO_DATA, C.RAZAO, B.NUMERO"),
             p}};
}

// The title ends in "DE ", so the start text follows it directly, then " ATE " and the end text.
// These are the field texts handed over by the form, not reformatted dates.
void RelatorioMovimentoUsuario::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c = moldura(titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal, 95, Estilo::Normal);
    c.linhasExtras = {{QStringLiteral("USUARIO:") + Parametros.value(QStringLiteral("NOME")).toString(), Estilo::Negrito}};
    c.colunas = {kCabRecebidasPeriodoA, kCabRecebidasPeriodoB};
    cabecalhoReceber(pagina, c);
}

namespace {

// Running sums for one species or for the whole report. The total is derived and never stored:
// 100.00 received, 5.00 interest and 3.00 discount give 102.00.
struct SomaMovimento {
    int n = 0;
    Decimal valor, juros, descontos;
    Decimal total() const { return valor + juros - descontos; }
};

// Serves the species and the general totals alike, so the four sums stand in the same columns in
// both.
void somasCondensadas(TextReport &r, int linha, const SomaMovimento &s)
{
    LinhaComprimida(49)
        .valor(49, s.valor, kMascaraValor)
        .valor(63, s.juros, kMascaraValor)
        .valor(72, s.descontos, kMascaraValor)
        .valor(82, s.total(), kMascaraValor)
        .imprimir(r, linha);
}

} // namespace

// Prints by control break: the outer loop opens a species and the inner one consumes rows until
// the species code changes. This needs the query's order by species, as scattered rows would give
// the same species several subtotals. With no rows only the closing totals print, all zero.
void RelatorioMovimentoUsuario::corpo(LeitorLinhas &l)
{
    SomaMovimento geral;
    int criticas = 0;
    Decimal somaCriticas;
    while (l.valido()) {
        // Code and name are taken before the inner loop, because after it the reader already
        // stands on the next species or past the end, while the subtotal still needs this name.
        const QVariant especie = ValorDe(l, QStringLiteral("ESPECIE"));
        const QString nomeEspecie = l.atual().texto(QStringLiteral("ESPECIE_NOME")).trimmed();
        quebrar(61);
        SomaMovimento s;
        for (; l.valido() && ValorDe(l, QStringLiteral("ESPECIE")) == especie; l.avancar()) {
            const ReportRow r = l.atual();
            quebrar(61);
            // Each amount is rounded before it is added, so the subtotals and the general total
            // sum the same figures that the lines show.
            const Decimal valor = ArredondarDinheiro(r.numero(QStringLiteral("VALOR_RECEBIDO")));
            const Decimal juros = ArredondarDinheiro(r.numero(QStringLiteral("JUROS")));
            const Decimal descontos = ArredondarDinheiro(r.numero(QStringLiteral("DESCONTOS")));
            const Decimal total = valor + juros - descontos;
            const QDate lancamento = r.data(QStringLiteral("LACTO_DATA"));
            const QDate recebimento = r.data(QStringLiteral("DATA_RECEBIMENTO"));
            RELATORIO.Imp(Linha, 1, Zeros(r.valor(QStringLiteral("NUMERO")), 6));
            RELATORIO.Imp(Linha, 8, DataTexto(lancamento));
            RELATORIO.Imp(Linha, 20, Zeros(r.valor(QStringLiteral("CLIENTE")), 5) + QStringLiteral("-"));
            // A row entered on another day gives up customer, delay, interest, discount and
            // species for the receipt date and asterisks, and keeps only its total. With a
            // ten-character date the text is 54 long and fills columns 26 to 79, just short of the
            // total at 81.
            if (LancadoEmOutroDia(lancamento, recebimento)) {
                RELATORIO.ImpF(Linha, 26, QStringLiteral("REC:") + DataTexto(recebimento) + QString(40, u'*'), Estilo::Negrito);
                RELATORIO.ImpVal(Linha, 81, total, QStringLiteral("##,##0.00"), Estilo::Negrito);
                RELATORIO.ImpF(Linha, 91, QStringLiteral("*****"), Estilo::Negrito);
                // Flagged rows are counted here in addition to the ordinary sums below, so the
                // critical total is a part of the general total and not an extra to it.
                ++criticas;
                somaCriticas += total;
            } else {
                // A receipt before the due date would give a negative delay, so it is held at 0:
                // due on the 10th and received on the 13th prints 3, received on the 8th prints 0.
                const int atraso = std::max(0, DiasAtraso(r.data(QStringLiteral("VENCIMENTO")), recebimento));
                RELATORIO.Imp(Linha, 26, Esq(r.texto(QStringLiteral("RAZAO")), 20));
                RELATORIO.ImpVal(Linha, 48, valor, QStringLiteral("##,##0.00"));
                RELATORIO.Imp(Linha, 58, ValorNaMascara(Decimal(atraso), QStringLiteral("##0")));
                RELATORIO.ImpVal(Linha, 62, juros, QStringLiteral("#,##0.00"));
                RELATORIO.ImpVal(Linha, 71, descontos, QStringLiteral("#,##0.00"));
                RELATORIO.ImpVal(Linha, 81, total, QStringLiteral("##,##0.00"));
                // Cut to nine characters and condensed, since only columns 91 to 95 remain on the
                // 95-column line.
                RELATORIO.ImpF(Linha, 91, Esq(nomeEspecie, 9), Estilo::Cpi17);
            }
            // The row goes into both sums in one pass, so the general total is not built from the
            // subtotals.
            for (SomaMovimento *m : {&s, &geral}) {
                ++m->n;
                m->valor += valor;
                m->juros += juros;
                m->descontos += descontos;
            }
            ++Linha;
        }
        // Two lines are asked for because the rule and the subtotal must stay together, at Linha
        // and Linha + 1.
        reservarLinhas(2);
        regua(Linha, 95);
        RELATORIO.ImpF(Linha + 1, 1, QString::number(s.n) + QStringLiteral(" Registros"), Estilo::Cpi17);
        RELATORIO.ImpF(Linha + 1, 15, Esq(nomeEspecie, 30, u'.'), Estilo::Negrito);
        somasCondensadas(RELATORIO, Linha + 1, s);
        // Steps over the rule and the subtotal and leaves one blank line before the next species.
        Linha += 3;
    }
    // Four lines cover the whole closing block: rule, general totals, a blank line and the
    // critical rows.
    reservarLinhas(4);
    regua(Linha, 95);
    RELATORIO.Imp(Linha + 1, 1, QString::number(geral.n) + QStringLiteral(" REGISTROS "));
    somasCondensadas(RELATORIO, Linha + 1, geral);
    RELATORIO.ImpF(Linha + 3, 1, QString::number(criticas) + QStringLiteral(" Criticas "), Estilo::Negrito | Estilo::Expandido);
    RELATORIO.ImpVal(Linha + 3, 30, somaCriticas, kMascaraValor, Estilo::Negrito | Estilo::Expandido);
}

// ------------------------------------------------------------------ the form

namespace {

// Selects the text conversion in formatar and the alignment in preencher. Inteiro converts just as
// Texto does and differs only in being aligned right.
enum class Fmt { Texto, Data, Valor, Inteiro, Hora };

// One grid column: campo is the query's column name, titulo the caption as UTF-8 text. The order
// in the array is the order on screen.
struct ColunaGrade {
    const char *campo, *titulo;
    Fmt fmt;
};

// Each campo must match a column or alias of the settlement query in cmdProcessarClick. ATRASO is
// the stored delay here, while the print works it out from the dates.
const ColunaGrade kColunasRecebimento[] = {
    {"DATA_RECEBIMENTO", "Data", Fmt::Data}, {"CLIENTE", "Cliente", Fmt::Inteiro},
    {"RAZAO", "Razão", Fmt::Texto},          {"ESPECIE_NOME", "Espécie", Fmt::Texto},
    {"DESCONTOS", "Desconto", Fmt::Valor},   {"JUROS", "Juros", Fmt::Valor},
    {"ATRASO", "Atraso", Fmt::Inteiro},      {"VALOR_TOTAL", "Valor Recebido", Fmt::Valor},
    {"CHEQUE", "Cheque", Fmt::Inteiro},      {"CONTA_CORRENTE", "Conta", Fmt::Inteiro},
    {"CONTA_NOME", "Nome", Fmt::Texto},      {"LACTO_USUARIO", "Usuário", Fmt::Texto},
    {"LACTO_TERMINAL", "Terminal", Fmt::Texto}, {"LACTO_DATA", "Data", Fmt::Data},
    {"LACTO_HORA", "Hora", Fmt::Hora},
};

// Goes with the cash query in cmdProcessarClick. The first "Data" is the cash row's own date, the
// later one the day it was entered.
const ColunaGrade kColunasCaixa[] = {
    {"DATA", "Data", Fmt::Data},           {"CONTA_CORRENTE", "Conta", Fmt::Inteiro},
    {"CONTA_NOME", "Descrição", Fmt::Texto}, {"HISTORICO", "Histórico", Fmt::Texto},
    {"CREDITO", "Crédito", Fmt::Valor},     {"DEBITO", "Débito", Fmt::Valor},
    {"LACTO_USUARIO", "Usuário", Fmt::Texto}, {"LACTO_TERMINAL", "Terminal", Fmt::Texto},
    {"LACTO_DATA", "Data", Fmt::Data},     {"LACTO_HORA", "Hora", Fmt::Hora},
};

// The array is taken by reference so that N is deduced from it, and a column added to the table
// widens the grid with no other change. The parent widget owns the grid.
template <size_t N>
QTableWidget *grade(QWidget *pai, const char *nome, const ColunaGrade (&colunas)[N])
{
    auto *g = new QTableWidget(0, int(N), pai);
    g->setObjectName(QString::fromLatin1(nome));
    QStringList titulos;
    for (const ColunaGrade &c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

QString formatar(const QVariant &v, Fmt f)
{
    // A null stays an empty cell instead of turning into a zero. The grid query selects JUROS and
    // DESCONTOS without COALESCE, and the account name is null when no account matches.
    if (v.isNull())
        return {};
    switch (f) {
    case Fmt::Data: return DataTexto(dbvalue::toDate(v));
    case Fmt::Valor: return FormatFloat(QStringLiteral("###,##0.00"), dbvalue::toDecimal(v));
    // Eight characters keep hours, minutes and seconds: 14:05:09.123 becomes 14:05:09.
    case Fmt::Hora: return dbvalue::toString(v).left(8);
    case Fmt::Inteiro:
    case Fmt::Texto: break;
    }
    return dbvalue::toString(v).trimmed();
}

// the rows of the query into the grid; a row whose entry date differs from
// the date it records on a red background
template <size_t N>
void preencher(QTableWidget *g, Query &q, const ColunaGrade (&colunas)[N], const char *campoData)
{
    // Fits the grid to the new result, which also drops surplus rows of an earlier query; an empty
    // result clears it.
    g->setRowCount(int(q.rows().size()));
    for (int r = 0; r < int(q.rows().size()); ++r) {
        // The recorded date has a different column in each query, so the caller names it in
        // campoData.
        const bool vermelho = LancadoEmOutroDia(dbvalue::toDate(q.value(QStringLiteral("LACTO_DATA"), r)),
                                                dbvalue::toDate(q.value(QString::fromLatin1(campoData), r)));
        for (int c = 0; c < int(N); ++c) {
            auto *item = new QTableWidgetItem(formatar(q.value(QString::fromLatin1(colunas[c].campo), r), colunas[c].fmt));
            if (colunas[c].fmt == Fmt::Valor || colunas[c].fmt == Fmt::Inteiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (vermelho)
                item->setBackground(QColor(Qt::red));
            // The grid takes ownership of the item and deletes the one that stood in the cell
            // before.
            g->setItem(r, c, item);
        }
    }
}

// Accepts Return and the keypad's Enter, which Qt reports with KeypadModifier. With Shift, Ctrl or
// Alt held it does not count.
bool enter(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier);
}

} // namespace

// Without the main data module the source gets a null connection, so the form can still be built.
TfrmConsulta_usuario::TfrmConsulta_usuario(QWidget *parent)
    : Form(parent), fonte_(VIVudorov ? &VIVudorov->CONEXAO : nullptr)
{
    setObjectName(QStringLiteral("TfrmConsulta_usuario"));
    setCaption(QStringLiteral("Movimentação"));
    setNavigationKeys(true);
    // The report keeps a pointer to a member of this form, so both live as long as the form;
    // setFonte(nullptr) returns to this same source.
    relatorio_.setFonte(&fonte_);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QHBoxLayout;
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setFixedWidth(70);
    pnl_usuario = new QLabel(this);
    pnl_usuario->setObjectName(QStringLiteral("pnl_usuario"));
    pnl_usuario->setFrameShape(QFrame::Box);
    pnl_usuario->setMinimumWidth(220);
    txtDTInicial = CampoData(this, "txtDTInicial");
    txtDTFinal = CampoData(this, "txtDTFinal");
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("Processar"));
    cmdImpirmir = BotaoForm(this, "cmdImpirmir", QStringLiteral("Imprimir"));
    painel->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    painel->addWidget(txtUsuario);
    painel->addWidget(pnl_usuario);
    painel->addWidget(new QLabel(QStringLiteral("Data Inicial"), this));
    painel->addWidget(txtDTInicial);
    painel->addWidget(new QLabel(QStringLiteral("Data Final"), this));
    painel->addWidget(txtDTFinal);
    painel->addWidget(cmdProcessar);
    painel->addWidget(cmdImpirmir);
    painel->addStretch(1);
    raiz->addLayout(painel);
    pgcMovimento = new QTabWidget(this);
    pgcMovimento->setObjectName(QStringLiteral("pgcMovimento"));
    dbgRecebimento = grade(pgcMovimento, "dbgRecebimento", kColunasRecebimento);
    dbgCaixa = grade(pgcMovimento, "dbgCaixa", kColunasCaixa);
    pgcMovimento->addTab(dbgRecebimento, QStringLiteral("Recebimentos"));
    pgcMovimento->addTab(dbgCaixa, QStringLiteral("Caixa"));
    raiz->addWidget(pgcMovimento, 1);
    // Each pair starts where the last one ended, which chains the fields from the user to the
    // print button; setTabOrder only places the second widget after the first.
    for (auto [a, b] : {std::pair<QWidget *, QWidget *>{txtUsuario, txtDTInicial}, {txtDTInicial, txtDTFinal},
                        {txtDTFinal, cmdProcessar}, {cmdProcessar, cmdImpirmir}})
        setTabOrder(a, b);
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { cmdProcessarClick(); });
    connect(cmdImpirmir, &QPushButton::clicked, this, [this] { Imprimir(); });
}

// Both dates are reset from the working period at each show, replacing what was typed. The user
// field takes the focus last, after the base class has done its part.
void TfrmConsulta_usuario::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    txtDTInicial->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    Form::FormShow();
    txtUsuario->setFocus();
}

// Returns true only when the code is a number and a user has it; FormKeyDown uses the answer to
// let Enter go on or to stop it. Empty or non-numeric text runs no query and ends in the same
// warning as an unknown code.
bool TfrmConsulta_usuario::consultarUsuario()
{
    bool ok = false;
    const int codigo = txtUsuario->text().trimmed().toInt(&ok);
    if (ok) {
        Query q(&VIVudorov->CONEXAO);
        q.setSQL(QStringLiteral("SELECT NOME FROM USUARIO WHERE USUARIO = :USUARIO"));
        q.setParam(QStringLiteral("USUARIO"), codigo);
        q.Open();
        if (!q.IsEmpty()) {
            nome_ = dbvalue::toString(q.value(QStringLiteral("NOME"))).trimmed();
            pnl_usuario->setText(nome_);
            return true;
        }
    }
    // The old name is cleared so that a failed look-up does not leave the previous user in the
    // filter or on the panel.
    nome_.clear();
    pnl_usuario->clear();
    Dialogs::Warning(QStringLiteral("Usuário sem cadastro !"));
    txtUsuario->setFocus();
    return false;
}

// Returns true for a key dealt with here; keys not settled here go to the base form.
bool TfrmConsulta_usuario::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    if (e->key() == Qt::Key_Escape && (w == dbgRecebimento || w == dbgCaixa)) {
        txtUsuario->setFocus();
        return true;
    }
    // An empty answer or "0" means nothing was chosen and leaves the field as it is. The name is
    // not looked up yet, that happens on Enter.
    if (w == txtUsuario && e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO")).trimmed();
        if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
            txtUsuario->setText(escolhido);
        return true;
    }
    // The order of the tests matters: the look-up runs only for Enter in the user field. If it
    // fails the key ends here and the focus stays; if it succeeds the key goes on to the base
    // form.
    if (w == txtUsuario && enter(e) && !consultarUsuario())
        return true;
    // Copies the start date to the end date, so a single day needs typing once. The key is still
    // passed on.
    if (w == txtDTInicial && enter(e))
        txtDTFinal->setText(txtDTInicial->text());
    // Returned as not handled and without asking the base form, so the grid can move its own
    // current row.
    if ((w == dbgRecebimento || w == dbgCaixa) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false;
    return Form::FormKeyDown(e);
}

// Must be called from within a catch block, since std::current_exception is null elsewhere. The
// wait window is hidden first so that it does not stay up beside the message.
void TfrmConsulta_usuario::tratarErro()
{
    if (Processando)
        Processando->hide();
    if (ObjTrataErro)
        ObjTrataErro->TratarExcecao(this, std::current_exception());
    else
        Dialogs::Error(QStringLiteral("Erro ao consultar a movimentação."));
}

void TfrmConsulta_usuario::cmdProcessarClick()
{
    try {
        const QDate inicio = DataDoCampo(txtDTInicial), fim = DataDoCampo(txtDTFinal);
        if (Processando)
            Processando->Mostrar();
        // Binds the same company, name and period to both queries, so each SQL text must contain
        // all four parameters. The name goes in upper case to match UPPER(LACTO_USUARIO).
        const auto abrir = [&](Query &q, const QString &sql) {
            q.setSQL(sql);
            q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            q.setParam(QStringLiteral("NOME"), nome_.toUpper());
            q.setParam(QStringLiteral("INICIO"), inicio);
            q.setParam(QStringLiteral("FINAL"), fim);
            q.Open();
        };
        // both grids read one state of the database
        std::unique_ptr<TransacaoSomenteLeitura> snapshot;
        if (!VIVudorov->CONEXAO.InTransaction()) // else in the caller's own
            snapshot = std::make_unique<TransacaoSomenteLeitura>(VIVudorov->CONEXAO);
        // The LEFT JOIN keeps settlements that have no current account, with an empty account
        // name.
        Query r(&VIVudorov->CONEXAO);
        abrir(r, QStringLiteral(
                     "SELECT B.DATA_RECEBIMENTO, R.CLIENTE, C.RAZAO, E.DESCRICAO AS ESPECIE_NOME, B.DESCONTOS, B.JUROS, "
                     "B.ATRASO, COALESCE(B.VALOR_RECEBIDO, 0) + COALESCE(B.JUROS, 0) - COALESCE(B.DESCONTOS, 0) AS VALOR_TOTAL, "
                     "B.CHEQUE, B.CONTA_CORRENTE, CC.DESCRICAO AS CONTA_NOME, B.LACTO_USUARIO, B.LACTO_TERMINAL, "
                     "B.LACTO_DATA, B.LACTO_HORA "
                     "FROM RECEBER_BAIXA B "
                     "JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
                     "JOIN RECEBER R ON R.RECEBER = P.RECEBER "
                     "JOIN CLIENTE C ON C.CLIENTE = R.CLIENTE "
                     "JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
                     "LEFT JOIN CONTA_CORRENTE CC ON CC.CODIGO = B.CONTA_CORRENTE "
                     "WHERE B.EMPRESA = :EMPRESA AND UPPER(B.LACTO_USUARIO) = :NOME "
                     "AND B.LACTO_DATA BETWEEN :INICIO AND :FINAL "
                     "ORDER BY E.DESCRICAO, R.ESPECIE, B.LACTO_DATA, B.NUMERO"));
        Query x(&VIVudorov->CONEXAO);
        abrir(x, QStringLiteral("SELECT X.DATA, X.CONTA_CORRENTE, CC.DESCRICAO AS CONTA_NOME, X.HISTORICO, X.CREDITO, "
                                "X.DEBITO, X.LACTO_USUARIO, X.LACTO_TERMINAL, X.LACTO_DATA, X.LACTO_HORA "
                                "FROM CAIXA X LEFT JOIN CONTA_CORRENTE CC ON CC.CODIGO = X.CONTA_CORRENTE "
                                "WHERE X.EMPRESA = :EMPRESA AND UPPER(X.LACTO_USUARIO) = :NOME "
                                "AND X.DATA BETWEEN :INICIO AND :FINAL ORDER BY X.DATA, X.NUMERO"));
        // Filling starts only after both queries have opened, so if either fails both grids keep
        // their earlier rows.
        preencher(dbgRecebimento, r, kColunasRecebimento, "DATA_RECEBIMENTO");
        preencher(dbgCaixa, x, kColunasCaixa, "DATA");
        if (Processando)
            Processando->hide();
    } catch (...) {
        tratarErro();
    }
}

void TfrmConsulta_usuario::Imprimir()
{
    try {
        // Company, dates and name are copied at each click, because the report object lives as
        // long as the form and would otherwise print with the values of the previous run.
        relatorio_.contexto.EmpresaAtual = EmpresaAtual;
        relatorio_.contexto.EmpresaFantasia = EmpresaFantasia;
        relatorio_.textoInicio = txtDTInicial->text();
        relatorio_.textoFinal = txtDTFinal->text();
        relatorio_.Parametros.insert(QStringLiteral("NOME"), nome_);
        if (Processando)
            Processando->Mostrar();
        relatorio_.Imprimir();
        if (Processando)
            Processando->hide();
    } catch (...) {
        tratarErro();
    }
}
