/*
 * Runs the ledger screen: an account and a period are typed, the balances and entries computed,
 * and the list can then be narrowed, opened entry by entry or printed. Enter in the end date
 * starts the calculation, which remembers its account and dates; later filters and the printed
 * report work from those, not from what the fields hold at that moment. The entries last read are
 * kept in linhas_, row for row as in the table, so the current row serves as the index to the
 * footer details and to the entry to open.
 */
#include "ledger_form.h"

#include "consult_support.h"

#include "accounting/journal_entry.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/ui/progress_window.h"
#include "core/ui/read_only_table.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

const QString MascaraSaldo = QStringLiteral("###,###,##0.00");

} // namespace

// Builds the filter and balance panel, the table, the footer and the menu. The table's signals are
// connected last because mostrarAtual writes to the footer labels, which must exist by then.
TCONSULTA_RAZAO::TCONSULTA_RAZAO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_RAZAO"));
    setCaption(QStringLiteral("Consulta Razão"));
    setNavigationKeys(true);
    auto *topo = new QWidget(this);
    auto *g = new QGridLayout(topo);
    auto rotulo = [&](const char *t, int lin, int col) { g->addWidget(new QLabel(QString::fromUtf8(t), topo), lin, col); };
    txtConta = CampoContabil(topo, "txtConta", 90);
    lblDescricaoConta = PainelContabil(topo, "lblDescricaoConta");
    txtInicio = CampoContabil(topo, "txtInicio", 110);
    txtFinal = CampoContabil(topo, "txtFinal", 110);
    // The mask allows digits only and fixes the slashes, but 31/02 still fits it, so lerPeriodo
    // checks the date itself.
    for (QLineEdit *e : {txtInicio, txtFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    txtValorInicio = CampoContabil(topo, "txtValorInicio", 130);
    txtValorFinal = CampoContabil(topo, "txtValorFinal", 130);
    for (QLineEdit *e : {txtValorInicio, txtValorFinal}) {
        e->setPlaceholderText(QStringLiteral("R$ 0,00"));
        e->setAlignment(Qt::AlignRight);
    }
    txtHistorico = CampoContabil(topo, "txtHistorico", 400);
    pnlSaldoAnterior = PainelContabil(topo, "pnlSaldoAnterior");
    pnlDebito = PainelContabil(topo, "pnlDebito");
    pnlCredito = PainelContabil(topo, "pnlCredito");
    pnlSaldoAtual = PainelContabil(topo, "pnlSaldoAtual");
    rotulo("Conta", 0, 0);
    g->addWidget(txtConta, 0, 1);
    g->addWidget(lblDescricaoConta, 0, 2, 1, 5);
    rotulo("Data Inicial", 1, 0);
    g->addWidget(txtInicio, 1, 1);
    rotulo("Data Final", 1, 2);
    g->addWidget(txtFinal, 1, 3);
    rotulo("Consultar Valor", 2, 0);
    g->addWidget(txtValorInicio, 2, 1);
    rotulo("Até", 2, 2);
    g->addWidget(txtValorFinal, 2, 3);
    rotulo("Histórico", 3, 0);
    g->addWidget(txtHistorico, 3, 1, 1, 3);
    rotulo("Saldo Anterior", 0, 7);
    g->addWidget(pnlSaldoAnterior, 0, 8);
    rotulo("Débito", 1, 7);
    g->addWidget(pnlDebito, 1, 8);
    rotulo("Crédito", 2, 7);
    g->addWidget(pnlCredito, 2, 8);
    rotulo("Saldo Atual", 3, 7);
    g->addWidget(pnlSaldoAtual, 3, 8);

    dbgRazao = TabelaLeitura(this, "dbgRazao",
                             {QStringLiteral("Lançamento"), QStringLiteral("Data"), QStringLiteral("Histórico do Lançamento"),
                              QStringLiteral("Valor"), QStringLiteral("Lançamento")});
    auto *rodape = new QWidget(this);
    auto *r = new QGridLayout(rodape);
    lblDebito = PainelContabil(rodape, "lblDebito");
    lblCredito = PainelContabil(rodape, "lblCredito");
    lblUsuario = PainelContabil(rodape, "lblUsuario");
    lblTerminal = PainelContabil(rodape, "lblTerminal");
    lblData = PainelContabil(rodape, "lblData");
    lblHora = PainelContabil(rodape, "lblHora");
    // In this first loop col counts rows: the debit goes to row 0 and the credit to row 1. Each
    // value spans 7 columns, which with its title matches the 8 columns used by the four pairs
    // below.
    int col = 0;
    for (auto [t, w] : {std::pair{"Débito", lblDebito}, {"Crédito", lblCredito}}) {
        r->addWidget(new QLabel(QString::fromUtf8(t), rodape), col, 0);
        r->addWidget(w, col++, 1, 1, 7);
    }
    col = 0;
    for (auto [t, w] : {std::pair{"Usuário", lblUsuario}, {"Terminal", lblTerminal}, {"Data", lblData}, {"Hora", lblHora}}) {
        r->addWidget(new QLabel(QString::fromUtf8(t), rodape), 2, col++);
        r->addWidget(w, 2, col++);
    }
    auto *sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("SB"));
    sb->setSizeGripEnabled(false);
    sb->addWidget(new QLabel(QStringLiteral("F10 - Ferramentas"), sb));
    auto *v = new QVBoxLayout(this);
    v->addWidget(topo);
    v->addWidget(dbgRazao, 1);
    v->addWidget(rodape);
    v->addWidget(sb);
    montarMenu();
    connect(dbgRazao, &QTableWidget::currentCellChanged, this, [this] { mostrarAtual(); });
    connect(dbgRazao, &QTableWidget::cellDoubleClicked, this, [this] { abrirLancamento(); });
    setWindowState(Qt::WindowMaximized);
}

