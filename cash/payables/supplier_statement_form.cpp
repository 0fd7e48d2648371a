/*
 * Loads one supplier's payables into four grids and lets the user act on the current row. A code
 * typed in the box, or left in FornecedorSelecionado, goes through entrarFornecedor, which selects
 * the supplier and calls AbrirLancamentos to read four vectors and fill the grids from them. Grid
 * row r stands for element r of its vector, and every row action depends on that. Other forms get
 * their record through global variables, which must be set before AbrirFormulario is called. The
 * two prints read the supplier and company again and build their own TextReport.
 */
#include "supplier_statement_form.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"
#include "titles/settlement_format.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// Reads the connection from VIVudorov at each call, so nothing here may run a query before that
// pointer is set.
Connection &conexao() { return VIVudorov->CONEXAO; }

// Writes row r of linhas into grid row r and drops cells beyond the grid's columns. The row count
// is set first because setItem has no effect on a row that does not exist. An empty list leaves
// the grid with no rows and no cell selected here.
void preencher(QTableWidget *g, const std::vector<QStringList> &linhas)
{
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < int(linhas[size_t(r)].size()) && c < g->columnCount(); ++c)
            g->setItem(r, c, new QTableWidgetItem(linhas[size_t(r)][c]));
    // On dbgPendencia this can fire currentCellChanged and so run mostrarAtual, which is why
    // parcelas_ must already hold the new rows when the grid is filled.
    if (!linhas.empty())
        g->setCurrentCell(0, 0);
}

