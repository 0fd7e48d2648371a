/*
 * Lists the settlements of one bill and reverses a single settlement, the two forms passing
 * numbers through the ints that LadoEstorno points to. VisaoBaixasTitulo reads the bill in
 * faturaSelecionada into baixas_; its Estornar stores the current row's number in baixaSelecionada
 * and opens the other form. EstornoTitulo loads that number when shown, or one typed later, into
 * mostrada_, and Confirmar reverses what is there. The numbers must therefore be set before a form
 * is shown. Both forms keep lado_ as a reference, so it must outlive them.
 */
#include "reversal_forms.h"

#include "settlement_format.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

Connection &conexaoDoEstorno() { return VIVudorov->CONEXAO; }

} // namespace

VisaoBaixasTitulo::VisaoBaixasTitulo(const LadoEstorno &lado, QWidget *parent) : Form(parent), lado_(lado)
{
    setObjectName(QString::fromLatin1(lado_.classeVisao));
    setCaption(QString::fromUtf8(lado_.tituloVisao));
    setNavigationKeys(true);
    dbgBaixas = new QTableWidget(this);
    dbgBaixas->setObjectName(QString::fromLatin1(lado_.gradeVisao));
    QStringList colunas = {QStringLiteral("Número Baixa"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                           QStringLiteral("Data Baixa"),   QStringLiteral("Atraso"),  QStringLiteral("Valor"),
                           QStringLiteral("Juros"),        QStringLiteral("Descontos"), QStringLiteral("Espécie"),
                           QStringLiteral("Total"),        QStringLiteral("Cheque")};
    // Positions 8 and 9 are Espécie and Total. Carregar swaps the same two cells under the same
    // flag; changing one place alone would put values under the wrong heading.
    if (lado_.totalAntesDaEspecie)
        colunas.swapItemsAt(8, 9);
    dbgBaixas->setColumnCount(int(colunas.size()));
    dbgBaixas->setHorizontalHeaderLabels(colunas);
    dbgBaixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgBaixas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgBaixas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgBaixas->verticalHeader()->hide();
    // The slot writes to labels created further down. That works because the table has no rows
    // yet, so no cell can become current before they exist.
    connect(dbgBaixas, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    if (lado_.escolheBaixa)
        connect(dbgBaixas, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });

    auto *baixo = new QWidget(this);
    auto *linhas = new LayoutCampos(baixo);
    auto linha = [&](const char *rotulo, QLabel *valor) {
        linhas->adicionarLinha(new QLabel(QString::fromUtf8(rotulo), baixo), valor, LarguraCampo::Natural);
    };
    lblContaMovimento = RotuloValor(baixo, "lblContaMovimento");
    lblPlanoContas = RotuloValor(baixo, "lblPlanoContas");
    lblHistorico = RotuloValor(baixo, "lblHistorico");
    lblUsuario = RotuloValor(baixo, "lblUsuario");
    lblTerminal = RotuloValor(baixo, "lblTerminal");
    lblData = RotuloValor(baixo, "lblData");
    lblHora = RotuloValor(baixo, "lblHora");
    pnlTotal = RotuloValor(baixo, "pnlTotal");
    linha(lado_.rotuloConta, lblContaMovimento);
    linha("Plano Contas", lblPlanoContas);
    linha("Histórico", lblHistorico);
    linha("Usuário", lblUsuario);
    linha("Terminal", lblTerminal);
    linha("Data", lblData);
    linha("Hora", lblHora);
    linha("Total", pnlTotal);

    cmdCheque = BotaoForm(this, "cmdCheque", QString::fromUtf8(lado_.textoCheque));
    cmdEstornar = BotaoForm(this, "cmdEstornar", QString::fromUtf8(lado_.textoEstornar));
    connect(cmdCheque, &QPushButton::clicked, this, [this] { AbrirCheque(); });
    connect(cmdEstornar, &QPushButton::clicked, this, [this] { Estornar(); });
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdCheque);
    botoes->addWidget(cmdEstornar);
    botoes->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(dbgBaixas, 1);
    v->addWidget(baixo);
    v->addLayout(botoes);
}

void VisaoBaixasTitulo::FormShow()
{
    Form::FormShow();
    Carregar();
}

