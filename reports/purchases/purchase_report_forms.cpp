/*
 * Sets up the filter panels of the purchase reports on top of a shared form template. The
 * constructors pass the form name and captions to the base, then switch on what the report needs:
 * a date range, a supplier code, or nothing for the pending orders.
 */
#include "purchase_report_forms.h"

#include <QLineEdit>
#include <QPushButton>

TRELCOMPRAS_PERIODO::TRELCOMPRAS_PERIODO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELCOMPRAS_PERIODO"), QStringLiteral("RELATORIO"), QStringLiteral("Compras"),
                           conexao, parent)
{
    setUsaPeriodo(true);
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    txtDTInicio->setObjectName(QStringLiteral("txtDTInicial"));
}

TRELCOMPRAS_FORNECEDOR::TRELCOMPRAS_FORNECEDOR(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELCOMPRAS_FORNECEDOR"), QStringLiteral("RELATORIO"),
                           QStringLiteral("Compras"), conexao, parent)
{
    setUsaPeriodo(true);
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    txtDTInicio->setObjectName(QStringLiteral("txtDTInicial"));
    // The key FORNECEDOR given here is the parameter that RelComprasFornecedor::preparar asks for;
    // if the two differ, the run stops for want of a supplier.
    CodigoRelatorio c = relestoque::CodigoDoRegistro(RegistroEstoque::Fornecedor, QStringLiteral("txtFornecedor"),
                                                     QStringLiteral("pnlFornecedor"), QStringLiteral("Fornecedor"),
                                                     QStringLiteral("FORNECEDOR"), conexao);
    c.avisoNaoLocalizado.clear();
    c.painelNaoLocalizado = QStringLiteral("SEM CADASTRO");
    QLineEdit *e = adicionarCodigo(c);
    // Focus goes from the supplier code to the start date, in the order the form is filled in.
    setTabOrder(e, txtDTInicio);
    // Has to stay on while both buttons are hidden below, since the form then shows no button to
    // print with.
    setEnterImprime(true);
    cmdImprimir->hide();
    cmdSair->hide();
}

TRELCOMPRAS_PRODUTO::TRELCOMPRAS_PRODUTO(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELCOMPRAS_PRODUTO"), QStringLiteral("RELATÓRIO"), QStringLiteral("Compras"),
                           conexao, parent)
{
    setUsaPeriodo(true);
    setRotulosData(QStringLiteral("Data Incial"), QStringLiteral("Data Final"));
}

TRELCompras_Pendentes::TRELCompras_Pendentes(Connection *conexao, QWidget *parent)
    : FormRelatorioEstoque(QStringLiteral("TRELCompras_Pendentes"), QStringLiteral("RELATÓRIO"),
                           QStringLiteral("Ordem Compras - Pendente"), conexao, parent)
{
}
