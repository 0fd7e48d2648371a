/*
 * Collects the texts of a correction letter on a keyboard-driven form and hands them to
 * ImprimirCartaCorrecao in one CartaCorrecao. The customer code leads to the shared CLIENTE row:
 * consultarCliente opens it, and Listagem later takes the address from that row, not from the code
 * box. The lookup therefore has to come before printing, or the address lines reflect whatever
 * that row holds at the time. The invoice numbers, dates, reference lines and typed irregularities
 * are read straight from their boxes when the letter is printed.
 */
#include "correction_letter_form.h"

#include "core/access/form_launcher.h"
#include "core/data/clientdataset.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QFont>
#include <QRegularExpression>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The mask keeps the two slashes fixed and lets digits into the other places, with an underscore
// shown where nothing is typed yet. Because of it the box's text is not an empty string when
// blank, which is why the dates are read through textoData.
QLineEdit *editData(QWidget *pai, const char *nome)
{
    auto *e = ComNome(new QLineEdit(pai), nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// a date box prints as typed; one left blank prints empty
QString textoData(const QLineEdit *e)
{
    // A blank masked box still returns its separators, "//", so testing for an empty string would
    // not work. Looking for a digit does: "//" prints as nothing, while "05/03/2024" comes back
    // whole.
    const QString t = e->text();
    return t.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? t : QString();
}

// a column of the shared customer row; empty when it holds none
QString coluna(const char *nome)
{
    // Without the data module or an open row the answer is an empty text, so callers can print or
    // show the result with no check of their own.
    if (!VIVudorov)
        return {};
    ClientDataSet &ds = VIVudorov->CLIENTE;
    if (!ds.Active() || ds.IsEmpty())
        return {};
    const Field *f = ds.FindField(QString::fromLatin1(nome));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Builds the widgets row by row: l is the current grid row, and the last widget of a row advances
// it with l++. A new field has to keep that pattern or it lands on top of its neighbour.
TCARTACORRECAO::TCARTACORRECAO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCARTACORRECAO"));
    setCaption(QStringLiteral("MANUTENÇÃO CARTA DE CORREÇÃO"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    int l = 0;
    g->addWidget(new QLabel(QStringLiteral("CLIENTE"), this), l, 0);
    txtCliente = ComNome(new QLineEdit(this), "txtCliente");
    pnlCliente = ComNome(new QLabel(QStringLiteral("<...>"), this), "pnlCliente");
    g->addWidget(txtCliente, l, 1);
    g->addWidget(pnlCliente, l++, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("N/ NOTA FISCAL NR"), this), l, 0);
    txtNossaNF = ComNome(new QLineEdit(this), "txtNossaNF");
    g->addWidget(txtNossaNF, l, 1);
    g->addWidget(new QLabel(QStringLiteral("EMISSAO"), this), l, 2);
    txtNossaEmissao = editData(this, "txtNossaEmissao");
    g->addWidget(txtNossaEmissao, l++, 3);
    g->addWidget(new QLabel(QStringLiteral("S/ NOTA FISCAL NR"), this), l, 0);
    txtSuaNF = ComNome(new QLineEdit(this), "txtSuaNF");
    g->addWidget(txtSuaNF, l, 1);
    g->addWidget(new QLabel(QStringLiteral("EMISSAO"), this), l, 2);
    txtSuaEmissao = editData(this, "txtSuaEmissao");
    g->addWidget(txtSuaEmissao, l++, 3);
    g->addWidget(new QLabel(QStringLiteral("REFERENTE"), this), l, 0);
    txtReferente1 = ComNome(new QLineEdit(QStringLiteral("CORREÇÃO DE DOCUMENTO FISCAL"), this), "txtReferente1");
    g->addWidget(txtReferente1, l++, 1, 1, 4);
    txtReferente2 = ComNome(new QLineEdit(QStringLiteral("E COMUNICAÇÃO DE INCORRECOES"), this), "txtReferente2");
    g->addWidget(txtReferente2, l++, 1, 1, 4);
    raiz->addLayout(g);

    // the 29 kinds, in two columns as printed
    auto *lista = ComNome(new QLabel(this), "lblIrregularidades");
    QString texto;
    const auto &itens = IrregularidadesCarta();
    // Row i pairs kind i with kind i + 15. With 29 kinds the last row, i = 14, has no partner,
    // since 14 + 15 = 29 is past the end, so the test there keeps the index inside the array.
    for (int i = 0; i < 15; ++i)
        texto += itens[i].leftJustified(45) + (i + 15 < 29 ? itens[i + 15] : QString()) + QLatin1Char('\n');
    // Trimming drops the final newline and the padding after the unpaired fifteenth kind.
    lista->setText(texto.trimmed());
    // The second column lines up by padding the first to 45 characters, which needs a fixed-width
    // font.
    lista->setFont(QFont(QStringLiteral("Monospace")));
    raiz->addWidget(lista);
    raiz->addWidget(new QLabel(QStringLiteral("IRREGULARIDADE(S):"), this));
    memIrregularidades = ComNome(new QPlainTextEdit(this), "memIrregularidades");
    raiz->addWidget(memIrregularidades);

    auto *botoes = new QHBoxLayout;
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Listagem(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

// Takes the keys that need special treatment here and returns true for them; the rest go to the
// base form. The tests require that no modifier is held, so combinations such as Shift+Enter also
// reach the base.
bool TCARTACORRECAO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (foco == txtCliente && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F1) {
            const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
            // An empty answer or "0" counts as no choice and leaves the code already typed in
            // place.
            if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
                txtCliente->setText(escolhido);
            // F1 fills in the code without loading the customer. Focus returns to the box so that
            // Enter can then run consultarCliente.
            txtCliente->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            consultarCliente();
            return true;
        }
    }
    // inside the box Enter starts a new line; Down and Up still move on
    if (foco == memIrregularidades && e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        SelectNext(e->key() == Qt::Key_Down);
        return true;
    }
    return Form::FormKeyDown(e);
}

// Loads the typed code into the shared CLIENTE dataset, which Listagem depends on. A blank or
// non-numeric code, a missing data module and a failed query all end in the same warning, with
// focus back on the code.
void TCARTACORRECAO::consultarCliente()
{
    bool ok = false;
    const int codigo = txtCliente->text().trimmed().toInt(&ok);
    // The order of the tests matters: codigo is used after the conversion succeeded, and VIVudorov
    // is dereferenced after the null test.
    if (ok && VIVudorov && AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {codigo})) {
        pnlCliente->setText(coluna("FANTASIA"));
        SelectNext(true);
        return;
    }
    pnlCliente->setText(QStringLiteral("<...>"));
    Dialogs::Warning(QStringLiteral("Registro não localizado !!! "));
    txtCliente->setFocus();
}

void TCARTACORRECAO::Listagem()
{
    CartaCorrecao c;
    c.razao = coluna("RAZAO");
    c.endereco = coluna("ENDERECO");
    c.cidade = coluna("NOME_CIDADE");
    c.uf = coluna("NOME_UF");
    c.referente1 = txtReferente1->text();
    c.referente2 = txtReferente2->text();
    c.nossaNF = txtNossaNF->text();
    c.nossaEmissao = textoData(txtNossaEmissao);
    c.suaNF = txtSuaNF->text();
    c.suaEmissao = textoData(txtSuaEmissao);
    const QString digitado = memIrregularidades->toPlainText();
    // Splitting an empty string gives a list with one empty entry, so the test keeps the list
    // truly empty. Blank lines inside the text survive: "A", an empty line and "B" become three
    // entries and take three printed rows.
    if (!digitado.isEmpty())
        c.irregularidades = digitado.split(QLatin1Char('\n'));
    c.cidadeEmpresa = EmpresaNomeCidade;
    c.empresaFantasia = EmpresaFantasia;
    c.hoje = QDate::currentDate();
    ImprimirCartaCorrecao(RELATORIO, c);
    // Closes the report that ImprimirCartaCorrecao opened; the two calls belong together.
    RELATORIO.Fechar();
}

// Registers a factory under the class name. No form is built at this point; each call of the
// lambda makes a new one without a parent.
[[gnu::cold]] void RegistrarCartaCorrecao()
{
    FormRegistry::registrar(QStringLiteral("TCARTACORRECAO"), [] { return new TCARTACORRECAO; });
}
