#include "barcode_label_form.h"

#include "argox_label_form.h"

#include "barcode_labels.h"

#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/printer_port.h"
#include "core/report/report_page.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmEtiquetaCodigoBarra::TfrmEtiquetaCodigoBarra(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEtiquetaCodigoBarra"));
    setCaption(QStringLiteral("Etiquetas - Codigo de Barras"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);

    auto *campos = new QFormLayout;
    auto *linhaProduto = new QHBoxLayout;
    txtProduto = ComNome(new QLineEdit(this), "txtProduto");
    txtProduto->setValidator(new QIntValidator(0, 999999999, txtProduto));
    txtProduto->setMaximumWidth(90);
    txtProduto->setToolTip(QStringLiteral("Pressione [F1]"));
    pnlDescricao = ComNome(new QLabel(this), "pnlDescricao");
    pnlDescricao->setFrameShape(QFrame::Panel);
    pnlDescricao->setFrameShadow(QFrame::Sunken);
    pnlDescricao->setMinimumWidth(320);
    linhaProduto->addWidget(txtProduto);
    linhaProduto->addWidget(pnlDescricao, 1);
    campos->addRow(QStringLiteral("Produto"), linhaProduto);
    txtQuantidade = ComNome(new QLineEdit(QStringLiteral("1"), this), "txtQuantidade");
    txtQuantidade->setMaximumWidth(90);
    campos->addRow(QStringLiteral("Quantidade Etiquetas"), txtQuantidade);
    raiz->addLayout(campos);

    auto *grupos = new QHBoxLayout;
    auto *codigo = ComNome(new QGroupBox(QStringLiteral("Gerar Código Barras"), this), "rgCodigo");
    auto *lc = new QVBoxLayout(codigo);
    rbInterno = ComNome(new QRadioButton(QStringLiteral("Utilizar Código Interno"), codigo), "rbInterno");
    rbEAN13 = ComNome(new QRadioButton(QStringLiteral("Utilizar EAN13"), codigo), "rbEAN13");
    rbInterno->setChecked(true);
    lc->addWidget(rbInterno);
    lc->addWidget(rbEAN13);
    grupos->addWidget(codigo);
    auto *hardware = ComNome(new QGroupBox(QStringLiteral("Comunicação (Hardware)"), this), "gbComunicacao");
    auto *lh = new QFormLayout(hardware);
    cboPorta = ComNome(new QComboBox(hardware), "cboPorta");
    for (int i = 1; i <= 8; ++i)
        cboPorta->addItem(QStringLiteral("COM%1").arg(i));
    for (int i = 1; i <= 4; ++i)
        cboPorta->addItem(QStringLiteral("LPT%1").arg(i));
    cboPorta->setCurrentText(QStringLiteral("LPT1"));
    // the printer takes the one language written below whatever is chosen
    cboModelo = ComNome(new QComboBox(hardware), "cboModelo");
    cboModelo->addItems({QStringLiteral("PPLA"), QStringLiteral("PPLB")});
    cboModelo->setCurrentText(QStringLiteral("PPLB"));
    lh->addRow(QStringLiteral("Porta"), cboPorta);
    lh->addRow(QStringLiteral("Modelo"), cboModelo);
    grupos->addWidget(hardware);
    raiz->addLayout(grupos);

    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdEnviar = BotaoForm(this, "cmdEnviar", QStringLiteral("&Enviar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdEnviar);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QString TfrmEtiquetaCodigoBarra::ArquivoEtiquetas()
{
    return Deployment::current().mapDriveC(QStringLiteral("c:\\produto.txt"));
}

void TfrmEtiquetaCodigoBarra::FormShow()
{
    Form::FormShow();
    // the product the caller names
    if (ProdutoSelecionado > 0) {
        txtProduto->setText(QString::number(ProdutoSelecionado));
        carregar(ProdutoSelecionado);
    }
    txtProduto->setFocus();
}

bool TfrmEtiquetaCodigoBarra::carregar(int produto)
{
    const bool achou = VIVudorov && AbrirConsulta(VIVudorov->SQL_PRODUTO, VIVudorov->PRODUTO, {EmpresaAtual, produto});
    pnlDescricao->setText(achou ? VIVudorov->PRODUTO.FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString());
    return achou;
}

bool TfrmEtiquetaCodigoBarra::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtProduto && e->key() == Qt::Key_F1) {
        const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        if (!escolha.isEmpty() && escolha != QLatin1String("0"))
            txtProduto->setText(escolha); // loaded by the next Enter
        return true;
    }
    if (focusWidget() == txtProduto && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (!carregar(txtProduto->text().trimmed().toInt())) {
            Dialogs::Information(QStringLiteral("Codigo não encontrado !!!"));
            txtProduto->setFocus();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

void TfrmEtiquetaCodigoBarra::cmdOKClick()
{
    const int quantidade = QuantidadeEtiquetas(txtQuantidade->text());
    if (quantidade == 0) {
        Dialogs::Warning(QStringLiteral("Informe a quantidade de etiquetas (um número inteiro maior que zero) !"));
        txtQuantidade->setFocus();
        return;
    }
    // whatever row the shared dataset holds; with none, empty texts
    ProdutoEtiqueta p;
    if (VIVudorov && VIVudorov->PRODUTO.Active() && !VIVudorov->PRODUTO.IsEmpty()) {
        ClientDataSet &d = VIVudorov->PRODUTO;
        p.produto = d.FieldByName(QStringLiteral("PRODUTO")).AsString();
        p.descricao = d.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        p.referencia = d.FieldByName(QStringLiteral("REFERENCIA")).AsString();
        p.codigoBarras = d.FieldByName(QStringLiteral("CODIGOBARRAS")).AsString();
    }
    if (!GravarArquivoEtiquetas(ArquivoEtiquetas(),
                                LinhasEtiquetaPPLB(p, rbEAN13->isChecked() ? CodigoEtiqueta::EAN13 : CodigoEtiqueta::Interno,
                                                   quantidade)))
        return;
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TfrmEtiquetaCodigoBarra::cmdEnviarClick() { EnviarArquivoEtiquetas(ArquivoEtiquetas(), cboPorta->currentText()); }

namespace
{
bool enviarEtiquetas(const QString &caminho, const QString &porta, bool linhasCurtas)
{
    if (Dialogs::Question(Dialogs::Kind::Information, QStringLiteral("Confirma a impressão na porta ") + porta,
                          Dialogs::Yes | Dialogs::No) != Dialogs::Yes)
        return false;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::Error(QStringLiteral("O arquivo de etiquetas %1 não pode ser lido (%2): gere as etiquetas com OK antes de "
                                      "enviar.")
                           .arg(f.fileName(), f.errorString()));
        return false;
    }
    const QByteArray dados = linhasCurtas ? DadosPortaArgox(f.readAll()) : f.readAll();
    try {
        PrinterPort::enviar(dados, PrinterPort::destino(porta));
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
        return false;
    }
    Dialogs::Information(QStringLiteral("Enviado !!!"));
    return true;
}
} // namespace

bool EnviarArquivoEtiquetas(const QString &caminho, const QString &porta) { return enviarEtiquetas(caminho, porta, false); }

bool EnviarLinhasEtiquetas(const QString &caminho, const QString &porta) { return enviarEtiquetas(caminho, porta, true); }

bool GravarArquivoEtiquetas(const QString &caminho, const QStringList &linhas)
{
    try {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        RegistroFixo::ArquivoSaida arquivo(caminho);
        for (const QString &linha : linhas)
            arquivo.gravar(linha);
        arquivo.fechar();
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

[[gnu::cold]] void RegistrarEtiquetasProduto()
{
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaCodigoBarra"), [] { return new TfrmEtiquetaCodigoBarra; });
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaArgox"), [] { return new TfrmEtiquetaArgox; });
}