// Builds the company heading for both prints. The trade name comes from the global
// EmpresaFantasia, and the FANTASIA column is used only when that is empty. If EMPRESA has no row
// for EmpresaAtual, the other fields stay empty.
EmpresaOrdem empresaDaOrdem()
{
    Query q(&conexao());
    q.setSQL(QStringLiteral("SELECT FANTASIA, RAZAO, FONE, HOMEPAGE FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    EmpresaOrdem e;
    e.fantasia = EmpresaFantasia;
    if (!q.IsEmpty()) {
        auto t = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
        e.razao = t("RAZAO");
        e.fone = t("FONE");
        e.homepage = t("HOMEPAGE");
        if (e.fantasia.isEmpty())
            e.fantasia = t("FANTASIA");
    }
    return e;
}

// Background of the late rows in dbgPendencia.
const QColor kAtrasada(255, 127, 128);

} // namespace

// Builds the widgets and wires them, but reads no data; the grids stay empty until
// AbrirLancamentos runs. The order of the addTab calls matters, since faturaAtual recognises the
// settlements by tab index 1. The order of the columns must match the order of the values in
// AbrirLancamentos, or of the lists read for invoices and orders.
TEXTRATO_FORNECEDOR::TEXTRATO_FORNECEDOR(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TEXTRATO_FORNECEDOR"));
    setCaption(QStringLiteral("Extrato de Contas a Pagar"));
    setNavigationKeys(true);
    txtFornecedor = new QLineEdit(this);
    txtFornecedor->setObjectName(QStringLiteral("txtFornecedor"));
    txtFornecedor->setMaximumWidth(90);
    pnlFantasia = RotuloValor(this, "pnlFantasia");
    pnlFantasia->setMinimumWidth(300);
    cmdFornecedor = BotaoForm(this, "cmdFornecedor", QStringLiteral("..."));
    cmdFornecedor->setFixedWidth(28);
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir Extrato"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Fornecedor"), this));
    topo->addWidget(txtFornecedor);
    topo->addWidget(cmdFornecedor);
    topo->addWidget(pnlFantasia, 1);
    topo->addWidget(cmdImprimir);
    topo->addWidget(cmdFechar);

    pgcExtrato = new QTabWidget(this);
    pgcExtrato->setObjectName(QStringLiteral("pgcExtrato"));
    auto *pendencia = new QWidget(this);
    dbgPendencia = TabelaLeitura(pendencia, "dbgPendencia",
                         {QStringLiteral("Lançamento"), QStringLiteral("Fatura"), QStringLiteral("Espécie"),
                          QStringLiteral("Emissão"), QStringLiteral("Documento"), QStringLiteral("Parcela"),
                          QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Valor Pago"),
                          QStringLiteral("Atraso"), QStringLiteral("Juros"), QStringLiteral("Desconto"),
                          QStringLiteral("Valor Pagar"), QStringLiteral("Situação")});
    lblBanco = RotuloValor(pendencia, "lblBanco");
    lblBoleto = RotuloValor(pendencia, "lblBoleto");
    lblLinhaDigitavel = RotuloValor(pendencia, "lblLinhaDigitavel");
    lblHistorico = RotuloValor(pendencia, "lblHistorico");
    pnlTotal = RotuloValor(pendencia, "pnlTotal");
    pnlTotalCheques = RotuloValor(pendencia, "pnlTotalCheques");
    auto *dados = new QHBoxLayout;
    for (auto [rotulo, valor] : {std::pair{"Banco", lblBanco}, {"Boleto(Nosso Número)", lblBoleto},
                                 {"Linha digitável", lblLinhaDigitavel}, {"Histórico", lblHistorico},
                                 {"Total", pnlTotal}}) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), pendencia));
        dados->addWidget(valor);
    }
    auto *vp = new QVBoxLayout(pendencia);
    vp->addWidget(dbgPendencia, 1);
    vp->addLayout(dados);
    vp->addWidget(new QLabel(QStringLiteral("<Enter> = Baixar Fatura    <F05> = Visualizar Pedido Compra    "
                                            "<F06> = Ordem Pagamento"),
                             pendencia));
    pgcExtrato->addTab(pendencia, QStringLiteral("Pendência"));
    dbgBaixas = TabelaLeitura(this, "dbgBaixas",
                      {QStringLiteral("Lançamento"), QStringLiteral("Titulo"), QStringLiteral("Histórico"),
                       QStringLiteral("Emissão"), QStringLiteral("Parcela"), QStringLiteral("Valor"),
                       QStringLiteral("Vencimento"), QStringLiteral("Número Baixa"), QStringLiteral("Data Pagto"),
                       QStringLiteral("Atraso"), QStringLiteral("Juros"), QStringLiteral("Descontos"),
                       QStringLiteral("Valor Pago"), QStringLiteral("Total"), QStringLiteral("Espécie"),
                       QStringLiteral("Conta"), QStringLiteral("Descrição"), QStringLiteral("Cheque"),
                       QStringLiteral("Histórico")});
    pgcExtrato->addTab(dbgBaixas, QStringLiteral("Baixas"));
    dbgNotas = TabelaLeitura(this, "dbgNotas",
                     {QStringLiteral("Lançamento"), QStringLiteral("Transação"), QStringLiteral("Forma Pagamento"),
                      QStringLiteral("Emissão"), QStringLiteral("Nota Fiscal"), QStringLiteral("Chave Acesso"),
                      QStringLiteral("Total")});
    pgcExtrato->addTab(dbgNotas, QStringLiteral("Nota Fiscal"));
    dbgCompras = TabelaLeitura(this, "dbgCompras",
                       {QStringLiteral("Compra"), QStringLiteral("Empresa"), QStringLiteral("Transação"),
                        QStringLiteral("Emissão"), QStringLiteral("Comprador"), QStringLiteral("Forma Pagamento"),
                        QStringLiteral("Espécie"), QStringLiteral("Total Produtos"), QStringLiteral("Total Frete"),
                        QStringLiteral("Total"), QStringLiteral("Transportador"), QStringLiteral("Prev. Chegada"),
                        QStringLiteral("Data Chegada")});
    pgcExtrato->addTab(dbgCompras, QStringLiteral("Compras"));

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pgcExtrato, 1);

    connect(cmdFornecedor, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TCADFORNECEDOR")); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
    // Keeps the labels below the grid in step with the current row, whether it moves by key, by
    // mouse or by a refill.
    connect(dbgPendencia, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    connect(dbgPendencia, &QTableWidget::cellDoubleClicked, this, [this] { baixar(); });
    connect(dbgBaixas, &QTableWidget::cellDoubleClicked, this, [this] { visualizar(); });
    // The clicked row indexes notas_ directly, so the grid must keep the vector's order; sorting
    // the grid alone would open another invoice. Column 0 of the list holds the number handed
    // over.
    connect(dbgNotas, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        NumeroNFEntrada = notas_[size_t(r)].value(0).toInt();
        AbrirFormulario(QStringLiteral("TLCT_NFENTRADA"));
    });
    connect(dbgCompras, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        CompraSelecionada = compras_[size_t(r)].value(0).toInt();
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
}

// Starts with the supplier already chosen elsewhere, if any; 0 means none and leaves the box
// empty. The text is set before entrarFornecedor because that method takes the code from the box,
// not from the global.
void TEXTRATO_FORNECEDOR::FormShow()
{
    Form::FormShow();
    txtFornecedor->setText(FornecedorSelecionado ? QString::number(FornecedorSelecionado) : QString());
    if (FornecedorSelecionado)
        entrarFornecedor();
    txtFornecedor->setFocus();
}

// Returns true only when the supplier was found and its rows loaded. An empty box returns false
// without a message. Text that is not a number becomes 0 and is looked up as code 0. On failure
// FornecedorSelecionado and the grids keep what they had.
bool TEXTRATO_FORNECEDOR::entrarFornecedor()
{
    const QString texto = txtFornecedor->text().trimmed();
    if (texto.isEmpty())
        return false;
    const FornecedorExtrato f = LerFornecedorExtrato(conexao(), texto.toInt());
    if (!f.existe) {
        Dialogs::Warning(QStringLiteral("Atenção: Código Não Localizado !"));
        return false;
    }
    // Must be set before AbrirLancamentos, which reads by this global.
    FornecedorSelecionado = f.codigo;
    pnlFantasia->setText(f.fantasia);
    AbrirLancamentos();
    return true;
}

// Reads everything again for EmpresaAtual and FornecedorSelecionado and refills the four grids. It
// serves both a newly entered supplier and the refresh after a settlement.
void TEXTRATO_FORNECEDOR::AbrirLancamentos()
{
    // A named local, so that it lasts until the method returns and covers both the reading and the
    // filling.
    AguardeProcessando aguarde;
    const QDate hoje = QDate::currentDate();
    parcelas_ = LerParcelasAbertas(conexao(), EmpresaAtual, FornecedorSelecionado, hoje);
    baixas_ = LerBaixasDoFornecedor(conexao(), EmpresaAtual, FornecedorSelecionado);
    notas_ = LerNotasDoFornecedor(conexao(), EmpresaAtual, FornecedorSelecionado);
    compras_ = LerComprasDoFornecedor(conexao(), EmpresaAtual, FornecedorSelecionado);

    std::vector<QStringList> linhas;
    Decimal total;
    for (const ParcelaExtratoFornecedor &p : parcelas_) {
        // The "Valor" column shows the open balance, not the face value: an instalment of 100.00
        // with 40.00 paid shows 60.00 there and 40.00 under "Valor Pago". "Desconto" is always
        // zero. The 14 values follow the 14 headings of dbgPendencia.
        linhas.push_back({QString::number(p.pagar), QString::number(p.fatura), p.especie, TextoData(p.emissao), p.titulo,
                          p.numeroParcela, TextoDinheiro(p.aberto), TextoData(p.vencimento), TextoDinheiro(p.pago),
                          QString::number(p.atraso), TextoDinheiro(p.juros), TextoDinheiro(Decimal()),
                          TextoDinheiro(p.valorPagar), p.situacao});
        // The total includes interest: 60.00 open with 1.20 of interest adds 61.20.
        total += p.valorPagar;
    }
    preencher(dbgPendencia, linhas);
    // Runs after preencher because it colours existing items. item() returns null for a cell never
    // set, so each row needs a value for every column; a heading added without its value would
    // crash here.
    for (int r = 0; r < int(parcelas_.size()); ++r)
        if (parcelas_[size_t(r)].atraso > 0 && parcelas_[size_t(r)].valorPagar > Decimal())
            for (int c = 0; c < dbgPendencia->columnCount(); ++c)
                dbgPendencia->item(r, c)->setBackground(kAtrasada);
    pnlTotal->setText(FormatFloat(QStringLiteral("#,###,##0.00"), total));
    pnlTotalCheques->setText(FormatFloat(QStringLiteral("#,###,##0.00"), Decimal()));
    linhas.clear();
    for (const BaixaExtrato &b : baixas_)
        linhas.push_back({QString::number(b.pagar), b.titulo, b.historico, TextoData(b.emissao),
                          QString::number(b.parcela), TextoDinheiro(b.valor), TextoData(b.vencimento),
                          QString::number(b.numero), TextoData(b.dataPagamento), QString::number(b.atraso),
                          TextoDinheiro(b.juros), TextoDinheiro(b.descontos), TextoDinheiro(b.valorPago),
                          TextoDinheiro(b.total), b.especie, QString::number(b.codigoConta), b.contaCorrente,
                          QString::number(b.cheque), b.historicoBaixa});
    preencher(dbgBaixas, linhas);
    preencher(dbgNotas, notas_);
    preencher(dbgCompras, compras_);
    // Called explicitly because preencher selects nothing for an empty list, and selecting a cell
    // that is already current sends no signal. Without it the labels could still show the previous
    // supplier's instalment.
    mostrarAtual();
}

// Returns the instalment of the current row, or null when there is none. The pointer goes into
// parcelas_ and is valid only until AbrirLancamentos replaces the vector. The upper bound matters
// while a refill is under way, when the grid may still have more rows than the new vector.
const ParcelaExtratoFornecedor *TEXTRATO_FORNECEDOR::parcelaAtual() const
{
    const int r = dbgPendencia->currentRow();
    return r >= 0 && r < int(parcelas_.size()) ? &parcelas_[size_t(r)] : nullptr;
}

// A null instalment blanks the four labels.
void TEXTRATO_FORNECEDOR::mostrarAtual()
{
    const ParcelaExtratoFornecedor *p = parcelaAtual();
    lblBanco->setText(p ? QString::number(p->banco) : QString());
    lblBoleto->setText(p ? p->boleto : QString());
    lblLinhaDigitavel->setText(p ? p->linhaDigitavel : QString());
    lblHistorico->setText(p ? p->anotacao : QString());
}

// Takes the invoice from the settlements when their tab, index 1, is in front, and from the
// current open instalment on any other tab. Returns 0 when there is no row.
int TEXTRATO_FORNECEDOR::faturaAtual() const
{
    if (pgcExtrato->currentIndex() == 1) {
        const int r = dbgBaixas->currentRow();
        return r >= 0 && r < int(baixas_.size()) ? baixas_[size_t(r)].fatura : 0;
    }
    const ParcelaExtratoFornecedor *p = parcelaAtual();
    return p ? p->fatura : 0;
}

// Opens the settlement of the current instalment. A user whose UsuarioSuper is "S" passes without
// the menu check; others need the right to MNUBaixaTitulosPagar. A row without an invoice number
// is ignored silently.
void TEXTRATO_FORNECEDOR::baixar()
{
    if (UsuarioSuper != QLatin1String("S") && !AcessoMenu(QStringLiteral("MNUBaixaTitulosPagar"))) {
        Dialogs::Information(QStringLiteral("Acesso negado !!!"));
        return;
    }
    const ParcelaExtratoFornecedor *p = parcelaAtual();
    if (!p || !p->fatura)
        return;
    if (!(p->valorPagar > Decimal())) {
        Dialogs::Information(QStringLiteral("Atenção: Essa fatura já foi quitada\rPressione [F10] Para Visualizar Baixa(s)"));
        return;
    }
    FaturaPagar = p->fatura;
    AbrirFormulario(QStringLiteral("TBAIXA_PAGAR"));
    activateWindow();
    // Reads the rows again so the balances reflect what was settled. This replaces parcelas_, so p
    // must not be used from here on.
    AbrirLancamentos();
}

// Does nothing when faturaAtual gives 0, so FaturaPagar is never overwritten with an empty choice.
void TEXTRATO_FORNECEDOR::visualizar()
{
    if (const int fatura = faturaAtual()) {
        FaturaPagar = fatura;
        AbrirFormulario(QStringLiteral("TVISUALISAR_PAGAMENTO"));
        activateWindow();
    }
}

// Prints for the code in the box, not for FornecedorSelecionado, and reads the instalments again
// instead of using parcelas_. The conversion must take the whole text: "12" passes, while "12a"
// and an empty box end in the warning.
void TEXTRATO_FORNECEDOR::Imprimir()
{
    bool ok = false;
    const int fornecedor = txtFornecedor->text().trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::Warning(QStringLiteral("'%1' não é um código de fornecedor válido !").arg(txtFornecedor->text().trimmed()));
        return;
    }
    // Taken once, so the interest and the printed date refer to the same day even if midnight
    // passes between the two uses.
    const QDate hoje = QDate::currentDate();
    TextReport rel;
    ImprimirExtratoFornecedor(rel, empresaDaOrdem(), LerFornecedorExtrato(conexao(), fornecedor),
                              LerParcelasAbertas(conexao(), EmpresaAtual, fornecedor, hoje), hoje);
    activateWindow(); // the form's keys again once the preview is gone
}

