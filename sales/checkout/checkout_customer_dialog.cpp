#include "checkout_customer_dialog.h"

#include "customer_check_statement.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

int codigoDe(const QLineEdit *campo)
{
    bool ok = false;
    const int n = campo->text().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// opens the shared dataset on the code; true when the row is there
bool consultar(Query &sql, ClientDataSet &ds, int codigo)
{
    return codigo > 0 && AbrirConsulta(sql, ds, {codigo});
}

} // namespace

TFECHAMENTO_PRAZO::TFECHAMENTO_PRAZO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TFECHAMENTO_PRAZO"));
    setCaption(QStringLiteral("SISTEMA DE FATURAMENTO"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    raiz->addLayout(grade);
    const auto linha = [&](int n, const QString &rotulo, const char *campo, const char *nomeRotulo, int largura,
                           QLineEdit *&edit, QLabel *&label) {
        grade->addWidget(new QLabel(rotulo, this), n, 0);
        edit = ComNome(new QLineEdit(this), campo);
        edit->setMaxLength(largura);
        grade->addWidget(edit, n, 1);
        label = ComNome(new QLabel(this), nomeRotulo);
        grade->addWidget(label, n, 2);
    };
    linha(0, QStringLiteral("Cliente"), "txtCliente", "lblCliente", 7, txtCliente, lblCliente);
    linha(1, QStringLiteral("Forma Pagamento"), "txtFormaPagamento", "lblFormaPagamento", 5, txtFormaPagamento,
          lblFormaPagamento);
    linha(2, QStringLiteral("Vendedor"), "txtVendedor", "lblVendedor", 5, txtVendedor, lblVendedor);
    linha(3, QStringLiteral("Espécie"), "txtEspecie", "lblEspecie", 5, txtEspecie, lblEspecie);
    auto *barra = ComNome(new QStatusBar(this), "StatusBar1");
    barra->showMessage(QStringLiteral("<ESC> SAIR"));
    raiz->addWidget(barra);
    txtCliente->setFocus();
}

void TFECHAMENTO_PRAZO::pesquisar(QLineEdit *campo, const char *classe)
{
    const QString escolhido = AbrirPesquisa(QString::fromLatin1(classe)).trimmed();
    if (!escolhido.isEmpty() && escolhido != QLatin1String("0"))
        campo->setText(escolhido);
    campo->setFocus();
}

bool TFECHAMENTO_PRAZO::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // the two declared actions, "&Imprimir" (F7) and "&Sair" (F9), do nothing
    if (e->key() == Qt::Key_F7 || e->key() == Qt::Key_F9)
        return true;
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        if (w == txtCliente)
            pesquisar(txtCliente, "TPESQUISA_CLIENTE");
        else if (w == txtFormaPagamento)
            pesquisar(txtFormaPagamento, "TPESQUISA_FORMAPGTO");
        else if (w == txtVendedor)
            pesquisar(txtVendedor, "TPESQUISA_VENDEDOR");
        else if (w == txtEspecie)
            pesquisar(txtEspecie, "TPESQUISA_ESPECIE");
        return true;
    }
    if (enter) {
        if (w == txtCliente) {
            consultarCliente();
            return true;
        }
        if (w == txtFormaPagamento) {
            consultarFormaPagamento();
            return true;
        }
        if (w == txtVendedor) {
            consultarVendedor(true);
            return true;
        }
        if (w == txtEspecie) {
            consultarEspecie();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void TFECHAMENTO_PRAZO::consultarCliente()
{
    if (txtCliente->text().trimmed().isEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do cliente !!!"));
        txtCliente->setFocus();
        return;
    }
    const int codigo = codigoDe(txtCliente);
    if (!VIVudorov || !consultar(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, codigo)) {
        Dialogs::Error(QStringLiteral("Registro não localizado !!!"));
        txtCliente->setFocus();
        return;
    }
    ClientDataSet &c = VIVudorov->CLIENTE;
    selecoes_.cliente = codigo;
    lblCliente->setText(c.FieldByName(QStringLiteral("FANTASIA")).AsString());
    const long long vendedor = c.FieldByName(QStringLiteral("VENDEDOR")).AsInteger();
    txtVendedor->setText(vendedor > 0 ? QString::number(vendedor) : QString());
    if (vendedor > 0)
        consultarVendedor(false);
    if (c.FieldByName(QStringLiteral("BLOQUEADO")).AsString().trimmed() == QLatin1String("S"))
        Dialogs::Warning(QStringLiteral("ATENÇÃO: CLIENTE BLOQUEADO !!!"));
    txtFormaPagamento->setFocus();
}

void TFECHAMENTO_PRAZO::consultarFormaPagamento()
{
    const int codigo = codigoDe(txtFormaPagamento);
    if (!VIVudorov || !consultar(VIVudorov->SQL_FORMAPGTO, VIVudorov->FORMAPGTO, codigo)) {
        Dialogs::Warning(QStringLiteral("ATENÇÃO: FORMA DE PAGAMENTO SEM CADASTRO"));
        txtFormaPagamento->setFocus();
        return;
    }
    selecoes_.formaPagamento = codigo;
    lblFormaPagamento->setText(VIVudorov->FORMAPGTO.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    txtVendedor->setFocus();
}

// `avisar`: the clerk's Enter in the box (a salesperson copied from the
// customer row is shown when found and otherwise left for the clerk)
void TFECHAMENTO_PRAZO::consultarVendedor(bool avisar)
{
    const int codigo = codigoDe(txtVendedor);
    if (!VIVudorov || !consultar(VIVudorov->SQL_VENDEDOR, VIVudorov->VENDEDOR, codigo)) {
        lblVendedor->clear();
        if (avisar) {
            Dialogs::Warning(QStringLiteral("ATENÇÃO: VENDEDOR SEM CADASTRO"));
            txtVendedor->setFocus();
        }
        return;
    }
    selecoes_.vendedor = codigo;
    lblVendedor->setText(VIVudorov->VENDEDOR.FieldByName(QStringLiteral("NOME")).AsString());
    if (avisar)
        txtEspecie->setFocus();
}

void TFECHAMENTO_PRAZO::consultarEspecie()
{
    const int codigo = codigoDe(txtEspecie);
    if (!VIVudorov || !consultar(VIVudorov->SQL_ESPECIE, VIVudorov->ESPECIE, codigo)) {
        txtEspecie->setFocus();
        return;
    }
    selecoes_.especie = codigo;
    lblEspecie->setText(VIVudorov->ESPECIE.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    SelectNext(true);
}

void TFECHAMENTO_PRAZO::VerificarCliente()
{
    if (!VIVudorov || selecoes_.cliente == 0)
        return;
    const QDate hoje = QDate::currentDate();
    const DadosVerificacaoCliente d = LerVerificacaoCliente(VIVudorov->CONEXAO, EmpresaAtual, selecoes_.cliente, hoje);
    TextReport rel;
    bloqueada_ = MontarVerificacaoCliente(rel, d, hoje);
    rel.Fechar();
}
