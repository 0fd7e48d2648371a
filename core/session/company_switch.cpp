#include "company_switch.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/login/login_form.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <limits>

namespace {

QString texto(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

} // namespace

TTROCA_EMPRESA::TTROCA_EMPRESA(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TTROCA_EMPRESA"));
    setCaption(QStringLiteral("TROCA EMPRESA"));
    setFixedSize(536, 141);
    setKeyPreview(true);

    lblEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblEmpresa->setGeometry(16, 40, 64, 24);

    txtEmpresa = new QLineEdit(this);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtEmpresa->setGeometry(84, 40, 80, 24);
    txtEmpresa->setValidator(new QIntValidator(0, std::numeric_limits<qint16>::max(), txtEmpresa));

    lblContratante = new QLabel(QStringLiteral("<>"), this);
    lblContratante->setObjectName(QStringLiteral("lblContratante"));
    lblContratante->setGeometry(176, 40, 344, 24);
    lblContratante->setTextFormat(Qt::PlainText);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 141 - 22, 536, 22);

    txtEmpresa->setFocus();
}

void TTROCA_EMPRESA::FormShow()
{
    // centred on the window that opened it
    QWidget *principal = QApplication::activeWindow();
    if (principal && principal != this)
        move(principal->frameGeometry().center() - rect().center());
    trocou_ = false;
    txtEmpresa->setFocus();
    Form::FormShow();
}

bool TTROCA_EMPRESA::ConsultarEmpresa()
{
    bool numero = false;
    const int codigo = txtEmpresa->text().trimmed().toInt(&numero);
    // company codes are small integers; anything else has no row
    numero = numero && codigo >= 0 && codigo <= std::numeric_limits<qint16>::max();
    ClientDataSet &empresa = VIVudorov->EMPRESA;
    if (!numero || !AbrirConsulta(VIVudorov->SQL_EMPRESA, empresa, {codigo})) {
        // the shared company row stays the working company's
        if (numero)
            AbrirConsulta(VIVudorov->SQL_EMPRESA, empresa, {CodigoEmpresa});
        Dialogs::Information(QStringLiteral("Empresa Sem Cadastro !!!"));
        txtEmpresa->setFocus();
        return false;
    }

    lblContratante->setText(texto(empresa, "FANTASIA"));
    // the state and the name of the company's city are the calculated UF
    // and NOME_CIDADE of the company row, found in the city register (not
    // the copies the row keeps)
    CopiarDadosEmpresa(texto(empresa, "UF"));
    trocou_ = true;
    setModalResult(mrOk);
    return true;
}

void TTROCA_EMPRESA::pesquisar()
{
    txtEmpresa->setText(AbrirPesquisa(QStringLiteral("TPESQUISA_EMPRESA")));
    txtEmpresa->setFocus();
}

bool TTROCA_EMPRESA::FormKeyDown(QKeyEvent *e)
{
    const int k = e->key();
    if (k == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (focusWidget() == txtEmpresa) {
        if (k == Qt::Key_F1) {
            pesquisar();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (txtEmpresa->text().trimmed().isEmpty())
                pesquisar();
            else
                ConsultarEmpresa();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}