// Row r of the table stands for baixas_[r], and atual depends on it: sorting the table alone would
// make the details, the cheque and the reversal act on another settlement.
void VisaoBaixasTitulo::Carregar()
{
    const int fatura = *lado_.faturaSelecionada;
    // baixas_ is replaced before the row count changes, since that change can move the current
    // cell and call mostrarAtual. A bill number of 0 gives an empty list without a read.
    baixas_ = fatura ? LerBaixasDaFaturaTitulo(lado_.baixa(), conexaoDoEstorno(), EmpresaAtual, fatura)
                     : std::vector<BaixaDaFaturaTitulo>{};
    dbgBaixas->setRowCount(int(baixas_.size()));
    Decimal total;
    for (int r = 0; r < int(baixas_.size()); ++r) {
        const BaixaDaFaturaTitulo &b = baixas_[size_t(r)];
        QStringList celulas = {QString::number(b.numero), TextoData(b.emissao),          TextoData(b.vencimento),
                               TextoData(b.dataBaixa),    QString::number(b.atraso),     TextoDinheiro(b.valorBaixado),
                               TextoDinheiro(b.juros),    TextoDinheiro(b.descontos),    b.especie,
                               TextoDinheiro(b.total),    QString::number(b.cheque)};
        if (lado_.totalAntesDaEspecie)
            celulas.swapItemsAt(8, 9);
        for (int c = 0; c < int(celulas.size()); ++c)
            dbgBaixas->setItem(r, c, new QTableWidgetItem(celulas[c]));
        total += b.total;
    }
    pnlTotal->setText(FormatFloat(QStringLiteral("#,###,##0.00"), total));
    // With three settlements, ultimaAtual selects row 2, otherwise row 0; an empty list has no row
    // to select.
    if (!baixas_.empty())
        dbgBaixas->setCurrentCell(lado_.ultimaAtual ? int(baixas_.size()) - 1 : 0, 0);
    // Called outright because currentCellChanged stays silent when the current cell is the same as
    // before, as can happen on a reload, or when an empty list leaves nothing to select.
    mostrarAtual();
}

// The pointer goes into baixas_ and is good only until the next Carregar. It is null when the
// table has no current row (-1).
const BaixaDaFaturaTitulo *VisaoBaixasTitulo::atual() const
{
    const int r = dbgBaixas->currentRow();
    return r >= 0 && r < int(baixas_.size()) ? &baixas_[size_t(r)] : nullptr;
}

void VisaoBaixasTitulo::mostrarAtual()
{
    const BaixaDaFaturaTitulo *b = atual();
    lblContaMovimento->setText(b ? b->contaCorrente : QString());
    lblPlanoContas->setText(b ? b->planoContas : QString());
    lblHistorico->setText(b ? b->historico : QString());
    lblUsuario->setText(b ? b->lactoUsuario : QString());
    lblTerminal->setText(b ? b->lactoTerminal : QString());
    lblData->setText(b ? TextoData(b->lactoData) : QString());
    lblHora->setText(b ? b->lactoHora : QString());
}

// With no current row the earlier selection is left alone, unlike Estornar, which sets it to 0.
void VisaoBaixasTitulo::escolher()
{
    if (const BaixaDaFaturaTitulo *b = atual())
        *lado_.baixaSelecionada = b->numero;
}

// The pointer may be null, and the callback must not keep it past a reload of the list.
void VisaoBaixasTitulo::AbrirCheque() { lado_.abrirCheque(atual()); }

// The right is checked here and again in Confirmar, because the reversal form can also be opened
// without passing through this view.
void VisaoBaixasTitulo::Estornar()
{
    if (!lado_.direito()) {
        Dialogs::Information(QString::fromUtf8(lado_.acessoNegado));
        return;
    }
    const BaixaDaFaturaTitulo *b = atual();
    *lado_.baixaSelecionada = b ? b->numero : 0;
    AbrirFormulario(QString::fromLatin1(lado_.classeEstorno));
}

bool VisaoBaixasTitulo::FormKeyDown(QKeyEvent *e)
{
    // Enter on a row picks its settlement, as a double click does
    if (lado_.escolheBaixa && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == dbgBaixas) {
        // Enter ends here and does not also reach the base class, where navigation keys are on.
        escolher();
        return true;
    }
    return Form::FormKeyDown(e);
}

