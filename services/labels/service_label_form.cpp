/*
 * Turns the order on show into a label file and sends that file to a printer port, in two separate
 * steps. Gerar collects the order's fields, the clock and the quantity into an EtiquetaOS and
 * writes its command lines to the file; Enviar reads no field of the order and passes on the
 * file's path. A changed quantity or another order therefore reaches the printer only after Gerar
 * is pressed again.
 */
#include "service_label_form.h"

#include "services/data/service_data_module.h"

#include "products/labels/barcode_label_form.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmEtiquetaOS::TfrmEtiquetaOS(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEtiquetaOS"));
    setCaption(QStringLiteral("Etiqueta de rastro"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    txtQuantidade = new QSpinBox(this);
    txtQuantidade->setObjectName(QStringLiteral("txtQuantidade"));
    // This range is what keeps the quantity at 1 or more, for typing and for UpDown1Click alike.
    txtQuantidade->setRange(1, 9999);
    txtQuantidade->setValue(1);
    f->addRow(QStringLiteral("Qauntidade Etiquetas"), txtQuantidade);
    v->addLayout(f);
    auto *grupo = new QGroupBox(QStringLiteral("Comunicação Hardware"), this);
    auto *g = new QFormLayout(grupo);
    cboPorta = new QComboBox(grupo);
    cboPorta->setObjectName(QStringLiteral("cboPorta"));
    for (const char *p : {"LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"})
        cboPorta->addItem(QString::fromLatin1(p));
    g->addRow(QStringLiteral("Porta"), cboPorta);
    v->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    // Creates a button, names it and adds it to the row, so the order of the calls is the order on
    // screen.
    auto botao = [&](const char *nome, const char *rotulo) {
        auto *b = new QPushButton(QString::fromUtf8(rotulo), this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    cmdGerar = botao("cmdGerar", "Gerar Etiqueta");
    cmdEnviar = botao("cmdEnviar", "Enviar");
    cmdFinalizar = botao("cmdFinalizar", "&Finalizar");
    v->addLayout(botoes);
    connect(cmdGerar, &QPushButton::clicked, this, [this] { cmdGerarClick(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

// Both steps take the path from here, so the file sent is the one written.
QString TfrmEtiquetaOS::ArquivoEtiqueta() { return Deployment::current().mapDriveC(QStringLiteral("c:\\os.txt")); }

EtiquetaOS TfrmEtiquetaOS::Etiqueta() const
{
    EtiquetaOS e;
    ClientDataSet &o = ModuloServico().ORDEM;
    // Without an open order the number stays 0 and the texts empty, while date, time and quantity
    // are still filled in.
    if (o.Active() && !o.IsEmpty()) {
        auto texto = [&](const char *campo) { return o.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); };
        e.numero = o.FieldByName(QStringLiteral("NUMERO")).AsInteger();
        e.cliente = texto("NOME_CLIENTE");
        e.cidade = texto("NOME_CIDADE");
        e.uf = texto("NOME_UF");
    }
    // One reading of the clock serves both texts, so they can't fall on two sides of midnight. It
    // is the moment of printing, not the order's intake.
    const QDateTime agora = QDateTime::currentDateTime();
    e.data = agora.toString(QStringLiteral("dd/MM/yyyy"));
    e.hora = agora.toString(QStringLiteral("hh:mm:ss"));
    e.quantidade = txtQuantidade->value();
    return e;
}

void TfrmEtiquetaOS::cmdGerarClick()
{
    if (GravarArquivoEtiquetas(ArquivoEtiqueta(), LinhasEtiquetaOS(Etiqueta())))
        Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TfrmEtiquetaOS::cmdEnviarClick()
{
    // the bytes go unchanged to the installation's port; "Enviado !!!" only once it took them
    if (EnviarArquivoEtiquetas(ArquivoEtiqueta(), cboPorta->currentText().trimmed()))
        cmdEnviar->setVisible(false);
}

// At 1 or at 9999 a further step changes nothing, because the spin box holds the value inside its
// range.
void TfrmEtiquetaOS::UpDown1Click(bool acima) { txtQuantidade->setValue(txtQuantidade->value() + (acima ? 1 : -1)); }

[[gnu::cold]] void RegistrarEtiquetaOS()
{
    FormRegistry::registrar(QStringLiteral("TfrmEtiquetaOS"), [] { return new TfrmEtiquetaOS; });
}
