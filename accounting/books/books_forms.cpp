/*
 * Builds the screens that print the journal, the ledger and the balance sheet, and runs each job
 * from the typed fields to the finished report. The base form creates the shared widgets and wires
 * the buttons; each subclass constructor then places them in rows and may add its own. Imprimir
 * follows one path in all three: convert the fields, read through LivrosContabeis, write to
 * RELATORIO and close it. The ledger also depends on an account range held in statics, which
 * confirming an account with Enter fills in. The balance sheet adds a correction of cents on F10,
 * which changes data instead of printing.
 */
#include "books_forms.h"

#include "book_data.h"
#include "book_pages.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/standard_report.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Gives the reads and writes of these screens the main data module's connection. Without the
// module it throws a logic_error instead of going through a null pointer.
Connection &conexao()
{
    if (!VIVudorov)
        throw std::logic_error("livros contábeis sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

// Qt reports the main Enter key and the keypad one as two different keys, so both are tested.
bool enter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

QString AvisoLancamentosSemPlano(int quantidade)
{
    return QStringLiteral("Atenção: %1 lançamento(s) do período com conta fora do plano de contas da empresa, "
                          "impresso(s) com o código de acesso da conta !!!")
        .arg(quantidade);
}

// ------------------------------------------------------------ the frame

FormLivroContabil::FormLivroContabil(const QString &classe, const QString &caption, const QString &titulo,
                                     QWidget *parent)
    : Form(parent)
{
    setObjectName(classe);
    setCaption(caption);
    setNavigationKeys(true);
    auto *layout = new QVBoxLayout(this);
    auto *lblTitulo = new QLabel(titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(lblTitulo);
    campos_ = new QFormLayout;
    layout->addLayout(campos_);
    // With an empty label, campo creates the widget but adds no row. Each subclass places it later
    // with linha, which lets the screens order the same fields differently.
    txtDTInicio = campo(QStringLiteral("txtDTInicio"), QString());
    txtDTFinal = campo(QStringLiteral("txtDTFinal"), QString());
    // The mask fixes the shape and admits digits only, but does not check the calendar: 31/02/2023
    // can be typed, and it is left to the conversion in inicio() and final() to judge it.
    for (QLineEdit *d : {txtDTInicio, txtDTFinal})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    txtPaginaInicial = campo(QStringLiteral("txtPaginaInicial"), QString());
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    layout->addLayout(botoes);
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    layout->addWidget(sb);
    // Imprimir is pure virtual in this class. The lambda calls it on the click, when the subclass
    // is fully built, so the subclass's version runs.
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QLineEdit *FormLivroContabil::campo(const QString &nome, const QString &rotulo, const QString &inicial)
{
    auto *e = new QLineEdit(inicial, this);
    e->setObjectName(nome);
    if (!rotulo.isEmpty())
        campos_->addRow(rotulo, e);
    return e;
}

QLabel *FormLivroContabil::painel(const QString &nome)
{
    auto *p = new QLabel(this);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    return p;
}

// Puts one to three widgets in one labelled row; null ones are skipped. The first gets stretch 0
// and the others 1, so a code field stays narrow while the panels beside it take the spare width.
void FormLivroContabil::linha(const QString &rotulo, QWidget *a, QWidget *b, QWidget *c)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : {a, b, c})
        if (w)
            h->addWidget(w, w == a ? 0 : 1);
    campos_->addRow(rotulo, h);
}

void FormLivroContabil::FormShow()
{
    // Each show refills both dates from the working period, so dates typed during an earlier show
    // are replaced.
    txtDTInicio->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    Form::FormShow();
}

QDate FormLivroContabil::inicio() const { return StandardReport::converterData(txtDTInicio->text()); }
QDate FormLivroContabil::final() const { return StandardReport::converterData(txtDTFinal->text()); }

int FormLivroContabil::paginaInicial() const
{
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " gives 12. An empty field or "1a" leaves ok
    // false and throws; the message quotes the text as typed. Only the integer form is checked,
    // not a range.
    const int p = txtPaginaInicial->text().trimmed().toInt(&ok);
    if (!ok)
        throw TextReportError(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(txtPaginaInicial->text()));
    return p;
}

// ------------------------------------------------------------ journal book

TRELCONTABILIDADE_DIARIO::TRELCONTABILIDADE_DIARIO(QWidget *parent)
    : FormLivroContabil(QStringLiteral("TRELCONTABILIDADE_DIARIO"), QStringLiteral("RELATÓRIO"),
                        QStringLiteral("Livro Diário"), parent)
{
    // The field comes prefilled with page 2 here, while the ledger and the balance sheet start
    // from 1; the user may type over it.
    txtPaginaInicial->setText(QStringLiteral("2"));
    linha(QStringLiteral("Página Inicial"), txtPaginaInicial);
    linha(QStringLiteral("Data Inicial"), txtDTInicio);
    linha(QStringLiteral("Data Final"), txtDTFinal);
}

void TRELCONTABILIDADE_DIARIO::Imprimir()
{
    // every conversion before anything is read or printed
    const int pagina = paginaInicial();
    const QDate de = inicio(), ate = final();
    const auto lancamentos = LivrosContabeis::LerDiario(conexao(), EmpresaAtual, de, ate);
    // The writer answers how many entries had an account outside the chart. The report is closed
    // before that count is shown, so the warning does not interrupt an unfinished report.
    const int semPlano = LivrosContabeis::EscreverDiario(RELATORIO, lancamentos, pagina, EmpresaFantasia);
    RELATORIO.Fechar();
    if (semPlano > 0)
        Dialogs::Warning(AvisoLancamentosSemPlano(semPlano));
}

// ------------------------------------------------------------ ledger book

QString &TRELCONTABILIDADE_RAZAO::ContaInicio()
{
    static QString conta;
    return conta;
}

QString &TRELCONTABILIDADE_RAZAO::ContaFinal()
{
    static QString conta;
    return conta;
}

TRELCONTABILIDADE_RAZAO::TRELCONTABILIDADE_RAZAO(QWidget *parent)
    : FormLivroContabil(QStringLiteral("TRELCONTABILIDADE_RAZAO"), QStringLiteral("RELATÓRIO"),
                        QStringLiteral("Livro Razão"), parent)
{
    txtPaginaInicial->setText(QStringLiteral("1"));
    txtContaInicial = campo(QStringLiteral("txtContaInicial"), QString());
    txtContaFinal = campo(QStringLiteral("txtContaFinal"), QString());
    pnl_contaInicial = painel(QStringLiteral("pnl_contaInicial"));
    pnl_descricaoContaInicial = painel(QStringLiteral("pnl_descricaoContaInicial"));
    pnl_contafinal = painel(QStringLiteral("pnl_contafinal"));
    pnl_descricaoContaFinal = painel(QStringLiteral("pnl_descricaoContaFinal"));
    linha(QStringLiteral("Data Inicial"), txtDTInicio);
    linha(QStringLiteral("Data Final"), txtDTFinal);
    linha(QStringLiteral("Página Inicial"), txtPaginaInicial);
    linha(QStringLiteral("Conta Inicial"), txtContaInicial, pnl_contaInicial, pnl_descricaoContaInicial);
    linha(QStringLiteral("Conta Final"), txtContaFinal, pnl_contafinal, pnl_descricaoContaFinal);
    sb->addPermanentWidget(new QLabel(this), 1);
}

// Turns the typed access code into an account of the working company. On success it stores the
// dotted code in the static for that end of the range and fills the two panels beside the field.
// On failure it warns, puts the focus back and leaves the earlier range and panels as they were.
bool TRELCONTABILIDADE_RAZAO::confirmarConta(QLineEdit *campo)
{
    bool ok = false;
    const int codigo = campo->text().trimmed().toInt(&ok);
    // Text that is not an integer becomes nullopt without a query, and so ends in the same warning
    // as a code the chart does not have.
    const auto conta = ok ? LivrosContabeis::ContaDoPlano(conexao(), EmpresaAtual, codigo) : std::nullopt;
    if (!conta) {
        Dialogs::Warning(AvisoContaNaoEncontradaRazao);
        campo->setFocus();
        return false;
    }
    // The field passed in decides which end of the range is written. What is kept is conta->conta,
    // not the typed number, because the ledger reads take dotted codes.
    const bool inicial = campo == txtContaInicial;
    (inicial ? ContaInicio() : ContaFinal()) = conta->conta;
    (inicial ? pnl_contaInicial : pnl_contafinal)->setText(conta->conta);
    (inicial ? pnl_descricaoContaInicial : pnl_descricaoContaFinal)->setText(conta->descricao);
    return true;
}

// Gives F1 and Enter a special meaning while one of the two account fields has the focus. Other
// keys, and keys pressed elsewhere on the form, go on to the base form.
bool TRELCONTABILIDADE_RAZAO::FormKeyDown(QKeyEvent *e)
{
    for (QLineEdit *campo : {txtContaInicial, txtContaFinal}) {
        if (!campo->hasFocus())
            continue;
        if (e->key() == Qt::Key_F1) {
            const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
            // An empty answer from the search keeps the text already there. A chosen code only
            // fills the field; it joins the range once Enter confirms it.
            if (!escolha.isEmpty())
                campo->setText(escolha);
            return true;
        }
        if (enter(e)) {
            // The focus moves on only when the account was found. True is returned in both cases,
            // so the base handler does not process the same Enter again.
            if (confirmarConta(campo))
                SelectNext();
            return true;
        }
    }
    return FormLivroContabil::FormKeyDown(e);
}

void TRELCONTABILIDADE_RAZAO::Imprimir()
{
    // Page and dates are converted before the first query, so a bad value throws before the status
    // bar or the report is touched.
    const int pagina = paginaInicial();
    const QDate de = inicio(), ate = final();
    sb->showMessage(QStringLiteral("Processando Lançamento da contabilidade..."));
    // The range comes from the statics, that is, from the accounts last confirmed, not from the
    // text now in the fields. The balances below use the same range and period, so the two lists
    // cover the same accounts.
    const auto lancamentos =
        LivrosContabeis::LerLancamentosRazao(conexao(), EmpresaAtual, ContaInicio(), ContaFinal(), de, ate);
    sb->showMessage(QStringLiteral("Processando Saldos..."));
    const auto saldos = LivrosContabeis::LerSaldosRazao(conexao(), EmpresaAtual, ContaInicio(), ContaFinal(), de, ate);
    // The dates are handed over as typed text, and the callback lets the writer show its progress
    // in the status bar.
    LivrosContabeis::EscreverRazao(RELATORIO, saldos, lancamentos, pagina, EmpresaFantasia,
                                   {txtDTInicio->text(), txtDTFinal->text()},
                                   [this](const QString &s) { sb->showMessage(s); });
    RELATORIO.Fechar();
}

// ------------------------------------------------------------ balance sheet

TRELBALANCO_PATRIMONIAL::TRELBALANCO_PATRIMONIAL(QWidget *parent)
    : FormLivroContabil(QStringLiteral("TRELBALANCO_PATRIMONIAL"), QStringLiteral("BALANCO PATRIMONIAL"),
                        QStringLiteral("Balanço Patrimonial"), parent)
{
    txtPaginaInicial->setText(QStringLiteral("1"));
    txtRodaPE = campo(QStringLiteral("txtRodaPE"), QString(), QStringLiteral("N"));
    // setText moves the cursor to the end, so its position is saved and restored; otherwise typing
    // in the middle of the text would jump. The handler does not trigger itself, because
    // textEdited is emitted for user edits and not for setText.
    connect(txtRodaPE, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = txtRodaPE->cursorPosition();
        txtRodaPE->setText(t.toUpper());
        txtRodaPE->setCursorPosition(pos);
    });
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // reading chkBalanco alone is enough to know the choice.
    chkBalancete = new QRadioButton(QStringLiteral("Balancete de Verificação"), this);
    chkBalancete->setObjectName(QStringLiteral("chkBalancete"));
    chkBalancete->setChecked(true);
    chkBalanco = new QRadioButton(QStringLiteral("Balanço Patrimonial"), this);
    chkBalanco->setObjectName(QStringLiteral("chkBalanco"));
    linha(QStringLiteral("Periodo"), txtDTInicio, new QLabel(QStringLiteral("Até"), this), txtDTFinal);
    linha(QStringLiteral("Página Inicial"), txtPaginaInicial);
    linha(QStringLiteral("Roda Pé"), txtRodaPE);
    linha(QString(), chkBalancete, chkBalanco);
    sb->showMessage(QStringLiteral("F10 - Corrigir centavos"));
}

void TRELBALANCO_PATRIMONIAL::Imprimir()
{
    LivrosContabeis::OpcoesBalanco o;
    o.paginaInicial = paginaInicial();
    const QDate de = inicio();
    o.final = final();
    o.finalTexto = txtDTFinal->text();
    o.hoje = QDate::currentDate();
    o.balanco = chkBalanco->isChecked();
    // Only S turns the footer on, in either case and with blanks around it: " s " counts as yes,
    // while N, an empty field or any other text counts as no.
    o.rodaPe = txtRodaPE->text().trimmed().toUpper() == QLatin1String("S");
    sb->showMessage(QStringLiteral("Aguarde... Processamento de dados..."));
    const auto contas = LivrosContabeis::LerBalanco(conexao(), EmpresaAtual, de, o.final);
    // The totals are computed from the list just read, without a second query, so they agree with
    // the lines that are printed.
    const auto totais = LivrosContabeis::TotalizarContas(contas);
    const auto empresa = LivrosContabeis::LerEmpresaLivros(conexao(), EmpresaAtual);
    LivrosContabeis::ImprimirBalanco(RELATORIO, contas, totais, empresa, o,
                                     [](const QString &aviso) { Dialogs::Information(aviso); });
    RELATORIO.Fechar();
    // Puts back the key hint that the waiting message replaced.
    sb->showMessage(QStringLiteral("F10 - Corrigir centavos"));
}

void TRELBALANCO_PATRIMONIAL::Centavos()
{
    // A masked field without input still returns its separators, "//", so a test for empty text
    // would not notice it. Looking for a digit does.
    if (!txtDTInicio->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
        Dialogs::Information(AvisoDataInicialBalanco);
        txtDTInicio->setFocus();
        return;
    }
    // Both dates are converted before the question, so an invalid one throws before the user is
    // asked to confirm. The confirmation and then the permission must both pass before any entry
    // is changed.
    const QDate de = inicio(), ate = final();
    if (!Dialogs::Confirm(PerguntaConfirmaOperacao))
        return;
    if (!PermissaoAlterar())
        return;
    const int n = LivrosContabeis::CorrigirCentavos(conexao(), EmpresaAtual, de, ate);
    Dialogs::Information(QStringLiteral("Concluido !!! %1 lançamento(s) corrigido(s).").arg(n));
}

// F10 is taken here whichever field has the focus; everything else goes to the base form.
bool TRELBALANCO_PATRIMONIAL::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        Centavos();
        return true;
    }
    return FormLivroContabil::FormKeyDown(e);
}