// Each entry becomes an action owned by the menu, with an object name of its own. The letter after
// the & is its shortcut key while the menu is open.
void TCONSULTA_RAZAO::montarMenu()
{
    mnuFerramentas = new QMenu(this);
    mnuFerramentas->setObjectName(QStringLiteral("mnuFerramentas"));
    auto item = [this](const char *nome, const char *texto, std::function<void()> f) {
        QAction *a = mnuFerramentas->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] { if (f) f(); });
    };
    // Gives back a function that opens the form when the item is chosen. It keeps only the pointer
    // to the class name, so pass a string literal, which lives as long as the program.
    auto abrir = [](const char *classe) { return [classe] { AbrirFormulario(QString::fromLatin1(classe)); }; };
    item("mnuImprimir", "&A - Imprimir Relatorio Razao", [this] { ImprimirRelatorio(); });
    item("mnuBaixaReceber", "&B - Baixa - Titulos Receber", abrir("TBAIXA_RECEBER"));
    item("mnuBaixaPagar", "&C - Baixa - Titulos Pagar", abrir("TBAIXA_PAGAR"));
    item("mnuNotaSaida", "&D - Nota Fiscal - Saida", abrir("TLCT_NFSAIDA"));
    item("mnuNotaEntrada", "&E - Nota Fiscal - Entrada", abrir("TLCT_NFENTRADA"));
    item("mnuCalculadora", "&F - Calculadora", abrir("TCalculadora"));
    item("mnuCalendario", "&G - Calendario", abrir("TCalendario"));
    item("mnuConsultaNota", "&H - Consulta - Baixa Financeira -  Nota Fiscal", abrir("TfrmConsultaContabilidade"));
    item("mnuFichaFinanceira", "&I - Ficha Financeira", abrir("TLCT_FICHA"));
    item("mnuFichaArmazenagem", "&J - Ficha Armazenagem", nullptr);
    item("mnuExtratoClientes", "&K - Extrato - Clientes", abrir("TEXTRATO_CLIENTE"));
    item("mnuExtratoFornecedores", "&L - Extrado - Fornecedores ", abrir("TEXTRATO_FORNECEDOR"));
}

