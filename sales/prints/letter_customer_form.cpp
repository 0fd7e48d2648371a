/*
 * Gives the customer letters their common code field and look-up, and registers the forms that
 * print them. F1 only fills in the code; Enter reads the customer into cliente_, calls clienteLido
 * so that the derived form can take the values, and moves on. temCliente tests that same cliente_,
 * so it has to be asked before printing.
 */
#include "letter_customer_form.h"

#include "commercial_proposal_form.h"
#include "software_contract_form.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FormCartaCliente::FormCartaCliente(const char *nome, const QString &titulo, const QString &avisoNaoEncontrado,
                                   QWidget *parent)
    : Form(parent), avisoNaoEncontrado_(avisoNaoEncontrado)
{
    setObjectName(QString::fromLatin1(nome));
    setCaption(titulo);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    grade = new QGridLayout;
    raiz->addLayout(grade);
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    txtCliente = ComNome(new QLineEdit(this), "txtCliente");
    grade->addWidget(txtCliente, 0, 1);
}

bool FormCartaCliente::temCliente()
{
    if (cliente_.cliente != 0)
        return true;
    Dialogs::Information(QStringLiteral("Atenção: informe um cliente cadastrado antes de imprimir !!!"));
    txtCliente->setFocus();
    return false;
}

bool FormCartaCliente::FormKeyDown(QKeyEvent *e)
{
    // These keys are taken before the base class sees them, otherwise Enter would move to the next
    // control without looking the customer up. In other controls, or with a modifier held, the
    // base class decides.
    if (focusWidget() == txtCliente && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F1) {
            const QString escolhido = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE")).trimmed();
            if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
                txtCliente->setText(escolhido);
            txtCliente->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            consultarCliente();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void FormCartaCliente::consultarCliente()
{
    bool ok = false;
    const int codigo = txtCliente->text().trimmed().toInt(&ok);
    // Empty text, letters, a number too big for int, zero, a negative code and a null VIVudorov
    // all give an empty customer, and so the same warning as an unknown code.
    cliente_ = ok && codigo > 0 && VIVudorov ? LerClienteImpressao(VIVudorov->CONEXAO, codigo) : ClienteImpressao{};
    if (cliente_.cliente == 0) {
        Dialogs::Warning(avisoNaoEncontrado_);
        txtCliente->setFocus();
        return;
    }
    clienteLido();
    SelectNext(true);
}

EmpresaImpressao EmpresaDasCartas()
{
    EmpresaImpressao e;
    if (VIVudorov)
        e = LerEmpresaImpressao(VIVudorov->CONEXAO);
    using namespace sql_nomeado;
    if (VIVudorov) {
        auto q = abrir(VIVudorov->CONEXAO,
                       QStringLiteral("SELECT FANTASIA, ENDERECO FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                       {{"EMPRESA", EmpresaAtual}});
        // The name and address of the EmpresaAtual row replace those read above; if there is no
        // such row, the earlier values stay.
        if (!q->IsEmpty()) {
            e.fantasia = texto(*q, "FANTASIA");
            e.endereco = texto(*q, "ENDERECO");
        }
    }
    return e;
}

[[gnu::cold]] void RegistrarFormulariosCartas()
{
    // The form is built only when the catalogue calls the function, a new one each time.
    FormRegistry::registrar(QStringLiteral("TfrmPropostaComercial"), [] { return new TfrmPropostaComercial; });
    FormRegistry::registrar(QStringLiteral("TfrmContratoSoftware"), [] { return new TfrmContratoSoftware; });
}
