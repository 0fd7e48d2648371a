/*
 * Shows a customer's statement in a tabbed window and starts the work that can be done from it:
 * settling, charging, protesting, deleting, printing and e-mailing. The data sits in extrato_,
 * which CarregarCliente and recarregar replace as a whole; mostrar then redraws all grids and
 * totals from it, and mostrarAtual the notes of the current rows. A grid row is the index into the
 * matching list, so the grids must keep the order of the data. Other forms are reached through
 * shared variables such as FaturaReceber, set just before AbrirFormulario, and actions that may
 * change data read the statement again afterwards.
 */
#include "statement_form.h"

#include "receivables/settlement_format.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"

#include "titles/settlement_notice.h"

#include <QBrush>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

#include <stdexcept>

namespace
{

// Looked up at the time of each call, so the main data module must exist before the form reads
// anything.
Connection &conexao() { return VIVudorov->CONEXAO; }

// the light red of an overdue bill and of a returned cheque
const QColor kCorVencida(255, 128, 128);

// The table takes ownership of the items and deletes those they replace, so a refill leaks
// nothing. The row must already exist, hence setRowCount comes first in the callers. An invalid
// colour leaves the default background.
void preencherLinha(QTableWidget *g, int r, const QStringList &celulas, const QColor &fundo = QColor())
{
    for (int c = 0; c < int(celulas.size()); ++c) {
        auto *item = new QTableWidgetItem(celulas[c]);
        if (fundo.isValid())
            item->setBackground(QBrush(fundo));
        g->setItem(r, c, item);
    }
}

// a value of a list as its grid shows it
QString celula(const QVariant &v)
{
    // Tested before the types, so a null amount or date shows as blank and not as a zero.
    if (dbvalue::isNull(v))
        return QString();
    // Picked by the type of the value, not by column, so one function serves the five raw lists.
    // What is neither amount, date nor time falls through to plain trimmed text.
    if (v.typeId() == qMetaTypeId<Decimal>())
        return TextoDinheiro(v.value<Decimal>());
    if (v.typeId() == QMetaType::QDate)
        return TextoData(v.toDate());
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    return dbvalue::toString(v).trimmed();
}

// Pairs a column name of the query result with its UTF-8 caption. The order of the pairs is the
// order on the screen, independent of the order in the SELECT.
struct Coluna {
    const char *campo, *titulo;
};

QStringList titulos(const std::vector<Coluna> &colunas)
{
    QStringList t;
    for (const Coluna &c : colunas)
        t << QString::fromUtf8(c.titulo);
    return t;
}

// Looks cells up by name, so a field missing from the query gives a blank column. Selecting the
// first row can raise currentCellChanged, and with it mostrarAtual for the grid of settlements.
void preencherLista(QTableWidget *g, const ListaExtrato &l, const std::vector<Coluna> &colunas)
{
    g->setRowCount(l.size());
    for (int r = 0; r < l.size(); ++r) {
        QStringList celulas;
        for (const Coluna &c : colunas)
            celulas << celula(l.valor(r, QString::fromLatin1(c.campo)));
        preencherLinha(g, r, celulas);
    }
    if (l.size() > 0)
        g->setCurrentCell(0, 0);
}

// PARCELA is text put together by the query, such as 2/3 for the second of three, or 2/0 when the
// title has no plan. HISTORICO is read as well but has no column; it appears under the grid.
const std::vector<Coluna> kColunasBaixas = {
    {"NUMERO", "Número Baixa"}, {"TITULO", "Documento"}, {"PEDIDO", "Pedido"}, {"VENCIMENTO", "Vencimento"},
    {"FATURA", "Fatura"}, {"PARCELA", "Parcela"}, {"DATA_RECEBIMENTO", "Data Baixa"}, {"ESPECIE", "Espécie"},
    {"ATRASO", "Atraso"}, {"VALOR", "Valor Parcela"}, {"VALOR_RECEBIDO", "Vlr Recebido"}, {"JUROS", "Juros"},
    {"DESCONTOS", "Descontos"}, {"TOTAL", "Total"}, {"CHEQUE", "Cheque"}, {"CODIGO_COBRANCA", "Cobrança"},
    {"BORDERO", "Borderô"}, {"LACTO_USUARIO", "Usuário"}, {"LACTO_TERMINAL", "Terminal"}, {"LACTO_DATA", "Data"},
    {"LACTO_HORA", "Hora"}};
// NUMERO is the entry number that opens the invoice, NF the number of the fiscal document.
// TRANSACAO is a code here and NOME its description.
const std::vector<Coluna> kColunasNotas = {{"EMPRESA", "Empresa"}, {"NUMERO", "Lançamento"}, {"EMISSAO", "Emissão"},
                                           {"NF", "Nota Fiscal"},  {"CHAVE", "Chave Acesso"}, {"TRANSACAO", "Transação"},
                                           {"NOME", "Nome"},       {"PEDIDO", "Pedido"},      {"TOTAL", "Total"}};
// TRANSACAO is the description here, because the query of the orders gives that alias to
// T.DESCRICAO.
const std::vector<Coluna> kColunasPedidos = {{"EMPRESA", "Empresa"},     {"EMISSAO", "Emissão"},
                                             {"PEDIDO", "Pedido"},       {"TRANSACAO", "Transação"},
                                             {"FORMA_PAGAMENTO", "Forma Pagamento"}, {"ESPECIE", "Espécie"},
                                             {"TOTAL", "Total"}};
const std::vector<Coluna> kColunasOrdens = {{"EMPRESA", "Empresa"},  {"NUMERO", "Número"},     {"ATENDIMENTO", "Atendimento"},
                                            {"CONSULTOR", "Consultor"}, {"ENTRADA", "Entrada"}, {"SAIDA", "Saída"},
                                            {"SITUACAO", "Situação"}, {"TOTAL", "Total"}};
// LCTO_USUARIO and its neighbours are spelt differently from the LACTO_ fields of the settlements;
// both follow their own query.
const std::vector<Coluna> kColunasFichas = {{"FICHA", "Ficha"},           {"DESCRICAO", "Descrição"},
                                            {"LCTO_USUARIO", "Usuário"},  {"LCTO_TERMINAL", "Terminal"},
                                            {"LCTO_DATA", "Data"},        {"LCTO_HORA", "Hora"}};

QLabel *valor(QWidget *pai, const char *nome)
{
    QLabel *l = RotuloValor(pai, nome);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// a row of captioned values under a grid
QHBoxLayout *rodape(QWidget *pai, const std::vector<std::pair<const char *, QLabel *>> &valores)
{
    // The leading stretch pushes the values to the right. Callers insert buttons at position 0,
    // before the stretch, which puts them on the left edge.
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (const auto &[rotulo, l] : valores) {
        // An empty caption adds no label, for a value whose text speaks for itself.
        if (*rotulo)
            h->addWidget(new QLabel(QString::fromUtf8(rotulo), pai));
        h->addWidget(l);
    }
    return h;
}

// Gives -1 for no current row and also for a row beyond the data. The second case matters during a
// reload: extrato_ is already new while a grid still has its old rows, and a signal raised then
// must not index past the list.
int linhaAtual(const QTableWidget *g, int linhas)
{
    const int r = g->currentRow();
    return r >= 0 && r < linhas ? r : -1;
}

} // namespace

// Builds the widgets and connects them; no data is read until FormShow. The grid signals are
// connected before the labels used by mostrarAtual have been created, so no grid may be given a
// current cell in here.
TEXTRATO_CLIENTE::TEXTRATO_CLIENTE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TEXTRATO_CLIENTE"));
    setCaption(QStringLiteral("Extrato de Contas a Receber"));
    setNavigationKeys(true);