// Account and period start from the values held in ContaSelecionada, DataInicial and DataFinal.
// Nothing is looked up or computed yet; that waits for Enter in the fields.
void TCONSULTA_RAZAO::FormShow()
{
    txtConta->setText(QString::number(ContaSelecionada));
    txtInicio->setText(DataInicial);
    txtFinal->setText(DataFinal);
    Form::FormShow();
}

// Looks up the typed code in the working company's chart and, if found, sets conta_ with its plan
// code and description. Empty or non-numeric text takes the same path as an unknown code: conta_
// becomes 0, a warning is shown and the focus returns to the field.
bool TCONSULTA_RAZAO::localizarConta()
{
    bool ok = false;
    const int codigo = txtConta->text().trimmed().toInt(&ok);
    const std::optional<ContaDoPlano> c =
        ok ? LerContaDoPlano(VIVudorov->CONEXAO, EmpresaAtual, codigo) : std::nullopt;
    if (!c) {
        conta_ = 0;
        lblDescricaoConta->clear();
        Dialogs::Warning(QStringLiteral("Conta Não Encontra !!!"));
        txtConta->setFocus();
        return false;
    }
    conta_ = codigo;
    contaPlano_ = c->conta;
    descricao_ = c->descricao;
    lblDescricaoConta->setText(c->descricao);
    return true;
}

// Stops at the first date that is not valid and puts the focus there. On false the output dates
// may be only partly set, so callers must not use them.
bool TCONSULTA_RAZAO::lerPeriodo(QDate &inicio, QDate &fim)
{
    for (QLineEdit *e : {txtInicio, txtFinal}) {
        const QDate d = DataDigitada(e->text());
        if (!d.isValid()) {
            Dialogs::Warning(QStringLiteral("'%1' não é uma data válida !").arg(e->text()));
            e->setFocus();
            return false;
        }
        (e == txtInicio ? inicio : fim) = d;
    }
    return true;
}

void TCONSULTA_RAZAO::calcular()
{
    // the balances and the list of the account typed, looked up first
    QDate inicio, fim;
    // The account is checked before the dates, so with both wrong only the account's warning
    // appears. On failure the method leaves before reading any balance or entry, and the previous
    // list stays.
    if (!localizarConta() || !lerPeriodo(inicio, fim))
        return;
    {
        // The wait window lives only for this block, so it is gone before the table is filled.
        JanelaAguarde aguarde(QStringLiteral("Aguarde. Calculando saldos..."));
        saldos_ = CalcularSaldosRazao(VIVudorov->CONEXAO, EmpresaAtual, conta_, inicio, fim);
        // The account and period behind these balances are kept apart from the input fields.
        // Typing another date afterwards does not alter what listar and the report use until the
        // next calculation.
        contaCalculada_ = conta_;
        inicio_ = inicio;
        fim_ = fim;
        calculado_ = true;
        pnlSaldoAnterior->setText(FormatFloat(MascaraSaldo, saldos_.anterior));
        pnlDebito->setText(FormatFloat(MascaraSaldo, saldos_.debito));
        pnlCredito->setText(FormatFloat(MascaraSaldo, saldos_.credito));
        pnlSaldoAtual->setText(FormatFloat(MascaraSaldo, saldos_.atual));
        // Read without a filter, so the list shown after a calculation holds the whole period,
        // whatever the amount and history fields contain.
        linhas_ = ListarRazao(VIVudorov->CONEXAO, EmpresaAtual, conta_, inicio, fim);
    }
    mostrarLinhas();
}

