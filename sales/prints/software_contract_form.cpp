/*
 * Lets the user look up a customer, adjust the fee and due day, and print either the contract or
 * its closing term. Finding a customer fills the two boxes through clienteLido; a button then
 * calls its method, which has dados collect everything into a DadosContrato, passes it to the free
 * printing function of the same name and closes the report. Both prints share the one CONTRATO
 * report, so each must close it before the next begins.
 */
#include "software_contract_form.h"

#include "core/report/format_float.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Plain digits with two decimals and no thousands grouping, since this text goes into an edit box
// that dados parses again.
QString valorContratoTexto(const Decimal &v) { return FormatFloat(QStringLiteral("0.00"), v); }

// Reports a failed close in a dialog, so a TextReportError from Fechar does not escape into the
// button's slot.
void fecharContrato(TextReport &rel)
{
    try {
        rel.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}
} // namespace

// The base class supplies the grid; this form adds its own fields in rows 1 to 3.
TfrmContratoSoftware::TfrmContratoSoftware(QWidget *parent)
    : FormCartaCliente("TfrmContratoSoftware", QStringLiteral("Emissão Contrato"),
                       QStringLiteral("Cliente não encontrado !"), parent)
{
    grade->addWidget(new QLabel(QStringLiteral("Valor Mensal"), this), 1, 0);
    txtValor = ComNome(new QLineEdit(valorContratoTexto(Decimal()), this), "txtValor");
    txtValor->setAlignment(Qt::AlignRight);
    // Accepts Brazilian number style with at most two decimals and no exponent. A validator only
    // limits typing and lets unfinished text stand, which is why dados parses the value again.
    auto *validador = new QDoubleValidator(0, 99999999.99, 2, txtValor);
    validador->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    validador->setNotation(QDoubleValidator::StandardNotation);
    txtValor->setValidator(validador);
    grade->addWidget(txtValor, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Dia Vencimento boleto"), this), 2, 0);
    txtDiaVencimento = ComNome(new QLineEdit(QStringLiteral("5"), this), "txtDiaVencimento");
    txtDiaVencimento->setValidator(new QIntValidator(1, 31, txtDiaVencimento));
    grade->addWidget(txtDiaVencimento, 2, 1);
    auto *botoes = new QHBoxLayout;
    cmdContrato = BotaoForm(this, "cmdContrato", QStringLiteral("Contrato"));
    cmdEncerramento = BotaoForm(this, "cmdEncerramento", QStringLiteral("Encerramento"));
    botoes->addStretch();
    botoes->addWidget(cmdContrato);
    botoes->addWidget(cmdEncerramento);
    grade->addLayout(botoes, 3, 0, 1, 2);
    // Inside the class these names mean the member methods, not the free functions that write the
    // report.
    connect(cmdContrato, &QPushButton::clicked, this, [this] { EmitirContrato(); });
    connect(cmdEncerramento, &QPushButton::clicked, this, [this] { TermoEncerramento(); });
}

// Replaces whatever was typed with the customer's own billing values. They can still be edited, as
// dados reads the boxes and not the record.
void TfrmContratoSoftware::clienteLido()
{
    txtValor->setText(valorContratoTexto(clienteEncontrado().cobrancaValor));
    txtDiaVencimento->setText(QString::number(clienteEncontrado().cobrancaDia));
}

// Returns false and leaves d untouched when there is no customer or the fee cannot be parsed. An
// empty or blank fee counts as 0.
bool TfrmContratoSoftware::dados(DadosContrato &d)
{
    if (!temCliente())
        return false;
    const auto valor = Decimal::parse(txtValor->text().trimmed().isEmpty() ? QStringLiteral("0") : txtValor->text());
    if (!valor) {
        Dialogs::Warning(QStringLiteral("Valor mensal inválido !!!"));
        txtValor->setFocus();
        return false;
    }
    const EmpresaImpressao e = EmpresaDasCartas();
    const ClienteImpressao &c = clienteEncontrado();
    d.empresaFantasia = e.fantasia;
    d.empresaEndereco = e.endereco;
    d.empresaCnpj = e.cnpj;
    d.empresaCidade = e.nomeCidade;
    d.empresaUf = e.uf;
    d.clienteRazao = c.razao;
    d.clienteFantasia = c.fantasia;
    d.clienteEndereco = c.endereco;
    d.clienteCidade = c.nomeCidade;
    d.clienteUf = c.uf;
    d.clienteCnpj = c.cnpj;
    d.clienteInscricao = c.inscricao;
    d.valorMensal = *valor;
    d.diaVencimento = txtDiaVencimento->text().toInt();
    d.hoje = QDate::currentDate();
    return true;
}

void TfrmContratoSoftware::EmitirContrato()
{
    DadosContrato d;
    // The :: on the call below is needed, because the plain name would find this method, which
    // takes no arguments.
    if (!dados(d))
        return;
    ::EmitirContrato(CONTRATO, d);
    fecharContrato(CONTRATO);
}

void TfrmContratoSoftware::TermoEncerramento()
{
    DadosContrato d;
    if (!dados(d))
        return;
    ::TermoEncerramento(CONTRATO, d);
    fecharContrato(CONTRATO);
}