// Prints the order for the current row of the open instalments, with the figures as last loaded.
// Without a current row nothing is printed.
void TEXTRATO_FORNECEDOR::EmitirOrdemPagamento()
{
    const ParcelaExtratoFornecedor *p = parcelaAtual();
    if (!p)
        return;
    TextReport rel;
    ImprimirOrdemPagamento(rel, empresaDaOrdem(), LerFornecedorExtrato(conexao(), FornecedorSelecionado), *p,
                           QDateTime::currentDateTime(), UsuarioAtual);
    activateWindow();
}

// Handles the form's keys according to the focused widget. Returning true ends the handling here;
// only keys not taken reach Form::FormKeyDown.
bool TEXTRATO_FORNECEDOR::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool naGrade = foco == dbgPendencia || foco == dbgBaixas || foco == dbgNotas || foco == dbgCompras;
    if (foco == txtFornecedor) {
        // Enter is consumed even when the supplier is refused, so the focus then stays in the box
        // for another try.
        if (enter) {
            if (entrarFornecedor())
                dbgPendencia->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            // Cleared first so that a search closed without a choice does not bring back an
            // earlier answer. The code found is only written to the box; Enter is still needed to
            // load it.
            RetornoPesquisa.clear();
            AbrirFormulario(QStringLiteral("TPESQUISA_FORNECEDOR"));
            const QString r = RetornoPesquisa.trimmed();
            if (!r.isEmpty() && r != QLatin1String("0"))
                txtFornecedor->setText(r);
            return true;
        }
    }
    if (naGrade && e->key() == Qt::Key_Escape) {
        txtFornecedor->setFocus();
        return true;
    }
    if (foco == dbgPendencia && enter) {
        baixar();
        return true;
    }
    if ((foco == dbgPendencia || foco == dbgBaixas) && e->key() == Qt::Key_F10) {
        visualizar();
        return true;
    }
    // The key is consumed for everyone, but only a user with UsuarioSuper "S" gets the payable
    // opened, and only when the row gives a number other than 0.
    if ((foco == dbgPendencia || foco == dbgBaixas) && e->key() == Qt::Key_F11) {
        if (UsuarioSuper == QLatin1String("S")) {
            const int r = foco == dbgPendencia ? dbgPendencia->currentRow() : dbgBaixas->currentRow();
            const int pagar = foco == dbgPendencia ? (r >= 0 && r < int(parcelas_.size()) ? parcelas_[size_t(r)].pagar : 0)
                                                   : (r >= 0 && r < int(baixas_.size()) ? baixas_[size_t(r)].pagar : 0);
            if (pagar) {
                PagarSelecionado = pagar;
                AbrirFormulario(QStringLiteral("TLCT_PAGAR"));
            }
        }
        return true;
    }
    if ((foco == dbgPendencia || foco == dbgBaixas) && e->key() == Qt::Key_F5) {
        const int r = foco == dbgPendencia ? dbgPendencia->currentRow() : dbgBaixas->currentRow();
        // Picks the purchase from the focused grid, with 0 when it has no current row.
        CompraSelecionada = foco == dbgPendencia ? (r >= 0 && r < int(parcelas_.size()) ? parcelas_[size_t(r)].compra : 0)
                                                 : (r >= 0 && r < int(baixas_.size()) ? baixas_[size_t(r)].compra : 0);
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
        return true;
    }
    // Has no focus test, so it also works from the supplier box and the other tabs, always on the
    // current row of dbgPendencia.
    if (e->key() == Qt::Key_F6) {
        EmitirOrdemPagamento();
        return true;
    }
    return Form::FormKeyDown(e);
}