// Replaces the list with a filtered one. After a calculation it keeps to that account and period;
// before one it takes them from the fields, but does not set calculado_, so printing still asks
// for the balances first. The balance panels are left alone and go on showing the unfiltered
// totals.
void TCONSULTA_RAZAO::listar(const FiltroRazao &filtro)
{
    QDate inicio, fim;
    if (!calculado_) {
        if (!localizarConta() || !lerPeriodo(inicio, fim))
            return;
    } else {
        inicio = inicio_;
        fim = fim_;
    }
    linhas_ = ListarRazao(VIVudorov->CONEXAO, EmpresaAtual, calculado_ ? contaCalculada_ : conta_, inicio, fim, filtro);
    mostrarLinhas();
}

// Expects linhas_ to be replaced already, since changing the rows can fire currentCellChanged and
// so run mostrarAtual midway. The table owns the items it is given and deletes those they replace.
void TCONSULTA_RAZAO::mostrarLinhas()
{
    dbgRazao->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const LinhaRazao &l = linhas_[size_t(i)];
        const QString tipo = TipoLancamentoRazao(l.tipo);
        const QStringList celulas{QString::number(l.lancamento), l.data.toString(QStringLiteral("dd/MM/yyyy")), l.historico,
                                  FormatFloat(QStringLiteral("###,##0.00"), l.valor), tipo};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            if (c == 0 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 4 && tipo == QLatin1String("Encerramento"))
                item->setBackground(Qt::green);
            dbgRazao->setItem(i, c, item);
        }
    }
    // Selecting the first row sends no signal if it was current already, and an empty list selects
    // nothing. The direct call to mostrarAtual refreshes or clears the footer in both cases.
    if (!linhas_.empty())
        dbgRazao->setCurrentCell(0, 0);
    mostrarAtual();
}