    // the customer and its header
    txtCliente = new QLineEdit(this);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    // The upper limit of nine digits keeps a typed code within an int.
    txtCliente->setValidator(new QIntValidator(0, 999999999, txtCliente));
    txtCliente->setMaximumWidth(100);
    cmdCliente = BotaoForm(this, "cmdCliente", QStringLiteral("Cadastro"));
    connect(cmdCliente, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TCADCliente")); });
    lblFantasia = RotuloValor(this, "lblFantasia");
    lblEndereco = RotuloValor(this, "lblEndereco");
    lblBairro = RotuloValor(this, "lblBairro");
    lblCidade = RotuloValor(this, "lblCidade");
    lblFones = RotuloValor(this, "lblFones");
    lblContato = RotuloValor(this, "lblContato");
    auto *cabecalho = new QGridLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    cabecalho->addWidget(txtCliente, 0, 1);
    cabecalho->addWidget(lblFantasia, 0, 2);
    cabecalho->addWidget(cmdCliente, 0, 3);
    cabecalho->addWidget(lblEndereco, 1, 2);
    cabecalho->addWidget(lblBairro, 1, 3);
    cabecalho->addWidget(lblCidade, 2, 2);
    cabecalho->addWidget(lblFones, 2, 3);
    cabecalho->addWidget(lblContato, 3, 2);
    cabecalho->setColumnStretch(2, 1);

    pgcExtrato = new QTabWidget(this);
    pgcExtrato->setObjectName(QStringLiteral("pgcExtrato"));

    // the open bills and the pending cheques
    auto *pendente = new QWidget(pgcExtrato);
    pendente->setObjectName(QStringLiteral("tabPendente"));
    // Seventeen captions, in the order of the cells that mostrar writes; a change here needs the
    // same change there. "Valor" shows the amount still open, not the face value of the
    // instalment.
    dbgPendente = TabelaLeitura(pendente, "dbgPendente",
                        {QStringLiteral("Lançamento"), QStringLiteral("Fatura"), QStringLiteral("Espécie"),
                         QStringLiteral("Emissão"), QStringLiteral("Documento"), QStringLiteral("Parcela"),
                         QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Vlr Recebido"),
                         QStringLiteral("Atraso"), QStringLiteral("Juros"), QStringLiteral("Desconto"),
                         QStringLiteral("A receber"), QStringLiteral("Situação"), QStringLiteral("Borderô"),
                         QStringLiteral("Cartório"), QStringLiteral("Taxa Protesto")});
    connect(dbgPendente, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    // Same action as Enter on the row, with the checks inside BaixarFatura.
    connect(dbgPendente, &QTableWidget::cellDoubleClicked, this, [this] { BaixarFatura(); });
    // Twelve captions matched by position to the cheque cells in mostrar.
    dbgCheques = TabelaLeitura(pendente, "dbgCheques",
                       {QStringLiteral("Código"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                        QStringLiteral("Valor"), QStringLiteral("Banco"), QStringLiteral("Nome Banco"),
                        QStringLiteral("Conta"), QStringLiteral("Cheque"), QStringLiteral("Pedido"),
                        QStringLiteral("Titular"), QStringLiteral("Dev"), QStringLiteral("Devolução")});
    connect(dbgCheques, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    lblHistorico = RotuloValor(pendente, "lblHistorico");
    lblCobranca = RotuloValor(pendente, "lblCobranca");
    lblCobrancaCheque = RotuloValor(pendente, "lblCobrancaCheque");
    pnlPendentes = RotuloValor(pendente, "pnlPendentes");
    pnlTotalVencido = valor(pendente, "pnlTotalVencido");
    pnlTotalJuros = valor(pendente, "pnlTotalJuros");
    pnlTotalVencidoJuros = valor(pendente, "pnlTotalVencidoJuros");
    pnlTotal = valor(pendente, "pnlTotal");
    pnlTotalCheques = valor(pendente, "pnlTotalCheques");
    cmdRegistrarCobranca = BotaoForm(pendente, "cmdRegistrarCobranca", QStringLiteral("Registrar cobrança"));
    cmdRegistrarProtesto = BotaoForm(pendente, "cmdRegistrarProtesto", QStringLiteral("Registrar Protesto"));
    cmdCobrancaCheque = BotaoForm(pendente, "cmdCobrancaCheque", QStringLiteral("Registrar cobrança"));
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir Extrato"));
    cmdEmail = BotaoForm(this, "cmdEmail", QStringLiteral("Enviar email"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdRegistrarCobranca, &QPushButton::clicked, this, [this] { RegistrarCobranca(); });
    connect(cmdRegistrarProtesto, &QPushButton::clicked, this, [this] { RegistrarProtesto(); });
    connect(cmdCobrancaCheque, &QPushButton::clicked, this, [this] { RegistrarCobrancaCheque(); });
    // The member function without arguments, which in turn calls the free function of the same
    // name.
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { ImprimirExtrato(); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { EnviarEmail(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    {
        auto *v = new QVBoxLayout(pendente);
        auto *dicas = new QLabel(QStringLiteral("<Enter> = Baixar Fatura    <F05> = Visualizar Pedido    "
                                                "<F04> = Visualizar Ordem Serviço"),
                                 pendente);
        // Without this the label would guess the format, and <Enter> could be taken for a tag and
        // disappear.
        dicas->setTextFormat(Qt::PlainText);
        v->addWidget(dicas);
        v->addWidget(dbgPendente, 3);
        auto *notas = new QGridLayout;
        notas->addWidget(new QLabel(QStringLiteral("Histórico"), pendente), 0, 0);
        notas->addWidget(lblHistorico, 0, 1);
        notas->addWidget(new QLabel(QStringLiteral("Cobrança"), pendente), 1, 0);
        notas->addWidget(lblCobranca, 1, 1);
        notas->setColumnStretch(1, 1);
        v->addLayout(notas);
        auto *botoes = rodape(pendente, {{"", pnlPendentes},
                                         {"Total Vencido R$", pnlTotalVencido},
                                         {"Total Juros R$", pnlTotalJuros},
                                         {"Total Vencido + Juros R$", pnlTotalVencidoJuros},
                                         {"Total R$", pnlTotal}});
        // Both buttons go in at position 0, so the one inserted last stands first: charge,
        // protest, then the stretch and the totals.
        botoes->insertWidget(0, cmdRegistrarProtesto);
        botoes->insertWidget(0, cmdRegistrarCobranca);
        v->addLayout(botoes);
        v->addWidget(dbgCheques, 2);
        auto *cheques = rodape(pendente, {{"Cobrança", lblCobrancaCheque}, {"Total R$", pnlTotalCheques}});
        cheques->insertWidget(0, cmdCobrancaCheque);
        v->addLayout(cheques);
    }
    pgcExtrato->addTab(pendente, QStringLiteral("Pendente"));

    // the settlements
    auto *baixas = new QWidget(pgcExtrato);
    dbgBaixas = TabelaLeitura(baixas, "dbgBaixas", titulos(kColunasBaixas));
    connect(dbgBaixas, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    connect(dbgBaixas, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        // Row r of the grid is used directly as the index into the list. The bill number goes
        // through the shared FaturaReceber, which must be set before the form opens.
        FaturaReceber = int(dbvalue::toInt(extrato_.baixas.valor(r, QStringLiteral("FATURA"))));
        AbrirFormulario(QStringLiteral("TVISUALISAR_RECEBIMENTO"));
    });
    lblHistoricoBaixa = RotuloValor(baixas, "lblHistoricoBaixa");
    pnlBaixasTotal = valor(baixas, "pnlBaixasTotal");
    pnlBaixasJuros = valor(baixas, "pnlBaixasJuros");
    pnlBaixasDescontos = valor(baixas, "pnlBaixasDescontos");
    pnlBaixasTotalGeral = valor(baixas, "pnlBaixasTotalGeral");
    {
        auto *v = new QVBoxLayout(baixas);
        v->addWidget(dbgBaixas, 1);
        v->addWidget(lblHistoricoBaixa);
        v->addLayout(rodape(baixas, {{"Total", pnlBaixasTotal},
                                     {"Juros", pnlBaixasJuros},
                                     {"Descontos", pnlBaixasDescontos},
                                     {"Total Geral", pnlBaixasTotalGeral}}));
    }
    pgcExtrato->addTab(baixas, QStringLiteral("Baixas"));

    // invoices, orders, service orders and cards
    auto aba = [this](const char *nome, const std::vector<Coluna> &colunas, QLabel **total, const char *titulo) {
        auto *w = new QWidget(pgcExtrato);
        QTableWidget *g = TabelaLeitura(w, nome, titulos(colunas));
        auto *v = new QVBoxLayout(w);
        v->addWidget(g, 1);
        // A null total means a list without an amount, such as the cards. The label's name is
        // derived from the grid's: dbgNotas becomes pnlNotas and then pnlNotasTotal.
        if (total) {
            *total = valor(w, (QByteArray(nome).replace("dbg", "pnl") + "Total").constData());
            v->addLayout(rodape(w, {{"Total", *total}}));
        }
        pgcExtrato->addTab(w, QString::fromUtf8(titulo));
        return g;
    };
    // The address of the member is passed because aba creates the label itself and stores it there
    // for mostrar.
    dbgNotas = aba("dbgNotas", kColunasNotas, &pnlNotasTotal, "Nota Fiscal");
    connect(dbgNotas, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        // Takes NUMERO, the entry number, and not NF, which is a different number.
        NumeroNFSaida = int(dbvalue::toInt(extrato_.notas.valor(r, QStringLiteral("NUMERO"))));
        AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
    });
    dbgPedidos = aba("dbgPedidos", kColunasPedidos, &pnlPedidosTotal, "Faturamento");
    connect(dbgPedidos, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        PedidoSelecionado = int(dbvalue::toInt(extrato_.pedidos.valor(r, QStringLiteral("PEDIDO"))));
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
    });
    dbgOrdens = aba("dbgOrdens", kColunasOrdens, &pnlOrdensTotal, "Ordem Serviço");
    connect(dbgOrdens, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        OSSelecionada = int(dbvalue::toInt(extrato_.ordens.valor(r, QStringLiteral("NUMERO"))));
        AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
    });
    // No total label, as the query of the cards has no amount.
    dbgFichas = aba("dbgFichas", kColunasFichas, nullptr, "Ficha");
    connect(dbgFichas, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        FichaSelecionada = int(dbvalue::toInt(extrato_.fichas.valor(r, QStringLiteral("FICHA"))));
        AbrirFormulario(QStringLiteral("TLCT_FICHA"));
    });
    auto *fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(cmdImprimir);
    fim->addWidget(cmdEmail);
    fim->addWidget(cmdFinalizar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(cabecalho);
    v->addWidget(pgcExtrato, 1);
    v->addLayout(fim);
    resize(1200, 700);
}

// Starts from the customer chosen elsewhere through ClienteSelecionado. With none chosen, it draws
// what extrato_ holds, which is empty on a first showing, and waits for a code.
void TEXTRATO_CLIENTE::FormShow()
{
    Form::FormShow();
    {
        Query q(&conexao());
        q.setSQL(QStringLiteral("SELECT NFCE_CONSUMIDOR FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.Open();
        const long long consumidor = dbvalue::toInt(q.value(QStringLiteral("NFCE_CONSUMIDOR")));
        // The company's default consumer is not a customer to show a statement for: if
        // NFCE_CONSUMIDOR is 1 and 1 is selected, the form opens without a customer. This also
        // resets the shared variable for the other forms. A setting of 0 means that none is
        // configured.
        if (consumidor != 0 && consumidor == ClienteSelecionado)
            ClienteSelecionado = 0;
    }
    if (ClienteSelecionado != 0) {
        txtCliente->setText(QString::number(ClienteSelecionado));
        CarregarCliente(ClienteSelecionado);
    } else {
        mostrar();
    }
    // Takes the focus in both cases, so a new code can be typed at once.
    txtCliente->setFocus();
}

// Hands the bill of the current row to the caller through RetornoPesquisa, or an empty text if
// there is none. It does so whether or not the user meant to pick one.
void TEXTRATO_CLIENTE::FormClose(CloseAction &action)
{
    const ParcelaExtrato *p = parcelaAtual();
    RetornoPesquisa = p ? QString::number(p->fatura) : QString();
    Form::FormClose(action);
}

// Reads into a local first, so a code that doesn't exist leaves the customer on the screen and the
// shared selection as they were. Returns false in that case, with the focus back on the code.
bool TEXTRATO_CLIENTE::CarregarCliente(int cliente)
{
    ExtratoCliente e;
    {
        // The block ends the waiting notice before a message can come up.
        AguardeProcessando aguarde;
        e = LerExtratoCliente(conexao(), EmpresaAtual, cliente, QDate::currentDate());
    }
    if (!e.cliente.existe) {
        Dialogs::Information(QStringLiteral("Atenção: Código Não Localizado !"));
        txtCliente->setFocus();
        return false;
    }
    ClienteSelecionado = cliente;
    // Kept apart from the shared ClienteSelecionado: recarregar goes by this member, so a change
    // of the selection elsewhere doesn't swap the customer shown here.
    clienteCarregado_ = cliente;
    // Invalidates pointers obtained earlier from parcelaAtual, and must come before mostrar, which
    // draws from extrato_.
    extrato_ = std::move(e);
    mostrar();
    return true;
}

// Reads the loaded customer again after an action and goes back to the same row position. It does
// so by position, not by bill: once a row is settled or deleted, the following one takes its
// place.
void TEXTRATO_CLIENTE::recarregar()
{
    if (clienteCarregado_ == 0)
        return;
    // Saved now, because mostrar selects the first row.
    const int linha = dbgPendente->currentRow();
    AguardeProcessando aguarde;
    extrato_ = LerExtratoCliente(conexao(), EmpresaAtual, clienteCarregado_, QDate::currentDate());
    mostrar();
    // If the last row was current and has gone, the selection stays on the first.
    if (linha >= 0 && linha < dbgPendente->rowCount())
        dbgPendente->setCurrentCell(linha, 0);
}

// Redraws everything from extrato_, the empty structure included, which clears the form. The
// totals of the open bills come ready from e.totais; those of the raw lists are summed here.
void TEXTRATO_CLIENTE::mostrar()
{
    const ExtratoCliente &e = extrato_;
    const PessoaDocumento &c = e.cliente.pessoa;
    lblFantasia->setText(c.fantasia);
    lblEndereco->setText(c.endereco);
    lblBairro->setText(c.bairro);
    // Without a customer the separator alone would be left on the screen.
    lblCidade->setText(e.cliente.existe ? c.nomeCidade + QStringLiteral(" - ") + c.uf : QString());
    QStringList fones;
    for (const QString &f : {c.fone, e.cliente.foneII, e.cliente.foneIII})
        if (!f.isEmpty())
            fones << f;
    // One area code stands before all the numbers: with 11 and two phones the text is (11) first /
    // second. With no phone at all, even the brackets are left out.
    lblFones->setText(fones.isEmpty() ? QString() : QStringLiteral("(") + c.ddd + QStringLiteral(") ") +
                                                        fones.join(QStringLiteral(" / ")));
    lblContato->setText(e.cliente.contato);

    const QString mascara = QStringLiteral("#,###,##0.00");
    dbgPendente->setRowCount(int(e.parcelas.size()));
    for (int r = 0; r < int(e.parcelas.size()); ++r) {
        const ParcelaExtrato &p = e.parcelas[size_t(r)];
        // Red needs both conditions: past its due date and with something left to receive.
        const bool vermelha = p.vencida() && p.valorReceber > Decimal();
        preencherLinha(dbgPendente, r,
                       {QString::number(p.receber), QString::number(p.fatura), p.especie, TextoData(p.emissao),
                        p.titulo, p.numeroParcela, TextoDinheiro(p.valorAberto), TextoData(p.vencimento),
                        TextoDinheiro(p.valorRecebido), QString::number(p.atraso), TextoDinheiro(p.juros),
                        TextoDinheiro(p.desconto), TextoDinheiro(p.valorReceber), p.situacao,
                        p.bordero ? QString::number(p.bordero) : QString(), TextoDinheiro(p.taxaCartorio),
                        TextoDinheiro(p.taxaProtesto)},
                       vermelha ? kCorVencida : QColor());
    }
    // An empty grid has no cell to select; the current row then stays invalid and parcelaAtual
    // returns null.
    if (!e.parcelas.empty())
        dbgPendente->setCurrentCell(0, 0);
    pnlPendentes->setText(e.totais.textoPendentes());
    pnlTotalVencido->setText(FormatFloat(mascara, e.totais.totalVencido));
    pnlTotalJuros->setText(FormatFloat(mascara, e.totais.totalJuros));
    pnlTotalVencidoJuros->setText(FormatFloat(mascara, e.totais.vencidoMaisJuros()));
    pnlTotal->setText(FormatFloat(mascara, e.totais.total));

    dbgCheques->setRowCount(int(e.cheques.size()));
    for (int r = 0; r < int(e.cheques.size()); ++r) {
        const ChequeExtrato &ch = e.cheques[size_t(r)];
        preencherLinha(dbgCheques, r,
                       {QString::number(ch.codigo), TextoData(ch.emissao), TextoData(ch.vencimento),
                        TextoDinheiro(ch.valor), QString::number(ch.banco), ch.nomeBanco, ch.conta, ch.cheque,
                        ch.pedido ? QString::number(ch.pedido) : QString(), ch.titular,
                        ch.devolvido ? QStringLiteral("S") : QStringLiteral("N"), TextoData(ch.devolvidoData)},
                       ch.devolvido ? kCorVencida : QColor());
    }
    if (!e.cheques.empty())
        dbgCheques->setCurrentCell(0, 0);
    pnlTotalCheques->setText(FormatFloat(mascara, e.totalCheques));

    preencherLista(dbgBaixas, e.baixas, kColunasBaixas);
    // Summed by column over the settlements. The "Total" panel shows VALOR_RECEBIDO, not the TOTAL
    // column of the query.
    const Decimal recebido = e.baixas.soma(QStringLiteral("VALOR_RECEBIDO"));
    const Decimal juros = e.baixas.soma(QStringLiteral("JUROS"));
    const Decimal descontos = e.baixas.soma(QStringLiteral("DESCONTOS"));
    pnlBaixasTotal->setText(TextoDinheiro(recebido));
    pnlBaixasJuros->setText(TextoDinheiro(juros));
    pnlBaixasDescontos->setText(TextoDinheiro(descontos));
    // The same formula the query applies to a single row: 100.00 received, 5.00 interest and 2.00
    // discount give 103.00.
    pnlBaixasTotalGeral->setText(TextoDinheiro(recebido + juros - descontos));
    preencherLista(dbgNotas, e.notas, kColunasNotas);
    pnlNotasTotal->setText(TextoDinheiro(e.notas.soma(QStringLiteral("TOTAL"))));
    preencherLista(dbgPedidos, e.pedidos, kColunasPedidos);
    pnlPedidosTotal->setText(TextoDinheiro(e.pedidos.soma(QStringLiteral("TOTAL"))));
    preencherLista(dbgOrdens, e.ordens, kColunasOrdens);
    pnlOrdensTotal->setText(TextoDinheiro(e.ordens.soma(QStringLiteral("TOTAL"))));
    preencherLista(dbgFichas, e.fichas, kColunasFichas);
    // Called explicitly because the grids don't signal when the current cell stays at the same
    // position or when the list is empty; the notes of the previous customer would remain.
    mostrarAtual();
}

// Serves the three grids that have notes under them, whichever one sent the signal, and blanks the
// label of a grid without a valid row.
void TEXTRATO_CLIENTE::mostrarAtual()
{
    const ParcelaExtrato *p = parcelaAtual();
    lblHistorico->setText(p ? p->anotacao : QString());
    lblCobranca->setText(p ? p->anotacaoCobranca : QString());
    const int ch = linhaAtual(dbgCheques, int(extrato_.cheques.size()));
    lblCobrancaCheque->setText(ch >= 0 ? extrato_.cheques[size_t(ch)].anotacaoCobranca : QString());
    const int b = linhaAtual(dbgBaixas, extrato_.baixas.size());
    lblHistoricoBaixa->setText(b >= 0 ? celula(extrato_.baixas.valor(b, QStringLiteral("HISTORICO"))) : QString());
}

// The pointer leads into extrato_.parcelas and is good only until extrato_ is replaced. Callers
// therefore take what they need from it before they call recarregar.
const ParcelaExtrato *TEXTRATO_CLIENTE::parcelaAtual() const
{
    const int r = linhaAtual(dbgPendente, int(extrato_.parcelas.size()));
    return r >= 0 ? &extrato_.parcelas[size_t(r)] : nullptr;
}

// Checks in this order: a row, the right to settle, a bill number, an amount left. The missing
// right and the settled bill give a message, the other two end quietly.
void TEXTRATO_CLIENTE::BaixarFatura()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p)
        return;
    // A super user passes without the menu right; anyone else needs that of the settlement menu
    // item, not that of this form.
    if (UsuarioSuper != QLatin1String("S") && !AcessoMenu(QStringLiteral("MNUBaixaTitulosReceber"))) {
        Dialogs::Information(QStringLiteral("Acesso negado !!!"));
        return;
    }
    if (p->fatura == 0)
        return;
    // Interest and discount are part of this figure, so it is the amount to receive that decides
    // and not the open value.
    if (p->valorReceber <= Decimal()) {
        Dialogs::Information(QStringLiteral("ATENÇÃO: Essa fatura já foi quitada\nPressione [F10] Para Visualizar Baixa(s)"));
        return;
    }
    FaturaReceber = int(p->fatura);
    AbrirFormulario(QStringLiteral("TBAIXA_RECEBER"));
    activateWindow();
    // Fetches the new balance once AbrirFormulario has returned; p must not be used after this.
    recarregar();
}

// Opens the same viewer as a double click on a settlement. The statement isn't read again
// afterwards, unlike after the settling form.
void TEXTRATO_CLIENTE::VisualizarBaixas()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p || p->fatura == 0)
        return;
    FaturaReceber = int(p->fatura);
    AbrirFormulario(QStringLiteral("TVISUALISAR_RECEBIMENTO"));
    activateWindow();
}

// For super users; for others the key does nothing and gives no message. The title may have been
// edited, so the statement is read again.
void TEXTRATO_CLIENTE::AbrirTitulo()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p || UsuarioSuper != QLatin1String("S"))
        return;
    ReceberSelecionado = p->receber;
    AbrirFormulario(QStringLiteral("TLCT_RECEBER"));
    activateWindow();
    recarregar();
}

// Deletes the whole title, not just the instalment of the current row, which is why the question
// names all instalments and settlements.
void TEXTRATO_CLIENTE::ExcluirTitulo()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p)
        return;
    if (!DireitoSuperItem(QStringLiteral("MNUExtratoCliente"))) {
        Dialogs::Information(QStringLiteral("Acesso negado !!!"));
        return;
    }
    // Copied before the question and the deletion, so neither depends on the pointer into extrato_
    // remaining valid.
    const int receber = p->receber;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a exclusão do documento %1 com todas as suas parcelas e baixas ?")
                              .arg(p->titulo)))
        return;
    ExclusaoTitulo r = ExclusaoTitulo::NaoEncontrado;
    // The waiting notice lives inside the try block and is gone before the error message appears.
    // After a database error the statement isn't read again.
    try {
        AguardeProcessando aguarde;
        r = ExcluirTituloExtrato(conexao(), EmpresaAtual, receber);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // A successful deletion needs no message, as the row disappears.
    if (r == ExclusaoTitulo::LancadoNaContabilidade)
        Dialogs::Information(QStringLiteral("Primeiro você precisa apagar o lançamento na contabilidade !!!"));
    else if (r == ExclusaoTitulo::NaoEncontrado)
        Dialogs::Information(QStringLiteral("Registro não localizado !!!"));
    // Also runs when the title was not found, so a row deleted by someone else leaves the grid.
    recarregar();
}

