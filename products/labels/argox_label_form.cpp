#include "argox_label_form.h"

#include "barcode_label_form.h"
#include "barcode_labels.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/printer_port.h"
#include "core/report/report_page.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEtiquetaArgox::TfrmEtiquetaArgox(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEtiquetaArgox"));
    setCaption(QStringLiteral("Etiqueta Argox"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);

    auto *campos = new QFormLayout;
    auto *linhaProduto = new QHBoxLayout;
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setValidator(new QIntValidator(0, 999999999, txtProduto));
    txtProduto->setMaximumWidth(90);
    pnlDescricao = ComNome(new QLabel(this), "pnlDescricao");
    pnlDescricao->setFrameShape(QFrame::Panel);
    pnlDescricao->setFrameShadow(QFrame::Sunken);
    pnlDescricao->setMinimumWidth(320);
    linhaProduto->addWidget(txtProduto);
    linhaProduto->addWidget(pnlDescricao, 1);
    campos->addRow(QStringLiteral("Produto"), linhaProduto);
    txtPreco = ComNome(new QLineEdit(this), "txtPreco");
    txtPreco->setReadOnly(true);
    txtPreco->setMaximumWidth(110);
    campos->addRow(QStringLiteral("Preço Venda"), txtPreco);
    txtReferencia = ComNome(new QLineEdit(this), "txtReferencia");
    txtReferencia->setReadOnly(true);
    txtReferencia->setMaximumWidth(200);
    campos->addRow(QStringLiteral("Referência"), txtReferencia);
    txtQuantidade = ComNome(new QLineEdit(QStringLiteral("3"), this), "txtQuantidade");
    txtQuantidade->setMaximumWidth(90);
    campos->addRow(QStringLiteral("Quantidade Etiqueta"), txtQuantidade);
    cboTipo = ComNome(new QComboBox(this), "cboTipo");
    cboTipo->addItems({QStringLiteral("EAN13"), QStringLiteral("DUN14")});
    campos->addRow(QStringLiteral("Tipo Código Barras"), cboTipo);
    raiz->addLayout(campos);

    auto *notas = ComNome(new QLabel(this), "lblInstrucoes");
    notas->setText(QStringLiteral("1 - Instale o driver da impressora Argox OS-214plus na porta USB.\n"
                                  "2 - Compartilhe a impressora com o nome ArgoxPPLA.\n"
                                  "3 - Associe a porta LPT1 ao compartilhamento (NET USE).\n"
                                  "4 - Na instalação, a porta LPT1 deve apontar para essa impressora."));
    raiz->addWidget(notas);

    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setEnabled(false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QString TfrmEtiquetaArgox::ArquivoEtiquetas()
{
    return Deployment::current().mapDriveC(QStringLiteral("c:\\etiqueta.txt"));
}

void TfrmEtiquetaArgox::FormShow()
{
    Form::FormShow();
    if (ProdutoSelecionado > 0)
        txtProduto->setText(QString::number(ProdutoSelecionado));
    txtProduto->setFocus();
}

bool TfrmEtiquetaArgox::carregar(int produto)
{
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT PRODUTO AS CODIGO, DESCRICAO, CODIGOBARRAS AS EAN13, PRECO_VENDA AS PRECO, "
                            "REFERENCIA FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    const bool achou = !q.IsEmpty();
    const Decimal preco = dbvalue::toDecimal(q.value(QStringLiteral("PRECO")));
    codigo_ = q.value(QStringLiteral("CODIGO")).toString();
    ean13_ = q.value(QStringLiteral("EAN13")).toString();
    precoEtiqueta_ = achou ? FormatFloat(QStringLiteral("###,##0.00"), preco) : QString();
    pnlDescricao->setText(q.value(QStringLiteral("DESCRICAO")).toString());
    txtPreco->setText(achou ? FormatFloat(QStringLiteral("0.00"), preco) : QString());
    txtReferencia->setText(q.value(QStringLiteral("REFERENCIA")).toString());
    cmdOK->setEnabled(achou);
    return achou;
}

bool TfrmEtiquetaArgox::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtProduto && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (!carregar(txtProduto->text().trimmed().toInt())) {
            Dialogs::Information(QStringLiteral("Codigo não encontrado !!!"));
            txtProduto->setFocus();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void TfrmEtiquetaArgox::cmdOKClick()
{
    const int quantidade = QuantidadeArgox(txtQuantidade->text());
    if (quantidade < 0) {
        Dialogs::Warning(QStringLiteral("Informe a quantidade de etiquetas (um número inteiro) !"));
        txtQuantidade->setFocus();
        return;
    }
    ProdutoArgox p{codigo_, pnlDescricao->text(), ean13_, txtReferencia->text(), precoEtiqueta_};
    const QStringList linhas = cboTipo->currentText() == QLatin1String("DUN14")
                                   ? LinhasEtiquetaDUN14(p, quantidade)
                                   : LinhasEtiquetaArgox(p, EmpresaFantasia, quantidade);
    if (!GravarArquivoEtiquetas(ArquivoEtiquetas(), linhas))
        return;
    Dialogs::Information(QStringLiteral("concluido"));
    EnviarLPT1();
}

void TfrmEtiquetaArgox::EnviarLPT1()
{
    QFile f(ArquivoEtiquetas());
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::Error(QStringLiteral("O arquivo de etiquetas %1 não pode ser lido (%2).").arg(f.fileName(), f.errorString()));
        return;
    }
    const QByteArray dados = DadosPortaArgox(f.readAll());
    if (dados.isEmpty())
        return; // no label: nothing to send
    try {
        PrinterPort::enviar(dados, PrinterPort::destino(QStringLiteral("LPT1")));
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}