void TCONSULTA_RAZAO::mostrarAtual()
{
    const int i = dbgRazao->currentRow();
    // With no current row, or one beyond the list, the footer is cleared so that it does not keep
    // the details of an earlier entry.
    if (i < 0 || i >= int(linhas_.size())) {
        for (QLabel *l : {lblDebito, lblCredito, lblUsuario, lblTerminal, lblData, lblHora})
            l->clear();
        return;
    }
    const LinhaRazao &l = linhas_[size_t(i)];
    // The code and the name go into a single arg call, which fills both places at once; a %
    // sequence inside the code is then not taken for a placeholder. Account 12 with code 1.1.01
    // and name Caixa shows as "12  1.1.01  Caixa".
    lblDebito->setText(QStringLiteral("%1  %2  %3").arg(l.contaDevedora).arg(l.contaDebito, l.debitoDescricao));
    lblCredito->setText(QStringLiteral("%1  %2  %3").arg(l.contaCredora).arg(l.contaCredito, l.creditoDescricao));
    lblUsuario->setText(l.usuario);
    lblTerminal->setText(l.terminal);
    lblData->setText(l.lctData.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(l.lctHora.toString(QStringLiteral("hh:mm:ss")));
}

void TCONSULTA_RAZAO::abrirLancamento()
{
    const int i = dbgRazao->currentRow();
    if (i < 0 || i >= int(linhas_.size()))
        return;
    // Set before the form is opened, so that the number is in place when TfrmContabilidade starts.
    LancamentoContabil = linhas_[size_t(i)].lancamento;
    // the entry form under its own item, whose rights it follows
    if (!AcessoMenu(QStringLiteral("MNULanamentoContabilidade"))) {
        Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        return;
    }
    AbrirFormulario(QStringLiteral("TfrmContabilidade"));
}

// Fills the report with the last calculation and leaves it open; closing it is up to the caller.
void TCONSULTA_RAZAO::MontarRelatorio(TextReport &relatorio) const
{
    RazaoImpresso dados;
    dados.conta = contaCalculada_;
    dados.contaPlano = contaPlano_;
    dados.descricao = descricao_;
    dados.inicio = inicio_;
    dados.fim = fim_;
    dados.saldoAnterior = saldos_.anterior;
    dados.emissao = QDateTime::currentDateTime();
    // The entries are read again instead of taken from linhas_, which may hold a filtered list.
    // The running balance starts at the opening balance and has to pass through the whole period,
    // so a missing entry would put each later balance out.
    if (calculado_)
        dados.linhas = ListarRazao(VIVudorov->CONEXAO, EmpresaAtual, contaCalculada_, inicio_, fim_);
    ImprimirRazao(relatorio, dados);
}

void TCONSULTA_RAZAO::ImprimirRelatorio()
{
    // Without a calculation there is no opening balance, account or period to print.
    if (!calculado_) {
        Dialogs::Warning(QStringLiteral("Calcule os saldos da conta antes de imprimir !!!"));
        return;
    }
    TextReport relatorio;
    // The preview is chosen before MontarRelatorio, because that call already opens the report and
    // writes its pages.
    relatorio.OpcoesPreview.Preview = true;
    MontarRelatorio(relatorio);
    try {
        relatorio.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// Handles the screen's own keys by the field in focus and returns true for those it has dealt
// with. What it does not treat goes to Form::FormKeyDown, including Enter in the start date and in
// the first amount.
bool TCONSULTA_RAZAO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->modifiers() & Qt::AltModifier) {
        if (e->key() == Qt::Key_H) {
            txtHistorico->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_V) {
            txtValorInicio->setFocus();
            return true;
        }
    }
    if (e->key() == Qt::Key_F10) {
        mnuFerramentas->popup(mapToGlobal(rect().center()));
        return true;
    }
    if (foco == dbgRazao) {
        if (enter) {
            abrirLancamento();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            txtConta->setFocus();
            return true;
        }
        // Returns without calling the base handler, leaving the arrows to the table so that they
        // move through its rows.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false;
    }
    if (foco == txtConta) {
        if (enter) {
            // The focus moves on only when the account exists; otherwise localizarConta has
            // already put it back here.
            if (localizarConta())
                SelectNext();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            // Cleared first so that an answer left from an earlier search is not taken for this
            // one. It is read as soon as AbrirFormulario returns; if it is blank or "0", the typed
            // account stays.
            RetornoPesquisa.clear();
            AbrirFormulario(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
            if (!RetornoPesquisa.trimmed().isEmpty() && RetornoPesquisa.trimmed() != QLatin1String("0"))
                txtConta->setText(RetornoPesquisa.trimmed());
            return true;
        }
        // Reuses the last search answer without opening the search again.
        if (e->key() == Qt::Key_F2) {
            if (!RetornoPesquisa.trimmed().isEmpty())
                txtConta->setText(RetornoPesquisa.trimmed());
            return true;
        }
    }
    if (enter && foco == txtFinal) {
        calcular();
        return true;
    }
    if (enter && foco == txtValorFinal) {
        const std::optional<Decimal> de = ValorDigitadoContabil(txtValorInicio->text());
        const std::optional<Decimal> ate = ValorDigitadoContabil(txtValorFinal->text());
        // Both amounts must be readable, in line with ListarRazao, which ignores a lone bound. On
        // a warning the current list stays as it is.
        if (!de || !ate) {
            Dialogs::Warning(QStringLiteral("Informe um valor válido !!!"));
            return true;
        }
        FiltroRazao f;
        f.valorDe = de;
        f.valorAte = ate;
        listar(f);
        return true;
    }
    if (enter && foco == txtHistorico) {
        // Each filter starts from a fresh FiltroRazao, so amount and history are not combined: the
        // newer search replaces the older. Enter on an empty history adds no condition and brings
        // back the full list.
        FiltroRazao f;
        // Put in capitals before the search, so where LIKE is case-sensitive only histories stored
        // in capitals are found.
        f.historico = txtHistorico->text().trimmed().toUpper();
        listar(f);
        return true;
    }
    return Form::FormKeyDown(e);
}
