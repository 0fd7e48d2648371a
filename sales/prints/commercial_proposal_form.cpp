/*
 * Collects the proposal's data on a form and prints it. The constructor fills the grid provided by
 * the base class from row 1 down, and EmitirProposta copies the customer, the company and the
 * widgets into a DadosProposta, has the letter written into PROPOSTA and closes the report. The
 * button and Enter in the subject both lead to that method, and nothing is printed until the base
 * class has a customer.
 */
#include "commercial_proposal_form.h"

#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmPropostaComercial::TfrmPropostaComercial(QWidget *parent)
    : FormCartaCliente("TfrmPropostaComercial", QStringLiteral("PROPOSTA COMERCIAL"),
                       QStringLiteral("Registro não localizado !!!"), parent)
{
    int l = 1;
    // Puts a label and a field on row l and then advances l, captured by reference, so the order
    // of the calls is the order on screen.
    auto campo = [&](const char *nome, const QString &rotulo, const QString &padrao) {
        grade->addWidget(new QLabel(rotulo, this), l, 0);
        auto *e = ComNome(new QLineEdit(padrao, this), nome);
        grade->addWidget(e, l++, 1, 1, 3);
        return e;
    };
    txtAtt = campo("txtAtt", QStringLiteral("A/C"), QString());
    txtAssunto = campo("txtAssunto", QStringLiteral("Assunto"), QStringLiteral("Proposta para implantação de sistema"));
    txtValor = campo("txtValor", QStringLiteral("Valor da Proposta"), QString());
    // The table gives the order on screen, which differs from the enum; c.modulo places the
    // pointer in modulos, so rows can be reordered freely. Every module needs a row, because
    // EmitirProposta calls isChecked on all the pointers and a missing one would be null.
    static const struct {
        ModuloProposta modulo;
        const char *nome, *rotulo;
        bool marcado;
    } caixas[] = {
        {ModFaturamento, "cboFaturamento", "Sistema de Faturamento", true},
        {ModCompras, "cboCompras", "Sistema de Compras", true},
        {ModEscrita, "cboEscrita", "Escrita Fiscal", true},
        {ModReceber, "cboReceber", "Conta a Receber", true},
        {ModCaixa, "cboCaixa", "Fluxo de Caixa", true},
        {ModPagar, "cboPagar", "Contas a Pagar", true},
        {ModServico, "cboServico", "Ordem de Serviços", true},
        {ModFolha, "cboFolha", "Folha Gerencial", false},
        {ModPonto, "cboPonto", "Ponto Eletrônico", false},
        {ModCheques, "cboCheques", "Cheques", true},
        {ModPdv, "cboPdv", "P.D.V - CHECK OUT", false},
    };
    int k = 0;
    for (const auto &c : caixas) {
        auto *cb = ComNome(new QCheckBox(QString::fromUtf8(c.rotulo), this), c.nome);
        cb->setChecked(c.marcado);
        modulos[c.modulo] = cb;
        // Two boxes to a row, in columns 1 and 2. With l at 4 the 11 boxes fill rows 4 to 9, and
        // rounding up below, (11 + 1) / 2 = 6, moves l to 10, clear of the half-filled last row.
        grade->addWidget(cb, l + k / 2, 1 + k % 2);
        ++k;
    }
    l += (k + 1) / 2;
    grade->addWidget(new QLabel(QStringLiteral("Observações"), this), l, 0);
    memo = ComNome(new QPlainTextEdit(this), "memo");
    grade->addWidget(memo, l++, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Valida da Proposta"), this), l, 0);
    txtValidade = ComNome(new QLineEdit(QStringLiteral("7"), this), "txtValidade");
    grade->addWidget(txtValidade, l, 1);
    grade->addWidget(new QLabel(QStringLiteral("Dias"), this), l++, 2);
    auto *botoes = new QHBoxLayout;
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(cmdImprimir);
    botoes->addWidget(cmdSair);
    grade->addLayout(botoes, l, 0, 1, 4);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { EmitirProposta(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

bool TfrmPropostaComercial::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (foco == txtAssunto && e->modifiers() == Qt::NoModifier &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Returning true ends the handling here, so the base class does not act on the same Enter.
        EmitirProposta();
        return true;
    }
    // in the notes Enter starts a new line; Down and Up still move on
    if (foco == memo && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
            SelectNext(e->key() == Qt::Key_Down);
            return true;
        }
        // Returning false without asking the base class leaves the key to the text field.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            return false;
    }
    return FormCartaCliente::FormKeyDown(e);
}

// Has the same name as the free function that writes the letter and hides it inside the class,
// hence the :: on the call below.
void TfrmPropostaComercial::EmitirProposta()
{
    if (!temCliente())
        return;
    const EmpresaImpressao empresa = EmpresaDasCartas();
    DadosProposta d;
    d.empresaFantasia = empresa.fantasia;
    d.empresaCidade = empresa.nomeCidade;
    d.clienteRazao = clienteEncontrado().razao;
    d.att = txtAtt->text();
    d.assunto = txtAssunto->text();
    d.valor = txtValor->text();
    d.validade = txtValidade->text();
    for (int m = 0; m < QuantidadeModulosProposta; ++m)
        d.modulos[m] = modulos[m]->isChecked();
    // Splitting an empty text would give a list with one empty string and take up a line of the
    // letter, so observacoes stays empty instead. Blank lines between notes are kept.
    const QString notas = memo->toPlainText();
    if (!notas.isEmpty())
        d.observacoes = notas.split(QLatin1Char('\n'));
    d.hoje = QDate::currentDate();
    ::EmitirProposta(PROPOSTA, d);
    // A failure while closing the report becomes a message, and the form stays open with its
    // fields as filled.
    try {
        PROPOSTA.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}
