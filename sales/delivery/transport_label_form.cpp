#include "transport_label_form.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "products/labels/barcode_label_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;

TfrmEtiquetaPedido::TfrmEtiquetaPedido(Connection *conexao, QWidget *parent) : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmEtiquetaPedido"));
    setCaption(QStringLiteral("Etiqueta Transporte"));
    setKeyPreview(true);
    setNavigationKeys(true);
    auto *g = new QGridLayout;
    int linha = 0;
    auto edit = [&](const char *nome, const QString &rotulo, const QString &inicial = QString()) {
        auto *e = ComNome(new QLineEdit(inicial, this), nome);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(e, linha++, 1);
        return e;
    };
    auto combo = [&](const char *nome, const QString &rotulo, const QStringList &itens, const QString &inicial) {
        auto *c = ComNome(new QComboBox(this), nome);
        c->addItems(itens);
        c->setCurrentText(inicial);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(c, linha++, 1);
        return c;
    };
    txtPedido = edit("txtPedido", QStringLiteral("Pedido"));
    txtOS = edit("txtOS", QStringLiteral("O.S."));
    pnl_cliente = ComNome(new QLabel(this), "pnl_cliente");
    pnl_destino = ComNome(new QLabel(this), "pnl_destino");
    g->addWidget(pnl_cliente, linha++, 1);
    g->addWidget(pnl_destino, linha++, 1);
    txtVolumes = edit("txtVolumes", QStringLiteral("Volumes"), QStringLiteral("1"));
    txtEspecie = edit("txtEspecie", QStringLiteral("Espécie"), QStringLiteral("CAIXAS"));
    QStringList quantidades;
    for (int i = 1; i <= 10; ++i)
        quantidades << QString::number(i);
    txtQuantidade = combo("txtQuantidade", QStringLiteral("Quantidade"), quantidades, QStringLiteral("3"));
    cboFrete = combo("cboFrete", QStringLiteral("Frete"), {QStringLiteral("CIF"), QStringLiteral("FOB")}, QStringLiteral("CIF"));
    txtPDManual = edit("txtPDManual", QStringLiteral("PD Manual"));
    txtOPManual = edit("txtOPManual", QStringLiteral("OP Manual"));
    txtOSManual = edit("txtOSManual", QStringLiteral("OS Manual"));
    txtPDSistema = edit("txtPDSistema", QStringLiteral("PD Sistema"));
    txtOPSistema = edit("txtOPSistema", QStringLiteral("OP Sistema"));
    txtOSSistema = edit("txtOSSistema", QStringLiteral("OS Sistema"));
    txtFiscalNF = edit("txtFiscalNF", QStringLiteral("NF-e"));
    txtFiscalCupom = edit("txtFiscalCupom", QStringLiteral("Cupom Fiscal"));
    txtFiscalServico = edit("txtFiscalServico", QStringLiteral("NF Serviço"));
    cboPorta = combo("cboPorta", QStringLiteral("Porta"), PortasEtiqueta(), QStringLiteral("LPT1"));
    cboDrive = combo("cboDrive", QStringLiteral("Impressora"),
                     {QStringLiteral("PPLA - Argox"), QStringLiteral("PPLB - Argox"), QStringLiteral("ZTL  - Zebra")},
                     QStringLiteral("PPLB - Argox"));
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Gerar Etiqueta"));
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("Enviar"));
    cmdEnviar->setVisible(false);
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { Gerar(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { Enviar(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdImprimir);
    b->addWidget(cmdEnviar);
    b->addWidget(cmdFinalizar);
    v->addLayout(b);
}

QString TfrmEtiquetaPedido::ArquivoEtiqueta() { return Deployment::current().mapDriveC(QStringLiteral("c:\\etiqueta.txt")); }

void TfrmEtiquetaPedido::FormShow()
{
    Form::FormShow();
    txtPedido->setText(PedidoSelecionado > 0 ? QString::number(PedidoSelecionado) : QString());
    txtPedido->setFocus();
}

void TfrmEtiquetaPedido::lerCliente(int cliente)
{
    LinhaLida l(*conexao_, QStringLiteral(
                               "SELECT C.RAZAO, C.FANTASIA, C.DDD, C.FONEI, C.ENDERECO, C.BAIRRO, C.CEP, C.COMPLEMENTO, "
                               "Z.DESCRICAO AS ZONA, CI.DESCRICAO AS CIDADE, CI.UF FROM CLIENTE C "
                               "LEFT JOIN CIDADE CI ON CI.CIDADE = C.CIDADE "
                               "LEFT JOIN ZONA Z ON Z.CIDADE = C.CIDADE AND Z.ZONA = C.ZONA WHERE C.CLIENTE = :CLIENTE"));
    cliente_ = EtiquetaTransporte{};
    if (l.p("CLIENTE", cliente).abrir()) {
        cliente_.razao = l.t("RAZAO");
        cliente_.fantasia = l.t("FANTASIA");
        cliente_.ddd = l.t("DDD");
        cliente_.fone = l.t("FONEI");
        cliente_.endereco = l.t("ENDERECO");
        cliente_.bairro = l.t("BAIRRO");
        cliente_.cep = l.t("CEP");
        cliente_.complemento = l.t("COMPLEMENTO");
        cliente_.zona = l.t("ZONA");
        cliente_.cidade = l.t("CIDADE");
        cliente_.uf = l.t("UF");
    }
    pnl_cliente->setText(cliente_.razao);
    pnl_destino->setText(cliente_.cidade);
}

void TfrmEtiquetaPedido::LocalizarPedido()
{
    bool ok = false;
    const int pedido = txtPedido->text().trimmed().toInt(&ok);
    LinhaLida p(*conexao_, QStringLiteral("SELECT P.CLIENTE, T.NOME AS TRANSPORTADOR, (SELECT FIRST 1 N.NF FROM NF_SAIDA N "
                                          "WHERE N.EMPRESA = P.EMPRESA AND N.PEDIDO = P.PEDIDO AND "
                                          "N.CANCELADA IS DISTINCT FROM 'S' ORDER BY N.NF DESC) AS NF FROM PEDIDO P "
                                          "LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = P.TRANSPORTADOR "
                                          "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"));
    if (!ok || !p.p("EMPRESA", EmpresaAtual).p("PEDIDO", pedido).abrir()) {
        Dialogs::Warning(QStringLiteral("Pedido não encontrado !"));
        txtPedido->setFocus();
        return;
    }
    lerCliente(p.i("CLIENTE"));
    cliente_.transportador = p.t("TRANSPORTADOR");
    txtFiscalNF->setText(QString::number(p.i("NF")));
    txtPDSistema->setText(QString::number(pedido));
    SelectNext();
}

void TfrmEtiquetaPedido::LocalizarOS()
{
    bool ok = false;
    const int os = txtOS->text().trimmed().toInt(&ok);
    LinhaLida l(*conexao_, QStringLiteral("SELECT CLIENTE FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    if (!ok || !l.p("EMPRESA", EmpresaAtual).p("NUMERO", os).abrir()) {
        Dialogs::Warning(QStringLiteral("OS Não Encontrada !!!"));
        txtOS->setFocus();
        return;
    }
    const QString transportador = cliente_.transportador;
    lerCliente(l.i("CLIENTE"));
    cliente_.transportador = transportador;
    txtOSSistema->setText(QString::number(os));
    SelectNext();
}

EtiquetaTransporte TfrmEtiquetaPedido::Etiqueta() const
{
    EtiquetaTransporte e = cliente_;
    e.pdManual = txtPDManual->text();
    e.opManual = txtOPManual->text();
    e.osManual = txtOSManual->text();
    e.pdSistema = txtPDSistema->text();
    e.opSistema = txtOPSistema->text();
    e.osSistema = txtOSSistema->text();
    e.nfe = txtFiscalNF->text();
    e.cupom = txtFiscalCupom->text();
    e.servico = txtFiscalServico->text();
    e.volumes = txtVolumes->text();
    e.frete = cboFrete->currentText();
    e.quantidade = txtQuantidade->currentText();
    return e;
}

void TfrmEtiquetaPedido::Gerar()
{
    const QString lingua = cboDrive->currentText().left(4);
    QStringList linhas;
    if (lingua == QLatin1String("PPLB"))
        linhas = LinhasTransportePPLB(Etiqueta());
    else if (lingua == QLatin1String("PPLA"))
        linhas = LinhasTransportePPLA(Etiqueta());
    else
        return; // the Zebra language is not written
    if (GravarArquivoEtiquetas(ArquivoEtiqueta(), linhas))
        cmdEnviar->setVisible(true);
}

void TfrmEtiquetaPedido::Enviar() { enviar(false); }

void TfrmEtiquetaPedido::EnviarPorLinhas() { enviar(true); }

void TfrmEtiquetaPedido::enviar(bool linhasCurtas)
{
    // only a port of the list reaches the printer layer
    const QString porta = cboPorta->currentText().trimmed();
    if (!PortasEtiqueta().contains(porta)) {
        Dialogs::Error(QStringLiteral("Porta inválida: %1").arg(porta));
        return;
    }
    if (linhasCurtas ? EnviarLinhasEtiquetas(ArquivoEtiqueta(), porta) : EnviarArquivoEtiquetas(ArquivoEtiqueta(), porta))
        cmdEnviar->setVisible(false);
}

bool TfrmEtiquetaPedido::FormKeyDown(QKeyEvent *e)
{
    if (TeclaEnter(e) && focusWidget() == txtPedido) {
        LocalizarPedido();
        return true;
    }
    if (TeclaEnter(e) && focusWidget() == txtOS && !txtOS->text().trimmed().isEmpty()) {
        LocalizarOS();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarEtiquetaTransporte()
{
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaPedido"), [] { return new TfrmEtiquetaPedido; });
}
