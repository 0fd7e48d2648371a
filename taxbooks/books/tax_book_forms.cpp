/*
 * Lets the user print the entry and exit books: a shared form takes the month, the page numbers
 * and the terms, and two derived forms add the buttons and the layout. Enter in the year turns the
 * typed month into inicio_ and fim_, and periodo() keeps the print buttons in step with those
 * dates. A button calls Imprimir with a callback; Imprimir checks the dates and boxes, reads the
 * company and runs the callback, which reads the rows and lays them out on RELATORIO. A derived
 * constructor must hand its buttons to adicionarBotoes, since periodo() works on that list.
 */
#include "tax_book_forms.h"

#include "entry_book.h"
#include "exit_book.h"

#include "taxbooks/period/fiscal_period.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

namespace
{

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QLineEdit *edit(QWidget *pai, const char *nome, int tamanho, int largura)
{
    auto *e = ComNome(new QLineEdit(pai), nome);
    e->setMaxLength(tamanho);
    e->setFixedWidth(largura);
    return e;
}

// Gives the number in the box, zero included, and nullopt for an empty box, letters, a negative
// number or one too large for an int.
std::optional<int> numero(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// the status text shown while the book's rows are read, cleared however
// the print ends
struct AvisoProcessamento {
    // The status bar must outlive this object, as the destructor writes to it again.
    explicit AvisoProcessamento(QStatusBar *sb) : sb_(sb) { sb_->showMessage(s("Aguarde... Processamento de dados...")); }
    ~AvisoProcessamento() { sb_->clearMessage(); }
    QStatusBar *sb_;
};

} // namespace

TRELREGISTRO::TRELREGISTRO(const QString &nome, const QString &titulo, QWidget *parent) : Form(parent)
{
    setObjectName(nome);
    setCaption(s("RELATÓRIO"));
    setNavigationKeys(true);

    lblTitulo = ComNome(new QLabel(titulo, this), "lblTitulo");
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    txtMes = edit(this, "txtMes", 2, 40);
    txtAno = edit(this, "txtAno", 4, 60);
    txtLivro = edit(this, "txtLivro", 4, 60);
    txtPaginaInicial = edit(this, "txtPaginaInicial", 6, 80);
    txtPaginaFinal = edit(this, "txtPaginaFinal", 6, 80);
    txtNumeroPaginas = edit(this, "txtNumeroPaginas", 5, 80);
    chkTermos = ComNome(new QCheckBox(s("Imprimir Termos Abertura/Encerramento"), this), "chkTermos");
    cmdSair = BotaoForm(this, "cmdSair", s("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);

    auto *root = new QVBoxLayout(this);
    root->addWidget(lblTitulo);
    auto *box = new QGroupBox(this);
    auto *g = new QFormLayout(box);
    auto *competencia = new QHBoxLayout;
    competencia->addWidget(txtMes);
    competencia->addWidget(new QLabel(s("/"), box));
    competencia->addWidget(txtAno);
    competencia->addStretch();
    g->addRow(s("Competência"), competencia);
    g->addRow(s("Número do Livro"), txtLivro);
    g->addRow(s("Página Inicial"), txtPaginaInicial);
    g->addRow(s("Página Final"), txtPaginaFinal);
    g->addRow(s("Número Páginas"), txtNumeroPaginas);
    g->addRow(chkTermos);
    root->addWidget(box);
    auto *botoes = new QHBoxLayout;
    botoes->setObjectName(QStringLiteral("pnlBotoes"));
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);
    root->addWidget(SB);

    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    // textEdited fires when the user types but not on setText, so only the user's own changes drop
    // the confirmed period, not the values FormShow and txtAnoKeyPress write.
    for (QLineEdit *e : {txtMes, txtAno})
        connect(e, &QLineEdit::textEdited, this, [this] { periodo(false); });
}

void TRELREGISTRO::adicionarBotoes(const QList<QPushButton *> &botoes)
{
    auto *l = findChild<QHBoxLayout *>(QStringLiteral("pnlBotoes"));
    // Counting from 0 puts the buttons in list order ahead of the stretch and cmdSair added by the
    // constructor; three buttons land at 0, 1 and 2.
    int i = 0;
    for (QPushButton *b : botoes)
        l->insertWidget(i++, b);
    // This replaces the list rather than adding to it, so one call must bring all the print
    // buttons of the form.
    botoes_ = botoes;
}

void TRELREGISTRO::FormShow()
{
    Form::FormShow();
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    for (QLineEdit *e : {txtLivro, txtPaginaInicial, txtPaginaFinal, txtNumeroPaginas})
        e->setText(QStringLiteral("1"));
    chkTermos->setChecked(true);
    periodo(false);
    txtMes->setFocus();
}

bool TRELREGISTRO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Done before the base class gets the key, so focusWidget() still names the box Enter was
    // pressed in.
    if (enter && focusWidget() == txtAno)
        txtAnoKeyPress();
    else if (enter && calculaPaginas_ && focusWidget() == txtPaginaFinal) {
        // Both pages count, hence the + 1: first page 2 and last page 51 give 50. If either box
        // holds no valid number, the page count stays as it was.
        const auto inicial = numero(txtPaginaInicial), final = numero(txtPaginaFinal);
        if (inicial && final)
            txtNumeroPaginas->setText(QString::number(*final - *inicial + 1));
    }
    return Form::FormKeyDown(e);
}

void TRELREGISTRO::txtAnoKeyPress()
{
    const auto mes = numero(txtMes);
    const std::optional<Competencia> c = mes ? CalcularCompetencia(*mes, txtAno->text()) : std::nullopt;
    // A refused month or year also drops a period confirmed earlier, so the buttons cannot print
    // dates that differ from the boxes.
    if (!c) {
        periodo(false);
        Dialogs::Warning(s("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    txtMes->setText(c->mes);
    txtAno->setText(c->ano);
    // The dates arrive as text and must match this pattern; fromString would otherwise give an
    // invalid date, and Imprimir refuses an invalid start.
    inicio_ = QDate::fromString(c->dataInicial, QStringLiteral("dd/MM/yyyy"));
    fim_ = QDate::fromString(c->dataFinal, QStringLiteral("dd/MM/yyyy"));
    periodo(true);
}

void TRELREGISTRO::periodo(bool confirmado)
{
    if (!confirmado)
        inicio_ = fim_ = QDate();
    for (QPushButton *b : botoes_)
        b->setEnabled(confirmado);
}

bool TRELREGISTRO::parametros(ParametrosLivro &p)
{
    const auto livro = numero(txtLivro), inicial = numero(txtPaginaInicial), final = numero(txtPaginaFinal),
               paginas = numero(txtNumeroPaginas);
    // The four boxes are checked before p is touched, so a refusal leaves p as it was.
    if (!livro || !inicial || !final || !paginas) {
        Dialogs::Warning(s("Atenção: Informe o número do livro e as páginas em algarismos !"));
        return false;
    }
    p.inicio = inicio_;
    p.fim = fim_;
    p.livro = *livro;
    p.paginaInicial = *inicial;
    p.paginaFinal = *final;
    p.numeroPaginas = *paginas;
    p.termos = chkTermos->isChecked();
    p.hoje = QDate::currentDate();
    return true;
}

void TRELREGISTRO::Imprimir(
    const std::function<QStringList(TextReport &, const EmpresaLivro &, const ParametrosLivro &)> &livro)
{
    ParametrosLivro p;
    // The click handlers are public and can be called while the buttons are disabled, so the
    // period is checked here as well.
    if (!inicio_.isValid()) {
        Dialogs::Warning(s("Atenção: Informe a competência e tecle Enter no ano !"));
        txtMes->setFocus();
        return;
    }
    if (!parametros(p))
        return;
    QStringList avisos;
    {
        // The inner scope ends the status text and the wait notice before a warning dialog opens,
        // and also when the callback throws.
        AvisoProcessamento aviso(SB);
        AguardeProcessando aguarde;
        const EmpresaLivro empresa = LerEmpresaLivro(VIVudorov->CONEXAO, EmpresaAtual);
        ConfigurarRelatorioLivro(RELATORIO, lblTitulo->text());
        avisos = livro(RELATORIO, empresa, p);
    }
    // The warnings are told one by one, in the order the callback returned them, before closing
    // the report brings up the preview.
    for (const QString &a : avisos)
        Dialogs::Information(a);
    RELATORIO.Fechar();
}

// ------------------------------------------------------------ entry book

TRELREGISTRO_ENTRADA::TRELREGISTRO_ENTRADA(QWidget *parent)
    : TRELREGISTRO(QStringLiteral("TRELREGISTRO_ENTRADA"), s("Registro - Entrada"), parent)
{
    cmdOK = BotaoForm(this, "cmdOK", s("&Imprimir"));
    adicionarBotoes({cmdOK});
    // The exit form does not ask for this, so there Enter in the last page leaves the page count
    // alone.
    setCalculaPaginas(true);
    connect(cmdOK, &QPushButton::clicked, this, &TRELREGISTRO_ENTRADA::cmdOKClick);
}

void TRELREGISTRO_ENTRADA::cmdOKClick()
{
    Imprimir([this](TextReport &r, const EmpresaLivro &e, const ParametrosLivro &p) {
        // The rows are read as an argument, so before the layout starts but still under the wait
        // notice of Imprimir. The empty list returned means no warnings to tell.
        ImprimirLivroEntrada(r, e, p, LerLivroEntrada(VIVudorov->CONEXAO, EmpresaAtual, Inicio(), Fim()));
        return QStringList();
    });
}

// ------------------------------------------------------------ exit book

TRELREGISTRO_SAIDA::TRELREGISTRO_SAIDA(QWidget *parent)
    : TRELREGISTRO(QStringLiteral("TRELREGISTRO_SAIDA"), s("Registro - Saída"), parent)
{
    cmdICMS = BotaoForm(this, "cmdICMS", s("Apuração ICMS"));
    cmdST = BotaoForm(this, "cmdST", s("Apuração Substituição Tributária"));
    cmdIPI = BotaoForm(this, "cmdIPI", s("Apuração IPI"));
    adicionarBotoes({cmdICMS, cmdST, cmdIPI});
    connect(cmdICMS, &QPushButton::clicked, this, &TRELREGISTRO_SAIDA::cmdICMSClick);
    connect(cmdST, &QPushButton::clicked, this, &TRELREGISTRO_SAIDA::cmdSTClick);
    connect(cmdIPI, &QPushButton::clicked, this, &TRELREGISTRO_SAIDA::cmdIPIClick);
}

void TRELREGISTRO_SAIDA::cmdICMSClick() { imprimir(VarianteSaida::ICMS); }
void TRELREGISTRO_SAIDA::cmdSTClick() { imprimir(VarianteSaida::ST); }
void TRELREGISTRO_SAIDA::cmdIPIClick() { imprimir(VarianteSaida::IPI); }

void TRELREGISTRO_SAIDA::imprimir(VarianteSaida v)
{
    // The same v goes to the reading and to the layout, so that rows read for one variant are not
    // laid out as another.
    Imprimir([this, v](TextReport &r, const EmpresaLivro &e, const ParametrosLivro &p) {
        return ImprimirLivroSaida(r, e, p, v, LerLivroSaida(VIVudorov->CONEXAO, EmpresaAtual, Inicio(), Fim(), v));
    });
}

// The names registered match the object names the constructors set; each factory call makes a new
// form without a parent.
[[gnu::cold]] void RegistrarLivrosFiscais()
{
    FormRegistry::registrar(QStringLiteral("TRELREGISTRO_ENTRADA"), [] { return new TRELREGISTRO_ENTRADA; });
    FormRegistry::registrar(QStringLiteral("TRELREGISTRO_SAIDA"), [] { return new TRELREGISTRO_SAIDA; });
}
