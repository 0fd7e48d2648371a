#include "command_card.h"

#include "checkout_list.h"

#include "core/access/form_launcher.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"
#include "core/utils/conversion_error.h"
#include "core/utils/number_routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace sql_nomeado;

int PedidoDaFicha(Connection &c, int empresa, int ficha)
{
    LinhaLida l(c, QStringLiteral("SELECT FIRST 1 PEDIDO FROM PEDIDO WHERE EMPRESA = :EMPRESA AND FICHA = :FICHA "
                                  "ORDER BY PEDIDO DESC"));
    return l.p("EMPRESA", empresa).p("FICHA", ficha).abrir() ? l.i("PEDIDO") : 0;
}

TfrmConsultaFichaComando::TfrmConsultaFichaComando(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConsultaFichaComando"));
    setCaption(QStringLiteral("Pré Venda"));
    setKeyPreview(true);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(ComNome(new QLabel(QStringLiteral("FICHA COMANDO"), this), "pnlTitulo"));
    raiz->addWidget(new QLabel(QStringLiteral("INFORME O NUMERO"), this));
    txtNumero = ComNome(new QLineEdit(this), "txtNumero");
    txtNumero->setMaxLength(9);
    raiz->addWidget(txtNumero);
    pnlMensagem = ComNome(new QLabel(this), "pnlMensagem");
    raiz->addWidget(pnlMensagem);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    QPushButton *ok = BotaoForm(this, "btnOK", QStringLiteral("&OK"));
    QPushButton *fechar = BotaoForm(this, "btnFechar", QStringLiteral("&FECHAR"));
    botoes->addWidget(ok);
    botoes->addWidget(fechar);
    connect(ok, &QPushButton::clicked, this, [this] { Localizar(false); });
    connect(fechar, &QPushButton::clicked, this, [this] { Close(); });
    txtNumero->setFocus();
}

bool TfrmConsultaFichaComando::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtNumero && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Localizar(true);
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

bool TfrmConsultaFichaComando::Localizar(bool abrirCaixa)
{
    pnlMensagem->clear();
    bool ok = false;
    const int ficha = txtNumero->text().trimmed().toInt(&ok);
    // the card is looked up in the working company only: an order of
    // another company is never opened on the working one
    const int pedido = ok && VIVudorov ? PedidoDaFicha(VIVudorov->CONEXAO, EmpresaAtual, ficha) : 0;
    if (pedido == 0) {
        pnlMensagem->setText(QStringLiteral("Registro não localizado !!!"));
        return false;
    }
    AbrirConsulta(VIVudorov->SQL_PEDIDO, VIVudorov->PEDIDO, {EmpresaAtual, pedido});
    AbrirConsulta(VIVudorov->SQL_ITEM, VIVudorov->ITEM, {EmpresaAtual, pedido});
    PedidoSelecionado = pedido;
    FichaSelecionada = ficha;
    pnlMensagem->setText(QStringLiteral("FICHA LOCALIZADA"));
    if (abrirCaixa)
        AbrirFormulario(QStringLiteral("TfrmPedidoCaixa"));
    return true;
}

TfrmPedidoCaixa::TfrmPedidoCaixa(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmPedidoCaixa"));
    setCaption(QStringLiteral("Fechamento Financeiro"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    grdEspecie = TabelaLeitura(this, "grdEspecie", {QStringLiteral("ESPECIE"), QStringLiteral("DESCRICAO")});
    grdEspecie->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(grdEspecie);
    auto *campos = new QGridLayout;
    raiz->addLayout(campos);
    campos->addWidget(new QLabel(QStringLiteral("ESPECIE"), this), 0, 0);
    txtEspecie = ComNome(new QLineEdit(this), "txtEspecie");
    campos->addWidget(txtEspecie, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("TOTAL PEDIDO"), this), 1, 0);
    lblTotalPedido = ComNome(new QLabel(this), "lblTotalPedido");
    campos->addWidget(lblTotalPedido, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("VALOR RECEBIDO"), this), 2, 0);
    txtValorRecebido = ComNome(new QLineEdit(this), "txtValorRecebido");
    campos->addWidget(txtValorRecebido, 2, 1);
    campos->addWidget(new QLabel(QStringLiteral("TROCO"), this), 3, 0);
    lblTroco = ComNome(new QLabel(QStringLiteral("0.00"), this), "lblTroco");
    campos->addWidget(lblTroco, 3, 1);
    txtEspecie->setFocus();
}

void TfrmPedidoCaixa::FormShow()
{
    total_ = Decimal();
    if (VIVudorov && VIVudorov->PEDIDO.Active() && !VIVudorov->PEDIDO.IsEmpty() &&
        VIVudorov->PEDIDO.FindField(QStringLiteral("TOTAL_CALCULADO")))
        total_ = VIVudorov->PEDIDO.FieldByName(QStringLiteral("TOTAL_CALCULADO")).AsDecimal();
    lblTotalPedido->setText(FormatFloat(QStringLiteral("###,##0.00"), total_));
    txtValorRecebido->setText(FormatFloat(QStringLiteral("0.00"), Decimal(), QChar(), QLatin1Char('.')));
    if (VIVudorov) {
        auto q = abrir(VIVudorov->CONEXAO,
                       QStringLiteral("SELECT ESPECIE, DESCRICAO FROM ESPECIE WHERE EMPRESA = :EMPRESA AND PDV = 'S' "
                                      "ORDER BY DESCRICAO"),
                       {{"EMPRESA", EmpresaAtual}});
        grdEspecie->setRowCount(q->RecordCount());
        for (int i = 0; i < q->RecordCount(); ++i) {
            grdEspecie->setItem(i, 0, new QTableWidgetItem(QString::number(inteiro(*q, "ESPECIE", i))));
            grdEspecie->setItem(i, 1, new QTableWidgetItem(texto(*q, "DESCRICAO", i)));
        }
        if (q->RecordCount() > 0)
            grdEspecie->setCurrentCell(0, 0);
    }
    Form::FormShow();
    txtEspecie->setFocus();
}

bool TfrmPedidoCaixa::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (w == txtEspecie && enter) {
        posicionarEspecie();
        return Form::FormKeyDown(e);
    }
    if (w == txtValorRecebido) {
        lblTroco->setText(QStringLiteral("0.00"));
        if (enter) {
            calcularTroco();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void TfrmPedidoCaixa::posicionarEspecie()
{
    const QString codigo = txtEspecie->text().trimmed();
    for (int i = 0; i < grdEspecie->rowCount(); ++i) {
        if (grdEspecie->item(i, 0)->text() == codigo) {
            grdEspecie->setCurrentCell(i, 0);
            return;
        }
    }
}

void TfrmPedidoCaixa::calcularTroco()
{
    Decimal recebido;
    try {
        recebido = TextoParaValor(txtValorRecebido->text());
    } catch (const ErroConversao &) {
        Dialogs::Warning(QStringLiteral("Atenção: Valor inválido !!!"));
        txtValorRecebido->selectAll();
        return;
    }
    if (recebido > total_)
        lblTroco->setText(FormatFloat(QStringLiteral("###,##0.00"), TrocoDoPedido(recebido, total_)));
}