// Passes the bill through FaturaReceber and reads the statement again afterwards, so that a new
// note shows in lblCobranca.
void TEXTRATO_CLIENTE::RegistrarCobranca()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p)
        return;
    FaturaReceber = int(p->fatura);
    AbrirFormulario(QStringLiteral("TfrmCobranca_Receber"));
    activateWindow();
    recarregar();
}

void TEXTRATO_CLIENTE::RegistrarProtesto()
{
    const ParcelaExtrato *p = parcelaAtual();
    if (!p)
        return;
    FaturaReceber = int(p->fatura);
    AbrirFormulario(QStringLiteral("TPROTESTO_RECEBER"));
    activateWindow();
    recarregar();
}

// Passes the cheque's code and not its row, since the row has a meaning only within this form's
// list.
void TEXTRATO_CLIENTE::RegistrarCobrancaCheque()
{
    const int r = linhaAtual(dbgCheques, int(extrato_.cheques.size()));
    if (r < 0)
        return;
    ChequeSelecionado = extrato_.cheques[size_t(r)].codigo;
    AbrirFormulario(QStringLiteral("TfrmCobranca_Cheque"));
    activateWindow();
    recarregar();
}

// Prints the statement as loaded, but with today's date and the rate read now, so interest on
// paper can differ from the grid if the form has been open overnight.
void TEXTRATO_CLIENTE::ImprimirExtrato()
{
    if (!extrato_.cliente.existe)
        return;
    try {
        ::ImprimirExtrato(RELATORIO, extrato_, EmpresaFantasia, QDate::currentDate(),
                          TaxaJuroChequeDevolvido(conexao(), EmpresaAtual));
        // The free function opens the report and leaves it open; closing it is part of the try, so
        // an error raised there is reported too.
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// Writes the HTML file, fills the shared mail fields and opens the mail form, where the message is
// sent from.
void TEXTRATO_CLIENTE::EnviarEmail()
{
    if (!extrato_.cliente.existe)
        return;
    // Taken once, so the date and the time in the subject belong to the same moment even around
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const QString caminho = CaminhoExtratoHtml();
    try {
        // Comes before the mail fields are set: if the file can't be written, they keep their
        // values and no mail form opens.
        GravarAviso(caminho, HtmlExtrato(extrato_, EmpresaFantasia));
    } catch (const std::runtime_error &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
        return;
    }
    // An address of blanks counts as missing, and the company's trade name takes its place.
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = extrato_.cliente.email;
    EmailMensagem = QStringLiteral("Segue anexo");
    EmailAssunto = QStringLiteral("Informativo ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    EmailAnexo1 = caminho;
    // The field is shared, so an attachment from an earlier message would otherwise go out with
    // this one.
    EmailAnexo2.clear();
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

// Returns true for a key it has dealt with and false for one left to the focused widget. The
// customer field comes first, then the grid in focus; the rest goes to the base class.
bool TEXTRATO_CLIENTE::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    // Qt reports the main Enter key and the one on the keypad as different keys.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (w == txtCliente) {
        if (e->key() == Qt::Key_F1) {
            // Cleared first, so leaving the search without a choice can't bring back an older
            // result.
            RetornoPesquisa.clear();
            AbrirFormulario(QStringLiteral("TPESQUISA_CLIENTE"));
            activateWindow();
            // Fills in the code without loading it; the user still confirms with Enter.
            if (!RetornoPesquisa.trimmed().isEmpty())
                txtCliente->setText(RetornoPesquisa.trimmed());
            txtCliente->setFocus();
            return true;
        }
        if (enter) {
            bool ok = false;
            const int cliente = txtCliente->text().trimmed().toInt(&ok);
            // An empty field, a text that is no number and 0 are swallowed: no message, no
            // reading.
            if (!ok || cliente == 0)
                return true;
            // On failure CarregarCliente has already put the focus back on the code, so the grid
            // gets it on success alone.
            if (CarregarCliente(cliente))
                dbgPendente->setFocus();
            return true;
        }
    }
    QTableWidget *grades[] = {dbgPendente, dbgCheques, dbgBaixas, dbgNotas, dbgPedidos, dbgOrdens, dbgFichas};
    for (QTableWidget *g : grades) {
        if (w != g)
            continue;
        // Leads back to the customer field and is consumed here, so the base class doesn't see
        // Escape from a grid.
        if (e->key() == Qt::Key_Escape) {
            txtCliente->setFocus();
            return true;
        }
        if (g == dbgPendente) {
            const ParcelaExtrato *p = parcelaAtual();
            switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                BaixarFatura();
                return true;
            case Qt::Key_F10:
                VisualizarBaixas();
                return true;
            case Qt::Key_F11:
                AbrirTitulo();
                return true;
            case Qt::Key_F4:
                if (p) {
                    // The number is passed as stored; a bill without a service order passes 0.
                    OSSelecionada = p->os;
                    AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
                }
                return true;
            case Qt::Key_F5:
                if (p) {
                    PedidoSelecionado = p->pedido;
                    AbrirFormulario(QStringLiteral("TLCT_VENDA"));
                }
                return true;
            case Qt::Key_Delete:
                ExcluirTitulo();
                return true;
            // Other keys go on to the checks after this block, so arrows still move through the
            // open bills.
            default:
                break;
            }
        }
        // The settlements have no typed record, so the order number is looked up by name in the
        // raw row.
        if (g == dbgBaixas && e->key() == Qt::Key_F5) {
            const int r = linhaAtual(dbgBaixas, extrato_.baixas.size());
            if (r >= 0) {
                PedidoSelecionado = int(dbvalue::toInt(extrato_.baixas.valor(r, QStringLiteral("PEDIDO"))));
                AbrirFormulario(QStringLiteral("TLCT_VENDA"));
            }
            return true;
        }
        // Enter gets here only from the other six grids, as the open bills have used it for
        // settling above.
        if (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false; // the grid moves between its rows
    }
    return Form::FormKeyDown(e);
}