// txtNumero is the only field to type in; the others are labels filled by mostrar.
EstornoTitulo::EstornoTitulo(const LadoEstorno &lado, QWidget *parent) : Form(parent), lado_(lado)
{
    setObjectName(QString::fromLatin1(lado_.classeEstorno));
    setCaption(QStringLiteral("Estorno"));
    setNavigationKeys(true);
    auto *pagina = new QWidget(this);
    auto *linhas = new LayoutCampos(pagina);
    txtNumero = new QLineEdit(pagina);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setMaximumWidth(110);
    auto linha = [&](const char *rotulo, QWidget *valor) {
        linhas->adicionarLinha(new QLabel(QString::fromUtf8(rotulo), pagina), valor, LarguraCampo::Natural);
    };
    lblFatura = RotuloValor(pagina, "lblFatura");
    lblParte = RotuloValor(pagina, lado_.nomeParte);
    lblTitulo = RotuloValor(pagina, "lblTitulo");
    lblParcela = RotuloValor(pagina, "lblParcela");
    lblVencimento = RotuloValor(pagina, "lblVencimento");
    lblValor = RotuloValor(pagina, "lblValor");
    lblValorBaixado = RotuloValor(pagina, lado_.nomeValor);
    lblDataBaixa = RotuloValor(pagina, lado_.nomeData);
    linha(lado_.rotuloNumero, txtNumero);
    linha("Fatura", lblFatura);
    linha(lado_.rotuloParte, lblParte);
    linha("Documento", lblTitulo);
    linha("Parcela", lblParcela);
    linha("Vencimento", lblVencimento);
    linha("Valor", lblValor);
    linha(lado_.rotuloValor, lblValorBaixado);
    linha(lado_.rotuloData, lblDataBaixa);
    cmdConfirmar = BotaoForm(this, "cmdConfirmar", QStringLiteral("&Confirmar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdConfirmar);
    botoes->addWidget(cmdSair);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pagina);
    v->addLayout(botoes);
}

// Shows the settlement handed over, with no message when it is not found, unlike Carregar. A
// selection of 0 leaves "0" in the field.
void EstornoTitulo::FormShow()
{
    Form::FormShow();
    txtNumero->setText(QString::number(*lado_.baixaSelecionada));
    mostrar(LerBaixaEstornoTitulo(lado_.baixa(), conexaoDoEstorno(), EmpresaAtual, *lado_.baixaSelecionada));
    txtNumero->setFocus();
}

// Changes mostrada_ and the labels together, so that Confirmar acts on what the user sees. Numbers
// and amounts are blanked when nothing was found, as they would otherwise show as figures.
void EstornoTitulo::mostrar(const BaixaEstornoTitulo &b)
{
    mostrada_ = b;
    lblFatura->setText(b.existe ? QString::number(b.fatura) : QString());
    lblParte->setText(b.parte.left(82));
    lblTitulo->setText(b.titulo);
    lblParcela->setText(b.existe ? QString::number(b.parcela) : QString());
    lblVencimento->setText(TextoData(b.vencimento));
    lblValor->setText(b.existe ? TextoDinheiro(b.valor) : QString());
    lblValorBaixado->setText(b.existe ? TextoDinheiro(b.valorBaixado) : QString());
    lblDataBaixa->setText(TextoData(b.dataBaixa));
}

// toInt gives 0 for text that is not a number, so such text is looked up as 0. The result is shown
// before the message: a failed search replaces the earlier settlement, and Confirmar can no longer
// act on it.
bool EstornoTitulo::Carregar()
{
    const BaixaEstornoTitulo b =
        LerBaixaEstornoTitulo(lado_.baixa(), conexaoDoEstorno(), EmpresaAtual, txtNumero->text().trimmed().toInt());
    mostrar(b);
    if (!b.existe) {
        Dialogs::Information(QString::fromUtf8(kAvisoBaixaNaoEncontrada));
        txtNumero->setFocus();
    }
    return b.existe;
}

void EstornoTitulo::Confirmar()
{
    if (txtNumero->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o número da baixa !"));
        return;
    }
    if (!lado_.direito()) {
        Dialogs::Information(QString::fromUtf8(lado_.acessoNegado));
        return;
    }
    if (!Dialogs::Confirm(QString::fromUtf8(lado_.confirmacao)))
        return;
    if (!mostrada_.existe)
        return; // nothing loaded: nothing to change
    // The number comes from the settlement on display, not from the field: with 12 loaded and 15
    // typed without Enter, 12 is reversed.
    const int numero = mostrada_.numero;
    bool feito = false;
    try {
        // Lives only inside the try block, so it is gone before a handler or the final message
        // opens a dialog.
        AguardeProcessando aguarde;
        feito = RepetirEmConflito(conexaoDoEstorno(), [&] {
            // The transaction is opened inside the lambda so that a repeated attempt gets a new
            // one. An exception from EstornarBaixaTitulo skips the commit, and ts is destroyed
            // uncommitted.
            TransactionScope ts(conexaoDoEstorno());
            const bool r = EstornarBaixaTitulo(lado_.baixa(), conexaoDoEstorno(), EmpresaAtual, numero);
            ts.commit();
            return r;
        });
    } catch (const RecusaTitulo &e) {
        // This handler and the next return before the fields are cleared, so the settlement stays
        // on screen and can be confirmed again.
        Dialogs::Warning(e.mensagem());
        return;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // Done whether feito is true or not. A second press of the button then meets an empty number
    // and stops at the first check.
    txtNumero->clear();
    mostrar(BaixaEstornoTitulo{});
    Dialogs::Information(feito ? QStringLiteral("Realizado com sucesso !") : QString::fromUtf8(kAvisoBaixaNaoEncontrada));
    txtNumero->setFocus();
}

bool EstornoTitulo::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero) {
        // A number not found keeps the key here and the focus on the field; a found one lets Enter
        // go on to Form.
        if (!Carregar())
            return true;
    }
    return Form::FormKeyDown(e);
}
